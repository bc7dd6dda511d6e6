#pragma once

#include "base/job.h"
#include "selection/percent_progress.h"

#include <algorithm>
#include <cstdint>

namespace vlm {

// Element `stop` is the one at which the job asked to stop; 0 when it did not.
struct StepsResult {
    std::int32_t stop = 0;
};

// A pass over elements first..last that yields once per element and reports its
// percentage exactly as a loop of job.yield() and progress.at(i) would, but hands the
// elements to `work(from, to, stops)` a stretch at a time, so that the work of a stretch runs
// in a loop of its own, free of the yields' calls and counting. A
// stretch ends where the percentage changes, so every report comes after the yields of
// the elements before it and before those after it. When the job asks to stop, the
// last stretch ends with that element and `stops` is true: the work decides whether
// that element is still done.
template <typename Work>
StepsResult runSteps(Job& job, PercentProgress& progress, std::int32_t first, std::int32_t last,
                     Work&& work) {
    constexpr std::int32_t stretch = 512;
    std::int32_t i = first;
    while (i <= last) {
        const std::int32_t end =
            std::min({last, i + (stretch - 1), std::max(i, progress.nextAt())});
        bool stopped = false;
        const std::int32_t done = job.yield(end - i + 1, stopped);
        if (stopped) {
            work(i, i + done - 1, true);
            return {i + done - 1};
        }
        work(i, end, false);
        progress.at(end);
        i = end + 1;
    }
    return {};
}

} // namespace vlm
