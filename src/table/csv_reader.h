#pragma once

#include "table/imported_list.h"

#include <string_view>

namespace vlm {

// Reads a table of comma-separated values (UTF-8) whose first record is a header naming
// an `item` column (or `text`, `name`) and a `frequency` column (or `weight`), in any
// order and letter case; other columns are passed over. The separator is the first of
// ',', ';' and tab that splits the header into those two columns; a first line
// "sep=X" names it outright. Fields may be quoted ("..." with "" for a quote, line breaks
// inside); unquoted fields lose their surrounding blanks. With ';' or a tab as separator
// a decimal comma reads as a point. Fractions are scaled to whole numbers; records with
// nothing in them are passed over.
ImportResult readCsvTable(std::string_view text);

} // namespace vlm
