#include "cli/list_check.h"

#include "table/item_line.h"
#include "table/nested_list.h"
#include "table/number_reading.h"
#include "table/table_loader.h"
#include "table/text_encoding.h"
#include "table/text_lines.h"
#include "table/unit_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace vlm::cli {

namespace {

// One item line of a file, its text as the loader stores it (UTF-8). The text is valid
// until the next line of the same file is read.
struct ItemAt {
    std::size_t line = 0;
    std::string_view text;
    NumberReading number;
    std::string_view stored; // the text's bytes as the file holds them
};

struct Where {
    std::size_t file = 0; // in the order files were first named
    std::size_t line = 0;
};

// Why a sub-file could not be read, as its problem says it.
const char* whyNotRead(const FileError& error) {
    switch (error.kind) {
    case FileError::missing:
        return "does not exist";
    case FileError::notRegularFile:
        return "is not a regular file";
    case FileError::tooLarge:
        return "is larger than 256 MB";
    case FileError::unreadable:
        break;
    }
    return "cannot be read";
}

std::string numberText(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", value);
    return digits;
}

// Calls onItem(ItemAt) for every item line of `bytes`, reporting through onEncoding(line)
// where the file shows not to be UTF-8 (line 0: only the file as a whole).
template <typename OnItem, typename OnEncoding>
void forEachItem(std::string_view bytes, OnItem onItem, OnEncoding onEncoding) {
    const bool utf8 = isValidUtf8(bytes);
    LineReader lines(bytes);
    std::string_view line;
    bool toldEncoding = utf8;
    std::string converted;
    for (std::size_t number = 1; lines.next(line); ++number) {
        if (!toldEncoding && !isValidUtf8(line)) {
            onEncoding(number);
            toldEncoding = true;
        }
        const auto item = splitItemLine(line);
        if (!item) {
            continue;
        }
        ItemAt at{number, item->text, readLeadingNumber(item->number), item->text};
        if (!utf8) {
            converted.clear();
            appendWindows1252AsUtf8(item->text, converted);
            at.text = converted;
        }
        onItem(at);
    }
    if (!toldEncoding) {
        onEncoding(0);
    }
}

// The item lines of a sub-file named again, and where it shows not to be UTF-8, as the
// first reading found them: a sub-file named many times is read and gone through once.
struct KnownItems {
    struct Item {
        std::size_t line;
        std::string text;
        NumberReading number;
    };
    std::vector<Item> items;
    std::vector<std::size_t> encodingLines;
    std::size_t textBytes = 0;

    void add(const ItemAt& at) {
        items.push_back({at.line, std::string(at.text), at.number});
        textBytes += at.text.size() + sizeof(Item);
    }
    // Tells onItem and onEncoding what the reading told.
    template <typename OnItem, typename OnEncoding>
    void replay(OnItem onItem, OnEncoding onEncoding) const {
        for (const Item& item : items) {
            onItem(ItemAt{item.line, item.text, item.number, item.text});
        }
        for (const std::size_t line : encodingLines) {
            onEncoding(line);
        }
    }
};

// Goes through a list as the loader does, holding about what a load holds: the file's
// bytes, one sub-file's at a time, and the texts of the entries a table keeps.
class Check {
public:
    explicit Check(const FileSource& files) : files_(files) {}

