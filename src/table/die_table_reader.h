#pragma once

#include "table/imported_list.h"

#include <string_view>

namespace vlm {

// Reads a table as printed in books and pasted from them (UTF-8): a heading line
// "d8 Name" (or "1d8", "d%", with the die alone), then one line a result: a roll or a
// range of rolls and the text, "1 text", "2-3 text", "01–20 text" (a hyphen, an en dash
// or an em dash; a '.', ':' or ')' may follow the roll). The weight of a result is the
// number of rolls it takes. A line that does not begin with a roll continues the text of
// the result above (a wrapped line). The rows of a Markdown table read the same way
// ("| d8 | Name |", then "| 2-3 | text |"). On a d100, "00" is 100; on a d66 only rolls
// whose digits are both 1 to 6 count. Rolls of the die that no line takes, or that two
// take, are told in the notes.
ImportResult readDieTable(std::string_view text);

} // namespace vlm
