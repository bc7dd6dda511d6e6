#pragma once

#include "base/file_access.h"
#include "table/item_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm {

class FileSource;

// What a unit-list file is, decided by its item lines: plain (no line names a sub-file),
// nested (every item line does) or mixed (some do, some do not: rejected).
enum class ListKind { plain, nested, mixed };

// Looks at a file's item lines one by one, in file order, and tells its kind.
class ListKindCounter {
public:
    // The item line numbered `line` (from 1) with its item text; true when it names a
    // sub-file. Inline: the loader calls it for every item line.
    bool add(std::string_view itemText, std::size_t line) {
        return addItem(endsWithTxtMark(itemText), line);
    }
    // The same, told whether the item text names a sub-file.
    bool addItem(bool nested, std::size_t line) {
        ++items_;
        nested_ += nested ? 1 : 0;
        if (firstLine_ == 0) {
            firstLine_ = line;
            firstNested_ = nested;
        } else if (mixedLine_ == 0 && nested != firstNested_) {
            mixedLine_ = line;
        }
        return nested;
    }

    ListKind kind() const {
        if (nested_ == 0) {
            return ListKind::plain;
        }
        return nested_ == items_ ? ListKind::nested : ListKind::mixed;
    }
    // The first item line whose kind differs from the first item line's: where a mixed
    // file shows itself to be mixed; 0 for a plain or nested file.
    std::size_t mixedLine() const { return mixedLine_; }
    // The first item line, and whether it names a sub-file.
    std::size_t firstLine() const { return firstLine_; }
    bool firstNamesSubFile() const { return firstNested_; }

private:
    std::int64_t items_ = 0;
    std::int64_t nested_ = 0;
    std::size_t firstLine_ = 0;
    std::size_t mixedLine_ = 0;
    bool firstNested_ = false;
};

// Where a nested file's line finds its sub-file: the path found, or where the name was
// looked for first when nothing is there.
struct SubFilePlace {
    std::string path;
    bool found = false; // something (of any kind, readable or not) is there
    // The name was written as an absolute path; it is looked for inside the folder all
    // the same, so that a list never reaches outside its own folder by accident.
    bool absoluteName = false;
};

// Finds the sub-file that a nested file in `folder` names `name`. The name is taken as
// written first. Only when nothing is there, it is taken as a list made on Windows would
// mean it: '\' and '/' both separate folders, and each part of it that names nothing as
// written names the one entry of its folder that matches it without regard to letter case
// (with several such entries, the name stays unfound). A name holding a NUL byte names no
// file. `stored` is the name's bytes as the nested file holds them when they differ from
// `name` (a file that is not UTF-8, whose texts are converted): a file whose own name has
// those bytes is found too. The loader (for a sub-file's length as for its reading) and
// --check find sub-files here, so they always read the same file.
SubFilePlace findSubFile(const std::string& folder, std::string_view name, const FileSource& files,
                         std::string_view stored = {});

// A sub-file of a nested file, read: its bytes (or why not) and the path it was read
// from, or looked for when it was not found.
struct SubFileRead {
    FileRead file; // its text, in UTF-8 when the file was UTF-16 (see utf16ToUtf8)
    std::size_t bytesOnDisk = 0;
    std::string path;
    bool absoluteName = false; // as SubFilePlace's
};

// Reads the sub-file found at `place`, at most `limit` bytes; `steps`, when given, is told
// how the read goes.
SubFileRead readSubFileAt(const SubFilePlace& place, std::size_t limit, const FileSource& files,
                          ReadSteps* steps = nullptr);

// Finds (as findSubFile) and reads (as readSubFileAt) the sub-file that a nested file in
// `folder` names `name`.
SubFileRead readSubFile(const std::string& folder, std::string_view name, std::size_t limit,
                        const FileSource& files, std::string_view stored = {},
                        ReadSteps* steps = nullptr);

} // namespace vlm