    void run(const std::string& path, std::string_view bytes, const std::string& folder);
    // File by file in the order they were first named, each in line order, the problems
    // of the file as a whole last.
    std::vector<ListProblem> problems() {
        std::stable_sort(
            problems_.begin(), problems_.end(), [](const Problem& a, const Problem& b) {
                return std::pair(a.file, a.told.line - 1) < std::pair(b.file, b.told.line - 1);
            });
        std::vector<ListProblem> told;
        told.reserve(problems_.size());
        for (Problem& p : problems_) {
            if (!p.told.text.empty()) {
                told.push_back(std::move(p.told));
            }
        }
        return told;
    }

private:
    std::size_t fileIndex(const std::string& file) {
        const auto [at, isNew] = fileOrder_.try_emplace(file, fileOrder_.size());
        if (isNew) {
            fileNames_.push_back(file);
        }
        return at->second;
    }
    // Returns the problem's place, or -1 when it was told already.
    std::ptrdiff_t report(const std::string& file, std::size_t line, ListProblem::Kind kind,
                          std::string text) {
        // A sub-file named twice is read twice; its problems are told once.
        if (repeated_.count(file) != 0 && !seen_.emplace(file, line, text).second) {
            return -1;
        }
        problems_.push_back({fileIndex(file), {file, line, kind, std::move(text)}});
        return static_cast<std::ptrdiff_t>(problems_.size()) - 1;
    }
    void reportEncoding(const std::string& file, std::size_t line) {
        report(file, line, ListProblem::Kind::notUtf8,
               "not valid UTF-8: the file is read as Windows-1252");
    }

    // The value the loader stores for an item line (its number times `weight`), with
    // the line's problems told in terms of `what` ("frequency", "weight").
    std::int32_t valueOf(const std::string& file, const ItemAt& item, double weight,
                         const char* what);
    void addEntry(const std::string& file, const ItemAt& item, double weight);
    void checkPlain(const std::string& file, std::string_view bytes);
    void checkNested(const std::string& file, std::string_view bytes, const std::string& folder);
    void checkMixed(const std::string& file, std::string_view bytes, const ListKindCounter& kind);
    void checkTotals(const std::string& file);
    // A name of a sub-file named before, at `first`.
    void reportReadAgain(const std::string& file, const std::string& name, std::size_t line,
                         std::size_t first);

    struct Problem {
        std::size_t file;
        ListProblem told; // its text emptied when it is taken back
    };

    const FileSource& files_;
    std::vector<Problem> problems_;
    std::map<std::string, std::size_t> fileOrder_;
    std::vector<std::string> fileNames_;
    std::set<std::string> repeated_;                                   // files read more than once
    std::set<std::tuple<std::string, std::size_t, std::string>> seen_; // their problems told
    // The first place of each text among the entries kept. The texts live in `texts_`,
    // whose chunks never move what they hold.
    std::unordered_map<std::string_view, Where> firstOfText_;
    std::vector<std::string> texts_;
    std::int64_t entries_ = 0;
    std::int64_t total_ = 0;
    // The "never drawn" of the last entry kept, which a total of 0 contradicts.
    std::ptrdiff_t lastNeverDrawn_ = -1;
};

std::int32_t Check::valueOf(const std::string& file, const ItemAt& item, double weight,
                            const char* what) {
    const std::string name = what;
    if (!item.number.found) {
        report(file, item.line, ListProblem::Kind::noNumber,
               "no number after the last comma: " + name + " 0");
        return 0;
    }
    const double rounded = roundHalfEven(item.number.value * weight);
    const std::int32_t value = frequencyFromNumber(item.number.value * weight);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
        report(file, item.line, ListProblem::Kind::beyond32Bits,
               name + " " + numberText(rounded) + " is beyond 32 bits: clamped to " +
                   std::to_string(value));
    } else if (value == 0) {
        lastNeverDrawn_ =
            report(file, item.line, ListProblem::Kind::neverDrawn, name + " 0: never drawn");
    } else if (value < 0) {
        report(file, item.line, ListProblem::Kind::negative,
               "negative " + name + " " + std::to_string(value));
    }
    return value;
}

