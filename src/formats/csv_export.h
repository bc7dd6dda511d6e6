#pragma once

#include "formats/exported_list.h"

namespace vlm {

// The table's rows as comma-separated values under the header "item,frequency", each
// frequency as the table holds it (0 and negative ones too); a nested list's rows are
// those of its sub-lists. A field that holds a comma, a quote or blanks at an end is
// quoted.
Export csvExport(const ExportedList& list, std::string_view lineEnd);

} // namespace vlm
