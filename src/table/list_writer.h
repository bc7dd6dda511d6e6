#pragma once

#include "table/imported_list.h"

#include <string>
#include <string_view>

namespace vlm {

// The list as a unit list that loads back to its entries, one item line each, every
// line ended by `lineEnd`: the name first, as a heading (a line without a comma, which
// the loader passes over), then "text,weight" per entry. What the format cannot hold is
// mended and told in the list's notes: line breaks inside a text become blanks, and an
// entry whose text ends in ".txt" is left out, since the loader would take it for a
// sub-list.
std::string unitListText(ImportedList& list, std::string_view lineEnd);

} // namespace vlm
