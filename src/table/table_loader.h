#pragma once

#include "base/file_access.h"
#include "table/unit_table.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vlm {

class FileSource;
class Job;

// What a load shows while it runs, implemented by the window (and by the command line
// and tests). All texts are UTF-8.
class LoaderHost {
public:
    virtual ~LoaderHost() = default;
    virtual void setCaption(std::string_view caption) = 0;
    virtual void clearAvail() = 0;
    virtual void appendAvail(std::string_view line) = 0;
    // Appends several lines at once: every line in `lines` is followed by '\n' (no line
    // holds one). The loader hands its entries over in blocks, which a host with a
    // million lines to store may take in one piece; by default they are appended one by
    // one. The blocks come before any other call, so the order of everything is kept.
    virtual void appendAvailLines(std::string_view lines);
    virtual void insertAvailAtTop(std::string_view line) = 0;
    // Hiding the list uncovers its placeholder ("(Loading Available Items)").
    virtual void setAvailVisible(bool visible) = 0;
    virtual void clearSelected() = 0;
    // An information box: title and text; the text's line breaks are CR LF.
    virtual void showMessage(std::string_view title, std::string_view text) = 0;
};

struct LoadResult {
    enum class Outcome {
        unchanged, // the path was not a unit-list file that exists: nothing was touched
        loaded,    // a plain or nested file (possibly cut short by a missing sub-file)
        rejected,  // a mixed file: the table has nothing to draw from
        cancelled, // stopped by the job: the table is empty
    };
    Outcome outcome = Outcome::unchanged;
    // The new table; null when the outcome is `unchanged`.
    std::shared_ptr<const UnitTable> table;
    // How the file itself was read: not `ok` only when the outcome is `unchanged` for a
    // path named like a list (`reason` then holds the system's words, if any).
    FileRead::Status fileStatus = FileRead::Status::ok;
    std::string fileReason;
};

// Files above this are not read. A load holds a file several times over (its bytes, the
// table's texts, the lines of Avail), so a file of a few gigabytes would exhaust memory
// and end the program; no list of a million entries comes near this.
inline constexpr std::size_t maxListFileBytes = std::size_t{256} << 20;

// The texts of the loader's lines and message boxes.
namespace loader_text {
inline constexpr std::string_view nestedHeader = " == Nested file consiting of: ===============";
inline constexpr std::string_view resultsHeader = " == Results of nested file: =================";
inline constexpr std::string_view mixedTitle = "File Error";
inline constexpr std::string_view mixedText =
    "This file appears to have both Nested and un-nested references.\r\n\r\n"
    "Please correct the problem before using.";
inline constexpr std::string_view missingTitle = "File Not Found";
// Follows the sub-file's name.
inline constexpr std::string_view missingText =
    " does not exist, so is being ignored. Correct file to use.";
inline constexpr std::string_view tooManyTitle = "Too Many Items";
inline constexpr std::string_view tooManyText =
    "This list has more than 1,000,000 items.\r\n\r\n"
    "The first 1,000,000 have been loaded; the rest were left out.";
} // namespace loader_text

// Reads the unit-list file at `path` (a full path). Sub-files of a nested file are
// `folder` followed by their names as written; `folder` ends in a separator.
// `appTitle` begins every caption.
LoadResult loadUnitList(const std::string& path, const std::string& folder,
                        std::string_view appTitle, LoaderHost& host, Job& job,
                        const FileSource& files);

} // namespace vlm
