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
#include <utility>

namespace vlm::cli {

namespace {

// One item line of a file, its text as the loader stores it (UTF-8).
struct ItemAt {
    std::size_t line = 0;
    std::string text;
    NumberReading number;
};

struct Where {
    std::string file;
    std::size_t line = 0;
};

std::string numberText(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", value);
    return digits;
}

class Check {
public:
    explicit Check(const FileSource& files) : files_(files) {}

    void run(const std::string& path, std::string_view bytes, const std::string& folder);
    // File by file in the order they were first named, each in line order, the problems
    // of the file as a whole last.
    std::vector<std::string> problems() {
        std::stable_sort(problems_.begin(), problems_.end(),
                         [](const Problem& a, const Problem& b) {
                             return std::pair(a.file, a.line - 1) < std::pair(b.file, b.line - 1);
                         });
        std::vector<std::string> lines;
        for (Problem& p : problems_) {
            lines.push_back(std::move(p.text));
        }
        return lines;
    }

private:
    void report(const std::string& file, std::size_t line, const std::string& text) {
        std::string entry =
            line == 0 ? file + ": " + text : file + ":" + std::to_string(line) + ": " + text;
        // A sub-file named twice is read twice; its problems are told once.
        if (seen_.insert(entry).second) {
            const auto [order, isNew] = fileOrder_.try_emplace(file, fileOrder_.size());
            problems_.push_back({order->second, line, std::move(entry)});
        }
    }

    std::vector<ItemAt> itemLines(const std::string& file, std::string_view bytes);
    // The value the loader stores for an item line (its number times `weight`), with
    // the line's problems told in terms of `what` ("frequency", "weight").
    std::int32_t valueOf(const std::string& file, const ItemAt& item, double weight,
                         const char* what);
    void addEntry(const std::string& file, const ItemAt& item, std::int32_t freq);
    void checkPlain(const std::string& file, const std::vector<ItemAt>& items);
    void checkNested(const std::string& file, const std::vector<ItemAt>& items,
                     const std::string& folder);
    void checkSubFile(const std::string& path, std::int32_t weight);
    void checkMixed(const std::string& file, const std::vector<ItemAt>& items,
                    const ListKindCounter& kind);
    void checkTotals(const std::string& file);

    struct Problem {
        std::size_t file;
        std::size_t line; // 0: the file as a whole
        std::string text;
    };

