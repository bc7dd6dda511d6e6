#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

// A table read from another tool's file, on its way to becoming a unit list.
struct ImportedEntry {
    std::string text; // UTF-8
    std::int64_t weight = 0;
};

struct ImportedList {
    std::string name; // the table's own name, if it has one
    std::vector<ImportedEntry> entries;
    // What the user should hear of: what was left out, changed or doubtful, one a line.
    std::vector<std::string> notes;
};

// A reader's outcome: the list, or why the file could not be read as such a table.
struct ImportResult {
    ImportedList list;
    std::string error; // "line 3: ...", empty when the file was read

    bool ok() const { return error.empty(); }
    static ImportResult failed(std::string why) {
        ImportResult r;
        r.error = std::move(why);
        return r;
    }
};

} // namespace vlm
