#pragma once

#include "formats/exported_list.h"

namespace vlm {

// The list as a table of a die a person can paste into notes, as books print one:
// "| d12 | Armor |", then a row for each item with the rolls it takes ("| 1-3 | Light
// tank |"), as many as its share of the draws. A nested list's table is its rows, one
// table; items that are never drawn are left out. Characters that Markdown would read
// as formatting are escaped with a backslash.
Export markdownExport(const ExportedList& list, std::string_view lineEnd);

} // namespace vlm
