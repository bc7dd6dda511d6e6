#pragma once

#include "base/percent_steps.h"
#include "selection/engine.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vlm {

// Reports the whole percentage i / count * 100 of a pass over elements 1 to count to
// `sink` whenever it differs from the last one reported, starting from 0.
class PercentProgress {
public:
    PercentProgress(std::int32_t count, const PercentSink& sink)
        : steps_(static_cast<std::uint64_t>(std::max(count, 0))), sink_(sink) {
        steps_.reached(0);
    }

    // Element i (1-based, called for i in increasing order) is done.
    void at(std::int32_t i) {
        if (steps_.due(static_cast<std::uint64_t>(i))) {
            report(i);
        }
    }

    // The first element whose percentage may differ from the one last reported.
    std::int32_t nextAt() const {
        return static_cast<std::int32_t>(
            std::min<std::uint64_t>(steps_.nextChange(), std::numeric_limits<std::int32_t>::max()));
    }

private:
    void report(std::int32_t i) {
        if (const auto percent = steps_.reached(static_cast<std::uint64_t>(i)); percent && sink_) {
            sink_(*percent);
        }
    }

    PercentSteps steps_;
    const PercentSink& sink_;
};

} // namespace vlm
