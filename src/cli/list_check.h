#pragma once

#include "base/file_source.h"
#include "formats/list_problem.h"

#include <string>
#include <vector>

namespace vlm::cli {

// Looks through a unit-list file, and the sub-files of a nested one, for what makes a
// load go other than its author likely meant: lines with a comma but no number, zero,
// negative and clamped frequencies or weights, a mixed file, sub-files that cannot be
// read, sub-file lines naming further lists (which are items, not expanded), duplicate
// item texts, a total of 0, more items than a table holds, and files that are not UTF-8.
// It applies the loader's own pieces line by line, but loads nothing.
//
// The problems come file by file in the order the files were first named, each file's in
// line order, those of the file as a whole last; `path` is named as given, sub-files as
// `folder` followed by their names. When the file at `path` cannot be read, why.
FileResult<std::vector<ListProblem>>
checkUnitList(const std::string& path, const std::string& folder, const FileSource& files);

} // namespace vlm::cli
