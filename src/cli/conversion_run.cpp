#include "cli/conversion_run.h"

#include "base/file_source.h"
#include "base/paths.h"
#include "table/item_line.h"
#include "table/list_writer.h"
#include "table/sub_list_parts.h"
#include "table/table_import.h"
#include "table/table_loader.h"

#include <algorithm>

namespace vlm::cli {

namespace {

constexpr std::string_view program = "vellamund-roll: ";

// The rows of the table that each sub-list gave, as the load read them; nothing when they
// do not add up to the table (a file changed between the two reads).
std::vector<SubListRows> subListRows(const Options& o, const UnitTable& table,
                                     const FileSource& files) {
    const auto parts = subListParts(o.file, std::string(folderOfPath(o.file)), files);
    std::vector<SubListRows> rows;
    std::int64_t first = 1;
    for (const SubListPart& part : parts) {
        // A full table leaves out the rest, as the load did.
        const std::int64_t count =
            std::min<std::int64_t>(part.items, table.ItemCount() - first + 1);
        rows.push_back(
            {part.name, static_cast<std::int32_t>(first), static_cast<std::int32_t>(count)});
        first += count;
    }
    if (first != std::int64_t{table.ItemCount()} + 1) {
        return {};
    }
    return rows;
}

std::string listName(std::string_view file) {
    std::string name(nameOfPath(file));
    if (endsWithTxtMark(name)) {
        name.resize(name.size() - 4);
    }
    return name;
}

// At most `limit` bytes of the stream, or nothing when it holds more or cannot be read.
std::optional<std::string> readStream(std::FILE* input, std::size_t limit, bool& tooLarge) {
    std::string bytes;
    char buffer[65536];
    while (true) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, input);
        bytes.append(buffer, n);
        if (bytes.size() > limit) {
            tooLarge = true;
            return std::nullopt;
        }
        if (n < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(input)) {
        return std::nullopt;
    }
    return bytes;
}

// The file's bytes, or why they cannot be had.
std::optional<std::string> readInput(const std::string& file, std::FILE* input, std::string& why) {
    if (file == "-") {
        bool tooLarge = false;
        auto bytes = readStream(input, maxListFileBytes, tooLarge);
        why = tooLarge ? "standard input: larger than 256 MB" : "standard input: cannot be read";
        return bytes;
    }
    FileRead read = DiskFileSource().read(file, maxListFileBytes);
    if (read) {
        return std::move(*read);
    }
    const FileError& error = read.error();
    switch (error.kind) {
    case FileError::missing:
        why = file + ": no such file";
        break;
    case FileError::notRegularFile:
        why = file + ": not a regular file";
        break;
    case FileError::tooLarge:
        why = file + ": larger than 256 MB";
        break;
    case FileError::unreadable:
        why = file + ": cannot be read" + (error.reason.empty() ? "" : ": " + error.reason);
        break;
    }
    return std::nullopt;
}

} // namespace

Export exportLoadedList(const Options& o, const UnitTable& table, const FileSource& files) {
    ExportedList list{listName(o.file), table, subListRows(o, table, files)};
    return exportList(list, *exportFormatNamed(o.format), o.crlf ? "\r\n" : "\n");
}

RunOutput importAsUnitList(const Options& o, std::FILE* input) {
    RunOutput run;
    const std::string shown = o.file == "-" ? "standard input" : o.file;
    std::string why;
    const auto bytes = readInput(o.file, input, why);
    if (!bytes) {
        run.err = std::string(program) + why + "\n";
        run.status = exitFailure;
        return run;
    }
    ImportResult read = importTable(*bytes, *importFormatNamed(o.format));
    if (read.ok() && read.list.entries.empty()) {
        read.error = "nothing to import: the table has no results";
    }
    if (!read.ok()) {
        run.err = std::string(program) + shown + ": " + read.error + "\n";
        run.status = exitFailure;
        return run;
    }
    run.out.text = unitListText(read.list, o.crlf ? "\r\n" : "\n");
    for (const std::string& note : read.list.notes) {
        run.err.append(program).append(shown).append(": ").append(note).append("\n");
    }
    return run;
}

} // namespace vlm::cli
