#pragma once

#include "selection/engine.h"

#include <cstdint>

namespace vlm {

// Reports the whole percentage i / count * 100 (halves to even) of a pass whenever it
// differs from the last one reported, starting from 0. The percentage only grows with i,
// so the next index at which it changes is found in advance and the per-element cost is
// one comparison instead of a division.
class PercentProgress {
public:
    PercentProgress(std::int32_t count, const PercentSink& sink);

    // Element i (1-based, called for every i in order) is done.
    void at(std::int32_t i) {
        if (i >= next_) {
            report(i);
        }
    }

    // The first element whose percentage differs from the one last reported (past the
    // end when none does).
    std::int32_t nextAt() const { return next_; }

    // The percentage shown for element i of a pass over `count` elements.
    static int percentOf(std::int32_t i, std::int32_t count);

private:
    void report(std::int32_t i);
    std::int32_t firstChangeAfter(std::int32_t i) const;

    std::int32_t count_;
    const PercentSink& sink_;
    int shown_ = 0;
    std::int32_t next_;
};

} // namespace vlm
