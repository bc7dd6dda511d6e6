#include "base/percent_steps.h"

#include <algorithm>
#include <cmath>

namespace vlm {

int PercentSteps::percentOf(std::uint64_t done, std::uint64_t total) {
    // Divide first, then scale: that order decides which halves arise (5,000 of
    // 1,000,000 is exactly 0.5 and stays 0). More done than the total (a file that grew
    // since its length was taken) is still 100.
    const double share = static_cast<double>(done) / static_cast<double>(total) * 100.0;
    return static_cast<int>(std::min(100.0, std::nearbyint(share)));
}

std::optional<int> PercentSteps::step(std::uint64_t done) {
    const int percent = percentOf(done, total_);
    const bool changed = percent != told_;
    told_ = percent;
    // The smallest count past `done` whose percentage differs, searched for up to well
    // past the total.
    std::uint64_t low = done;
    std::uint64_t high = std::max(done, total_) * 2 + 2;
    if (percentOf(high, total_) == percent) {
        next_ = high;
    } else {
        while (high - low > 1) {
            const std::uint64_t mid = low + (high - low) / 2;
            (percentOf(mid, total_) == percent ? low : high) = mid;
        }
        next_ = high;
    }
    return changed ? std::optional<int>(percent) : std::nullopt;
}

} // namespace vlm
