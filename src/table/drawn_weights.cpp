#include "table/drawn_weights.h"

#include <algorithm>

namespace vlm {

std::vector<std::int64_t> drawnWeights(const UnitTable& table) {
    const std::int32_t rows = table.ItemCount();
    std::vector<std::int64_t> weights(static_cast<std::size_t>(rows), 0);
    const std::int64_t total = table.TotalFreq();
    if (rows == 0) {
        return weights;
    }
    if (total == 0) {
        weights.back() = 1;
        return weights;
    }
    // The fraction of row r is sum(r) / total, so with the sums turned over for a
    // negative total it is sum / |total|, and draws in (0, 1) see it clipped to
    // [0, |total|]; the last row's sum is the total itself.
    const std::int64_t sign = total < 0 ? -1 : 1;
    const std::int64_t whole = total * sign;
    std::int64_t sum = 0;
    std::int64_t reached = 0; // the highest clipped sum so far
    for (std::int32_t row = 1; row <= rows; ++row) {
        sum += table.ItemFreq(row) * sign;
        const std::int64_t reach = std::clamp<std::int64_t>(sum, 0, whole);
        if (reach > reached) {
            weights[static_cast<std::size_t>(row - 1)] = reach - reached;
            reached = reach;
        }
    }
    return weights;
}

} // namespace vlm
