#pragma once

#include "table/imported_list.h"

#include <string_view>

namespace vlm {

// Reads a Foundry VTT RollTable document (JSON, UTF-8): its `name` and its `results`,
// each with its `text` and its `weight`, or the width of its `range` where it has no
// weight (Foundry's default weight of 1 where it has neither). An array of RollTable
// documents is read from its first; a result that links to another table of the array
// (by `documentId`, or by the table's name in its `text`) is replaced by that table's
// results, each weighted by its share of the link's weight, so the odds of every item
// stay as Foundry draws them. What a unit list cannot hold (images, links to other
// documents, whose names stay as items) is told in the notes, as are results of a weight
// below 0, which are left out, a table drawn without replacement and a formula that is
// not a single die.
ImportResult readFoundryTable(std::string_view text);

} // namespace vlm
