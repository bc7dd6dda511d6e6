#pragma once

#include <cstdint>
#include <optional>

namespace vlm {

// The whole percentage of a pass (the elements or bytes done out of a total, halves to
// even, at most 100), told when it differs from the one told last, which starts as 0. The
// percentage only grows with what is done, so the next count at which it changes is found
// once per change: a pass compares one number per element instead of dividing.
class PercentSteps {
public:
    explicit PercentSteps(std::uint64_t total = 0) { restart(total); }

    // A pass over another total begins; the percentage told last stays as it was.
    void restart(std::uint64_t total) {
        total_ = total;
        next_ = total == 0 ? UINT64_MAX : 0;
    }

    // Whether the percentage may have changed by `done` (one comparison: what a pass asks
    // at every element).
    bool due(std::uint64_t done) const { return done >= next_; }
    // `done` of the total are done (never fewer than before): the percentage when it is
    // new, nothing otherwise. Nothing is ever told of a total of 0.
    std::optional<int> reached(std::uint64_t done) { return due(done) ? step(done) : std::nullopt; }

    // The first count whose percentage may differ from the one told last (past every count
    // for a total of 0).
    std::uint64_t nextChange() const { return next_; }

    static int percentOf(std::uint64_t done, std::uint64_t total);

private:
    std::optional<int> step(std::uint64_t done);

    std::uint64_t total_ = 0;
    std::uint64_t next_ = 0;
    int told_ = 0;
};

} // namespace vlm
