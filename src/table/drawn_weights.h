#pragma once

#include "table/unit_table.h"

#include <cstdint>
#include <vector>

namespace vlm {

// Each row's share of the draws, as whole numbers in the table's own units: a table of
// these weights, in the same order, selects the same row for every draw in (0, 1) as
// the table does. Row r's weight is at [r - 1].
//
// A draw selects the first row whose cumulative fraction reaches it, so with no
// negative frequency the weights are the frequencies. A negative frequency lowers the
// running sum: a row draws only what its sum adds above the highest sum before it, and
// none once a sum has passed the total. With a total of 0 every fraction but the last
// is 0, so the last row takes every draw (a weight of 1, all others 0); a negative total
// turns the fractions over, and the same rule holds for the sums turned over. A draw of
// exactly 0 goes to the first row whose fraction is 0 or more, which may be a row of
// weight 0.
std::vector<std::int64_t> drawnWeights(const UnitTable& table);

} // namespace vlm
