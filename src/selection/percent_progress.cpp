#include "selection/percent_progress.h"

#include <cmath>

namespace vlm {

PercentProgress::PercentProgress(std::int32_t count, const PercentSink& sink)
    : count_(count), sink_(sink), next_(0) {
    next_ = firstChangeAfter(0);
}

int PercentProgress::percentOf(std::int32_t i, std::int32_t count) {
    // Divide first, then scale: that order decides which halves arise (5,000 of
    // 1,000,000 is exactly 0.5 and stays 0).
    const double share = static_cast<double>(i) / static_cast<double>(count) * 100.0;
    return static_cast<int>(std::nearbyint(share));
}

void PercentProgress::report(std::int32_t i) {
    const int percent = percentOf(i, count_);
    if (percent != shown_) {
        shown_ = percent;
        if (sink_) {
            sink_(percent);
        }
    }
    next_ = firstChangeAfter(i);
}

std::int32_t PercentProgress::firstChangeAfter(std::int32_t i) const {
    if (i >= count_ || percentOf(count_, count_) == shown_) {
        return count_ + 1; // no further change: never reached
    }
    // The smallest j in (i, count] whose percentage differs from the one shown.
    std::int32_t lo = i + 1;
    std::int32_t hi = count_;
    while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (percentOf(mid, count_) != shown_) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

} // namespace vlm