    const FileSource& files_;
    std::vector<Problem> problems_;
    std::map<std::string, std::size_t> fileOrder_;
    std::set<std::string> seen_;
    std::map<std::string, Where> firstOfText_;
    std::int64_t entries_ = 0;
    std::int64_t total_ = 0;
};

std::vector<ItemAt> Check::itemLines(const std::string& file, std::string_view bytes) {
    const bool utf8 = isValidUtf8(bytes);
    std::vector<ItemAt> items;
    LineReader lines(bytes);
    std::string_view line;
    bool toldEncoding = utf8;
    for (std::size_t number = 1; lines.next(line); ++number) {
        if (!toldEncoding && !isValidUtf8(line)) {
            report(file, number, "not valid UTF-8: the file is read as Windows-1252");
            toldEncoding = true;
        }
        const auto item = splitItemLine(line);
        if (!item) {
            continue;
        }
        ItemAt at{number, {}, readLeadingNumber(item->number)};
        if (utf8) {
            at.text = std::string(item->text);
        } else {
            appendWindows1252AsUtf8(item->text, at.text);
        }
        items.push_back(std::move(at));
    }
    if (!toldEncoding) {
        report(file, 0, "not valid UTF-8: the file is read as Windows-1252");
    }
    return items;
}

std::int32_t Check::valueOf(const std::string& file, const ItemAt& item, double weight,
                            const char* what) {
    const std::string name = what;
    if (!item.number.found) {
        report(file, item.line, "no number after the last comma: " + name + " 0");
        return 0;
    }
    const double rounded = roundHalfEven(item.number.value * weight);
    const std::int32_t value = frequencyFromNumber(item.number.value * weight);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
        report(file, item.line,
               name + " " + numberText(rounded) + " is beyond 32 bits: clamped to " +
                   std::to_string(value));
    } else if (value == 0) {
        report(file, item.line, name + " 0: never drawn");
    } else if (value < 0) {
        report(file, item.line, "negative " + name + " " + std::to_string(value));
    }
    return value;
}

void Check::addEntry(const std::string& file, const ItemAt& item, std::int32_t freq) {
    ++entries_;
    total_ += freq;
    const auto [first, isNew] = firstOfText_.try_emplace(item.text, Where{file, item.line});
    const Where& w = first->second;
    if (!isNew && !(w.file == file && w.line == item.line)) {
        report(file, item.line,
               "duplicate item text '" + item.text + "' (first at " + w.file + ":" +
                   std::to_string(w.line) + ")");
    }
}

void Check::checkPlain(const std::string& file, const std::vector<ItemAt>& items) {
    for (const ItemAt& item : items) {
        addEntry(file, item, valueOf(file, item, 1.0, "frequency"));
    }
    checkTotals(file);
}

void Check::checkMixed(const std::string& file, const std::vector<ItemAt>& items,
                       const ListKindCounter& kind) {
    for (const ItemAt& item : items) {
        valueOf(file, item, 1.0, endsWithTxtMark(item.text) ? "weight" : "frequency");
    }
    const bool firstNested = kind.firstNamesSubFile();
    report(file, kind.mixedLine(),
           std::string("mixed file: ") +
               (firstNested ? "a plain item, while line " : "a sub-file, while line ") +
               std::to_string(kind.firstLine()) +
               (firstNested ? " names a sub-file" : " is a plain item") + ": the file is rejected");
}

void Check::checkNested(const std::string& file, const std::vector<ItemAt>& items,
                        const std::string& folder) {
    std::map<std::string, std::size_t> firstOfName;
    std::vector<std::int32_t> weights;
    for (const ItemAt& item : items) {
        weights.push_back(valueOf(file, item, 1.0, "weight"));
        const auto [first, isNew] = firstOfName.try_emplace(item.text, item.line);
        if (!isNew) {
            report(file, item.line,
                   "duplicate item text '" + item.text + "' (first at " + file + ":" +
                       std::to_string(first->second) + "): the sub-file is read again");
        }
    }
    bool stopped = false;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const SubFileRead found = readSubFile(folder, items[k].text, maxListFileBytes, files_);
        const FileRead& sub = found.file;
        const std::string path = folder + items[k].text;
        if (!sub.ok()) {
            const char* why = sub.status == FileRead::Status::missing ? "does not exist"
                              : sub.status == FileRead::Status::notRegularFile
                                  ? "is not a regular file"
                              : sub.status == FileRead::Status::tooLarge ? "is larger than 256 MB"
                                                                         : "cannot be read";
            report(file, items[k].line,
                   "sub-file '" + items[k].text + "' " + why +
                       (stopped ? ""
                                : ": the load stops here, leaving out the sub-files "
                                  "from here on"));
            stopped = true;
            continue;
        }
        for (const ItemAt& item : itemLines(path, sub.bytes)) {
            if (endsWithTxtMark(item.text)) {
                report(path, item.line,
                       "names another list ('" + item.text +
                           "'), which is not expanded: it is an item");
            }
            addEntry(path, item, valueOf(path, item, weights[k], "frequency"));
        }
    }
    checkTotals(file);
}

void Check::checkTotals(const std::string& file) {
    if (entries_ > UnitTable::maxRows) {
        report(file, 0,
               "more than " + std::to_string(UnitTable::maxRows) + " items: the rest are left out");
    }
    if (entries_ == 0) {
        report(file, 0, "no items: the total is 0 and nothing can be drawn");
    } else if (total_ == 0) {
        report(file, 0, "the frequencies add up to 0: every draw selects the last item");
    }
}

void Check::run(const std::string& path, std::string_view bytes, const std::string& folder) {
    const std::vector<ItemAt> items = itemLines(path, bytes);
    ListKindCounter kind;
    for (const ItemAt& item : items) {
        kind.add(item.text, item.line);
    }
    switch (kind.kind()) {
    case ListKind::plain:
        checkPlain(path, items);
        break;
    case ListKind::nested:
        checkNested(path, items, folder);
        break;
    case ListKind::mixed:
        checkMixed(path, items, kind);
        break;
    }
}

} // namespace

std::optional<std::vector<std::string>> checkUnitList(const std::string& path,
                                                      const std::string& folder,
                                                      const FileSource& files,
                                                      FileRead::Status* status) {
    const FileRead file = files.read(path, maxListFileBytes);
    if (status != nullptr) {
        *status = file.status;
    }
    if (!file.ok()) {
        return std::nullopt;
    }
    Check check(files);
    check.run(path, file.bytes, folder);
    return check.problems();
}

} // namespace vlm::cli
