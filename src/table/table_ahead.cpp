#include "table/table_ahead.h"

#include <algorithm>

namespace vlm {

void TableAhead::rowsForDraws(const double* draws, std::size_t n, std::int32_t* rows) const {
    // Below this many rows the guide and the keys stay in the cache and the plain walk is
    // faster than any prefetching.
    constexpr std::size_t cachedRows = std::size_t{1} << 16;
    if (c_.freq.size() <= cachedRows) {
        for (std::size_t k = 0; k < n; ++k) {
            rows[k] = table_.rowForDraw(draws[k]);
        }
        return;
    }
    const double* keys = c_.keys();
    constexpr std::size_t block = 256;
    std::size_t bucket[block];
    std::int32_t first[block];
    for (std::size_t from = 0; from < n; from += block) {
        const std::size_t size = std::min(block, n - from);
        const double* d = draws + from;
        // Three sweeps over the block, each asking for what the next one reads: the
        // guide entries, then the keys they point at, then the walk itself.
        for (std::size_t k = 0; k < size; ++k) {
            const bool inRange = d[k] >= 0.0 && d[k] < 1.0;
            bucket[k] = inRange ? static_cast<std::size_t>(d[k] * c_.guideScale) : 0;
            prefetch(&c_.guide[bucket[k]]);
        }
        for (std::size_t k = 0; k < size; ++k) {
            first[k] = c_.guide[bucket[k]];
            prefetch(&keys[first[k]]);
        }
        for (std::size_t k = 0; k < size; ++k) {
            const double draw = d[k];
            rows[from + k] = draw >= 0.0 && draw < 1.0
                                 ? table_.rowInBucket(draw, first[k], c_.guide[bucket[k] + 1])
                                 : 0;
        }
    }
}

} // namespace vlm
