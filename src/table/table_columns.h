#pragma once

#include "table/row_array.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vlm {

// What a UnitTable holds, column by column, as its builder fills it and works it out:
// the rows' texts, frequencies and fractions, the search structure over the fractions and
// the interned names. Only the table, its builder and the look-ahead of the fast passes
// (table/table_ahead.h) know it; everyone else reads a table through UnitTable.
struct TableColumns {
    RowArray<char> text; // all item texts, back to back
    // startOf(row) .. startOf(row + 1) is the row's text. The offsets of a finished table
    // whose texts take less than 4 GB are kept in 32 bits, in start32; start holds them
    // while the table is built, and in a table of more text.
    RowArray<std::uint64_t> start;
    RowArray<std::uint32_t> start32;
    RowArray<std::int32_t> freq;     // [0] unused
    RowArray<double> cum;            // [0] = 0
    RowArray<double> runMax;         // running maximum of cum over rows 1..; empty when cum
                                     // is nondecreasing already (no negative row)
    RowArray<std::int32_t> id;       // [0] unused
    std::vector<std::int32_t> idRow; // a row holding each id's text
    RowArray<std::uint8_t> crit;     // per id
    RowArray<std::int32_t> guide;    // per bucket of draws: the first candidate row
    double guideScale = 1.0;         // buckets per unit of draw, a power of two
    std::int64_t total = 0;
    std::size_t longestName = 0;

    std::uint64_t startOf(std::int32_t row) const {
        return start32.empty() ? start[row] : start32[row];
    }
    std::string_view itemName(std::int32_t row) const {
        const std::uint64_t from = startOf(row);
        return {text.data() + from, static_cast<std::size_t>(startOf(row + 1) - from)};
    }
    // What the search for a draw's row looks through: the fractions, or their running
    // maximum where some fall.
    const double* keys() const { return runMax.empty() ? cum.data() : runMax.data(); }
};

} // namespace vlm
