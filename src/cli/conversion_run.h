#pragma once

#include "cli/options.h"
#include "cli/run_output.h"
#include "formats/table_export.h"

#include <cstdio>

namespace vlm {
class FileSource;
class UnitTable;
} // namespace vlm

namespace vlm::cli {

// --export: the table loaded from the list options.file in the format options.format,
// its sub-lists (of a nested list) found as the loader found them.
Export exportLoadedList(const Options& options, const UnitTable& table, const FileSource& files);

// --import: options.file ("-": `input`) read as a table of the format options.format and
// printed as a unit list; what was left out or changed goes to standard error.
RunOutput importAsUnitList(const Options& options, std::FILE* input);

} // namespace vlm::cli
