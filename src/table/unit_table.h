#pragma once

#include "table/table_columns.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace vlm {

// The table of available items made by one load (or by a UnitTableBuilder). It never
// changes once built: a new load builds a new table, so selections made from an older one
// stay valid for as long as they hold it.
//
// Rows are numbered 1 to ItemCount(); CumFreq(0) is 0, except in a table without rows,
// where it is the last fraction and so 1.
class UnitTable {
public:
    // Largest number of rows a table holds.
    static constexpr std::int32_t maxRows = 1'000'000;

    static std::shared_ptr<const UnitTable> empty();

    std::int32_t ItemCount() const { return static_cast<std::int32_t>(c_.freq.size()) - 1; }
    std::string_view ItemName(std::int32_t row) const { return c_.itemName(row); }
    std::int32_t ItemFreq(std::int32_t row) const { return c_.freq[row]; }
    std::int64_t TotalFreq() const { return c_.total; }
    double CumFreq(std::int32_t row) const { return c_.cum[row]; }

    // Interned names: rows with equal texts share one id, and the ids follow the ordinal
    // byte order of the texts, so ordering by id is ordering by text.
    std::int32_t nameId(std::int32_t row) const { return c_.id[row]; }
    std::int32_t nameCount() const { return static_cast<std::int32_t>(c_.idRow.size()); }
    std::string_view nameText(std::int32_t id) const { return ItemName(c_.idRow[id]); }
    // Whether the text of the name ends in "(crit)" in any letter case.
    bool nameIsCrit(std::int32_t id) const { return c_.crit[id] != 0; }

    // The row a draw selects: the first row whose cumulative fraction is >= draw.
    // 0 when no row qualifies (an empty table, or a draw outside [0, 1)).
    // Inline: it is called once per selection, a million times in a row.
    std::int32_t rowForDraw(double draw) const;

    // The bytes of all item texts together, and of the longest one.
    std::size_t textBytes() const { return c_.text.size(); }
    std::size_t longestName() const { return c_.longestName; }

    // The bytes the table holds (its arrays' capacities).
    std::size_t byteSize() const;

private:
    friend class UnitTableBuilder;
    friend class TableAhead;

    explicit UnitTable(TableColumns columns) : c_(std::move(columns)) {}

    // The first row in row..last whose key is >= draw (keys[last] is).
    std::int32_t rowInBucket(double draw, std::int32_t row, std::int32_t last) const;

    TableColumns c_;
};

inline std::int32_t UnitTable::rowForDraw(double draw) const {
    if (c_.freq.size() <= 1 || !(draw >= 0.0) || !(draw < 1.0)) {
        return 0;
    }
    // Rows before guide[b] lie below bucket b's lowest draw, and row guide[b + 1] reaches
    // past its highest one (the last row's key is at least 1), so the answer lies between
    // the two. Scaling by a power of two is exact, so the bucket of a draw is never
    // misjudged.
    const auto bucket = static_cast<std::size_t>(draw * c_.guideScale);
    return rowInBucket(draw, c_.guide[bucket], c_.guide[bucket + 1]);
}

inline std::int32_t UnitTable::rowInBucket(double draw, std::int32_t row, std::int32_t last) const {
    const double* keys = c_.keys();
    if (last - row > 8) {
        return static_cast<std::int32_t>(std::lower_bound(keys + row, keys + last, draw) - keys);
    }
    // Nearly every bucket spans a row or two: a short walk beats a search whose
    // branches cannot be foreseen, and its first step is taken without a branch (the
    // answer is row or row + 1 in most buckets). keys[last] >= draw ends the walk.
    row += keys[row] < draw ? 1 : 0;
    while (keys[row] < draw) {
        ++row;
    }
    return row;
}

} // namespace vlm
