#pragma once

#include "base/file_access.h"
#include "table/loader_host.h"
#include "table/unit_table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vlm {

class FileSource;
class Job;

// Files above this are not read. A load holds a file several times over (its bytes, the
// table's texts, the lines of the list), so a file of a few gigabytes would exhaust
// memory; no list of a million entries comes near this.
inline constexpr std::size_t maxListFileBytes = std::size_t{256} << 20;

struct LoadResult {
    using Outcome = LoadOutcome;
    Outcome outcome = Outcome::unchanged;
    // The new table; null when the outcome is `unchanged`.
    std::shared_ptr<const UnitTable> table;
    // Why the file itself could not be read, when the outcome is `unchanged` for a path
    // named like a list.
    std::optional<FileError> fileError;
};

// Reads the unit-list file at `path` (a full path). Sub-files of a nested file are looked
// for in `folder` (see findSubFile).
LoadResult loadUnitList(const std::string& path, const std::string& folder, LoaderHost& host,
                        Job& job, const FileSource& files);

} // namespace vlm
