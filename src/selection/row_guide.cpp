#include "selection/row_guide.h"

#include <algorithm>

namespace vlm {

RowGuide::RowGuide(const UnitTable& table) {
    const std::int32_t rows = table.ItemCount();
    if (rows < 1 || rows > mostRows) {
        return;
    }
    keys_.resize(static_cast<std::size_t>(rows) + 1);
    keys_[0] = 0.0; // never a candidate: the guide starts at row 1
    double highest = table.CumFreq(1);
    for (std::int32_t r = 1; r <= rows; ++r) {
        highest = std::max(highest, table.CumFreq(r));
        keys_[static_cast<std::size_t>(r)] = highest;
    }
    if (!(highest >= 1.0)) {
        keys_.clear(); // a walk past the last row: leave such a table to its own search
        return;
    }
    // About 64 buckets per row, at most 65,536 of them.
    int bits = 6;
    while (bits < 16 && (std::int32_t{1} << (bits - 6)) < rows) {
        ++bits;
    }
    const std::size_t buckets = std::size_t{1} << bits;
    scale_ = static_cast<double>(buckets);
    guide_.resize(buckets);
    std::int32_t r = 1;
    for (std::size_t b = 0; b < buckets; ++b) {
        const double lowest = static_cast<double>(b) / scale_;
        while (keys_[static_cast<std::size_t>(r)] < lowest) {
            ++r;
        }
        guide_[b] = static_cast<std::uint16_t>(r);
    }
}

} // namespace vlm