void Check::addEntry(const std::string& file, const ItemAt& item, double weight) {
    lastNeverDrawn_ = -1;
    const std::int32_t freq = valueOf(file, item, weight, "frequency");
    ++entries_;
    if (entries_ > UnitTable::maxRows) {
        lastNeverDrawn_ = -1;
        return; // left out by the loader: neither counted nor compared
    }
    total_ += freq;
    const Where here{fileIndex(file), item.line};
    const auto found = firstOfText_.find(item.text);
    if (found == firstOfText_.end()) {
        if (texts_.empty() || texts_.back().capacity() - texts_.back().size() < item.text.size()) {
            texts_.emplace_back();
            texts_.back().reserve(std::max<std::size_t>(1 << 20, item.text.size()));
        }
        std::string& chunk = texts_.back();
        const std::size_t at = chunk.size();
        chunk.append(item.text);
        firstOfText_.emplace(std::string_view(chunk).substr(at, item.text.size()), here);
        return;
    }
    const Where& w = found->second;
    if (!(w.file == here.file && w.line == here.line)) {
        report(file, item.line, ListProblem::Kind::duplicateItem,
               "duplicate item text '" + std::string(item.text) + "' (first at " +
                   fileNames_[w.file] + ":" + std::to_string(w.line) + ")");
    }
}

void Check::checkPlain(const std::string& file, std::string_view bytes) {
    forEachItem(
        bytes, [&](const ItemAt& item) { addEntry(file, item, 1.0); },
        [&](std::size_t line) { reportEncoding(file, line); });
    checkTotals(file);
}

void Check::checkMixed(const std::string& file, std::string_view bytes,
                       const ListKindCounter& kind) {
    forEachItem(
        bytes,
        [&](const ItemAt& item) {
            valueOf(file, item, 1.0, endsWithTxtMark(item.text) ? "weight" : "frequency");
        },
        [&](std::size_t line) { reportEncoding(file, line); });
    const bool firstNested = kind.firstNamesSubFile();
    report(file, kind.mixedLine(), ListProblem::Kind::mixedFile,
           std::string("mixed file: ") +
               (firstNested ? "a plain item, while line " : "a sub-file, while line ") +
               std::to_string(kind.firstLine()) +
               (firstNested ? " names a sub-file" : " is a plain item") + ": the file is rejected");
}

void Check::checkNested(const std::string& file, std::string_view bytes,
                        const std::string& folder) {
    struct SubFile {
        std::string name;
        std::size_t line;
        std::int32_t weight;
        std::string stored;
    };
    std::vector<SubFile> subFiles;
    forEachItem(
        bytes,
        [&](const ItemAt& item) {
            subFiles.push_back({std::string(item.text), item.line,
                                valueOf(file, item, 1.0, "weight"), std::string(item.stored)});
        },
        [&](std::size_t line) { reportEncoding(file, line); });
    std::map<std::string, std::size_t> firstOfName;
    std::map<std::string, std::size_t> usesLeft;
    for (const SubFile& sub : subFiles) {
        if (!firstOfName.try_emplace(sub.name, sub.line).second) {
            repeated_.insert(folder + sub.name);
        }
        ++usesLeft[sub.name];
    }
    // What the first reading of a repeated name found, until its last use; never more than
    // about a large sub-file's worth at once (beyond that a name is read again).
    constexpr std::size_t keptMost = std::size_t{128} << 20;
    std::map<std::string, KnownItems> known;
    std::size_t kept = 0;

    // As the loader: the sub-files in order, until one cannot be read or the table is
    // full. The ones after that are left out; of those, only whether they are there.
    bool stopped = false;
    for (const SubFile& sub : subFiles) {
        const std::string path = folder + sub.name;
        const bool again = --usesLeft[sub.name] > 0;
        if (stopped || entries_ >= UnitTable::maxRows) {
            if (!stopped) {
                break; // full: the loader reads no further sub-file
            }
            const FileRead look = readSubFile(folder, sub.name, 0, files_, sub.stored).file;
            // Only whether it is there: a read of no bytes fails as too large for any
            // file that has some.
            if (!look.ok() && !look.failedAs(FileError::tooLarge)) {
                report(file, sub.line, ListProblem::Kind::subFileUnread,
                       "sub-file '" + sub.name + "' " + whyNotRead(look.error()));
            }
            continue;
        }
        const auto onItem = [&](const ItemAt& item) {
            if (endsWithTxtMark(item.text)) {
                report(path, item.line, ListProblem::Kind::namesAnotherList,
                       "names another list ('" + std::string(item.text) +
                           "'), which is not expanded: it is an item");
            }
            addEntry(path, item, sub.weight);
        };
        const auto onEncoding = [&](std::size_t line) { reportEncoding(path, line); };
        if (const auto found = known.find(sub.name); found != known.end()) {
            reportReadAgain(file, sub.name, sub.line, firstOfName[sub.name]);
            found->second.replay(onItem, onEncoding);
            if (!again) {
                kept -= found->second.textBytes;
                known.erase(found);
            }
            continue;
        }
        const SubFileRead found =
            readSubFile(folder, sub.name, maxListFileBytes, files_, sub.stored);
        const FileRead& read = found.file;
        if (!read.ok()) {
            report(file, sub.line, ListProblem::Kind::subFileUnread,
                   "sub-file '" + sub.name + "' " + whyNotRead(read.error()) +
                       ": the load stops here, leaving out the sub-files from here on");
            stopped = true;
            continue;
        }
        reportReadAgain(file, sub.name, sub.line, firstOfName[sub.name]);
        if (!again) {
            forEachItem(*read, onItem, onEncoding);
            continue;
        }
        KnownItems items;
        forEachItem(
            *read,
            [&](const ItemAt& item) {
                items.add(item);
                onItem(item);
            },
            [&](std::size_t line) {
                items.encodingLines.push_back(line);
                onEncoding(line);
            });
        if (kept + items.textBytes <= keptMost) {
            kept += items.textBytes;
            known.emplace(sub.name, std::move(items));
        }
    }
    checkTotals(file);
}

