#pragma once

#include "selection/random_source.h"

#include <cstdint>

namespace vlm {

// The source a roll's draws and crit dice come from, and which way it is used, decided
// once, where the roll starts, by the type the caller holds. The program's own generator
// (an Rng64) is used as itself: its steps are inlined, and long rolls and listings are
// made by ranges on several threads, each range from the generator moved on to its first
// value. Any other source (a test's script, the roller's list of draws, or an Rng64 given
// as a plain RandomSource) is called through the interface, one value at a time. Both
// ways give the same values in the same order.
class RollSource {
public:
    // Not explicit: a caller passes the generator it holds, and its type decides.
    RollSource(Rng64& own) : any_(&own), own_(&own) {}
    RollSource(RandomSource& any) : any_(&any), own_(nullptr) {}

    // The program's own generator, when it is that; null for any other source.
    Rng64* own() const { return own_; }
    RandomSource& any() const { return *any_; }
    void reseed(std::uint64_t seed) const { any_->reseed(seed); }

private:
    RandomSource* any_;
    Rng64* own_;
};

} // namespace vlm
