#pragma once

#include "base/file_source.h"
#include "table/table_import.h"

#include <QString>

#include <string>
#include <string_view>

namespace vlm {

// The format of another tool's table, from the name of its file (".json" a Foundry VTT
// RollTable, ".csv" CSV, ".txt" and ".md" a die table as books print it) or, for any
// other name, from its bytes: a JSON document starts with '{' or '[', a die table reads
// as one, anything else is taken for CSV.
ImportFormat tableFormatOf(const QString& fileName, std::string_view bytes);

// A file name for a table that becomes a unit list: its own name, else the name of the
// file it came from, without what a file name cannot hold, ending in ".txt".
QString unitListFileName(const std::string& tableName, const QString& fromFile);

// One file held in memory under a path of its own: a table converted to a unit list,
// loaded as the loader loads any list. Its folder lists nothing.
class HeldFile final : public FileSource {
public:
    HeldFile(std::string path, std::string bytes)
        : path_(std::move(path)), bytes_(std::move(bytes)) {}
    FileRead read(const std::string& path, std::size_t limit) const override;
    std::uint64_t length(const std::string& path) const override;
    FileResult<std::vector<FolderEntry>> list(const std::string& folder) const override;

private:
    std::string path_;
    std::string bytes_;
};

} // namespace vlm
