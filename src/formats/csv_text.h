#pragma once

#include "table/unit_table.h"

#include <string>
#include <string_view>

namespace vlm {

// Appends `text` as one field of comma-separated values: as it is, or quoted (quotes
// doubled) when it holds a comma, a quote, a line end or blanks at an end, which a reader
// would otherwise take off.
void appendCsvField(std::string& out, std::string_view text);

// The table's rows under the header "item,frequency", each frequency as the table holds
// it (0 and negative ones too), every line ended by `lineEnd`.
std::string csvTableRows(const UnitTable& table, std::string_view lineEnd);

} // namespace vlm
