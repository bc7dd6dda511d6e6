#pragma once

#include "table/unit_table.h"

#include <cstdint>
#include <vector>

namespace vlm {

// The mapping of draws onto a small table, with a guide far finer than the table's own:
// a few dozen buckets per row, so that nearly every bucket lies within a single row and
// the draw's row is the bucket's entry without a comparison that could go either way.
// It gives exactly UnitTable::rowForDraw: the first row whose running maximum of the
// fractions is >= the draw, 0 outside [0, 1) or without rows.
class RowGuide {
public:
    // Tables with more rows than this map through the table itself.
    static constexpr std::int32_t mostRows = 4096;

    // Empty (usable() false) when the table is too large or has nothing to guide.
    explicit RowGuide(const UnitTable& table);

    bool usable() const { return !guide_.empty(); }

    // The look-up, with everything it reads in plain pointers, so that a loop of them
    // keeps those in registers.
    struct View {
        const double* keys;
        const std::uint16_t* guide;
        double scale;

        std::int32_t row(double draw) const {
            if (!(draw >= 0.0) || !(draw < 1.0)) {
                return 0;
            }
            // Scaling by a power of two is exact: a draw never lands in the wrong bucket.
            std::int32_t r = guide[static_cast<std::size_t>(draw * scale)];
            while (keys[r] < draw) {
                ++r;
            }
            return r;
        }
    };
    View view() const { return {keys_.data(), guide_.data(), scale_}; }
    std::int32_t row(double draw) const { return view().row(draw); }

private:
    std::vector<double> keys_;         // [row]: the running maximum of the fractions
    std::vector<std::uint16_t> guide_; // [bucket]: the first row reaching its lowest draw
    double scale_ = 1.0;               // buckets per unit of draw
};

} // namespace vlm