void Check::reportReadAgain(const std::string& file, const std::string& name, std::size_t line,
                            std::size_t first) {
    if (first != line) {
        report(file, line, ListProblem::Kind::subFileReadAgain,
               "duplicate item text '" + name + "' (first at " + file + ":" +
                   std::to_string(first) + "): the sub-file is read again");
    }
}

void Check::checkTotals(const std::string& file) {
    if (entries_ > UnitTable::maxRows) {
        report(file, 0, ListProblem::Kind::tooManyItems,
               "more than " + std::to_string(UnitTable::maxRows) + " items: the rest are left out");
    }
    if (entries_ == 0) {
        report(file, 0, ListProblem::Kind::noItems,
               "no items: the total is 0 and nothing can be drawn");
    } else if (total_ == 0) {
        // The last entry takes every draw, whatever its own frequency.
        if (lastNeverDrawn_ >= 0) {
            problems_[static_cast<std::size_t>(lastNeverDrawn_)].told.text.clear();
        }
        report(file, 0, ListProblem::Kind::totalZero,
               "the frequencies add up to 0: every draw selects the last item");
    }
}

void Check::run(const std::string& path, std::string_view bytes, const std::string& folder) {
    fileIndex(path); // the chosen file's problems come first
    ListKindCounter kind;
    LineReader lines(bytes);
    std::string_view line;
    for (std::size_t number = 1; lines.next(line); ++number) {
        if (const auto item = splitItemLine(line)) {
            kind.add(item->text, number); // the mark is ASCII: any encoding will do
        }
    }
    switch (kind.kind()) {
    case ListKind::plain:
        checkPlain(path, bytes);
        break;
    case ListKind::nested:
        checkNested(path, bytes, folder);
        break;
    case ListKind::mixed:
        checkMixed(path, bytes, kind);
        break;
    }
}

} // namespace

FileResult<std::vector<ListProblem>>
checkUnitList(const std::string& path, const std::string& folder, const FileSource& files) {
    FileRead file = files.read(path, maxListFileBytes);
    if (!file) {
        return file.error();
    }
    utf16ToUtf8(*file);
    Check check(files);
    check.run(path, *file, folder);
    return check.problems();
}

} // namespace vlm::cli
