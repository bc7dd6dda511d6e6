#pragma once

#include "table/table_columns.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vlm {

// Works out what a table derives from its rows 1 to `rows` (their texts and frequencies):
// the cumulative fractions, the keys and the guide of the search for a draw's row, the
// interned names with their crit marks, and the longest name. It reads only the rows and
// writes only what it works out, on several threads where the rows are many; the results
// are the same on any number of threads. `spare` is memory the caller no longer needs (its
// bytes are overwritten). False when `stop` was set before the end: what was worked out
// is then left half done.
bool deriveColumns(TableColumns& c, std::int32_t rows, std::span<std::byte> spare,
                   const std::atomic<bool>* stop);

} // namespace vlm
