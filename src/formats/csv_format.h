#pragma once

#include "formats/document_format.h"

namespace vlm {

// Comma-separated values under a header line, for a spreadsheet: the listing as
// "item,count,crits" (crits empty but for a crit item), the table as "item,frequency",
// the odds as "item,chance,expected" (a chance from 0 to 1), the check as
// "file,line,problem" (the line empty for the file as a whole). A field is quoted where it
// must be. A failure prints nothing.
const DocumentFormat& csvFormat();

} // namespace vlm
