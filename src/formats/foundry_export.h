#pragma once

#include "formats/exported_list.h"

#include <string_view>

namespace vlm {

// The list as Foundry VTT RollTable documents (JSON, UTF-8): a plain list is one table,
// a nested list an array of tables, its own first, whose results link to the tables of
// its sub-lists that follow (by their `_id`, their names in the results' texts). Every
// result's weight is its share of the draws, and its range the rolls of a die of the
// total ("1d12") that it takes, so Foundry draws each item exactly as often as the list
// does: a sub-list's link weighs what its items weigh together. Items that are never
// drawn are left out (Foundry's weights are 1 or more).
Export foundryExport(const ExportedList& list, std::string_view lineEnd);

} // namespace vlm
