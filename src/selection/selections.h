#pragma once

#include "selection/listed_order.h"
#include "table/unit_table.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vlm {

// The draws of the last roll and what they selected. Selections are row numbers into
// the table they were mapped onto, which this holds alive; row 0 means the draw found
// no row (an empty table) and lists nothing.
struct Selections {
    // The most draws a roll makes: the count limit wherever a count or a list of draws
    // is taken in (the count box, --count, --draws) and wherever a roll is read.
    static constexpr std::int32_t maxCount = 1'000'000;

    std::int32_t RollCount = 0;
    std::vector<double> RollValue;          // [1..RollCount]; [0] unused
    std::shared_ptr<const UnitTable> table; // the table RolledItems point into
    std::vector<std::int32_t> RolledItems;  // draw order, [1..RollCount]
    ListedOrder ListedItems;                // listing order, [1..RollCount]

    // Left by a complete ordering by text: how many selections hold each name, at
    // [id + 1], and how many select nothing, at [0]. ListedItems then lists them in that
    // order, so a listing can be written from the counts alone. Empty whenever
    // ListedItems is in any other order.
    std::vector<std::int32_t> nameCounts;
    // Left by a complete mapping onto a small table: how many selections hold each row,
    // at [row] (and [0]: none), so that the ordering need not look at every selection
    // again. Empty otherwise; whatever changes RolledItems empties it.
    std::vector<std::int32_t> rowCounts;
};

} // namespace vlm
