#include "table/line_parts.h"

#include "base/parallel.h"
#include "table/item_line.h"
#include "table/number_reading.h"
#include "table/text_encoding.h"
#include "table/text_lines.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>

namespace vlm {

namespace {

// Where the line that holds byte `at` ends, past its line end: the first CR or LF from
// `at` on ends it, a CR LF pair together.
std::size_t lineStartFrom(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') {
        ++at;
    }
    if (at >= bytes.size()) {
        return bytes.size();
    }
    if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') {
        return at + 2;
    }
    return at + 1;
}

struct Part {
    std::size_t begin = 0;
    std::size_t end = 0;
    // Counted by the first pass.
    std::size_t lines = 0;
    std::size_t items = 0;
    std::size_t textBytes = 0;
    std::size_t subFileItems = 0;
    bool utf8 = true;
    // Where the part's marks, staged rows and texts go.
    std::size_t firstLine = 0;
    std::size_t firstItem = 0;
    std::size_t firstText = 0;
};

LineReader readerOf(std::string_view bytes, const Part& part) {
    return part.begin == 0 ? LineReader(bytes.substr(0, part.end))
                           : LineReader(bytes.substr(0, part.end), part.begin);
}

// The counts are kept in locals and stored once: the parts lie side by side in memory.
void count(std::string_view bytes, Part& part) {
    const std::string_view text = bytes.substr(part.begin, part.end - part.begin);
    part.utf8 = isValidUtf8(text);
    if (!part.utf8) {
        return;
    }
    LineReader lines = readerOf(bytes, part);
    std::string_view line;
    std::size_t lineCount = 0;
    std::size_t items = 0;
    std::size_t textBytes = 0;
    std::size_t subFileItems = 0;
    while (lines.next(line)) {
        ++lineCount;
        if (const auto item = splitItemLine(line)) {
            ++items;
            textBytes += item->text.size();
            subFileItems += endsWithTxtMark(item->text) ? 1 : 0;
        }
    }
    part.lines = lineCount;
    part.items = items;
    part.textBytes = textBytes;
    part.subFileItems = subFileItems;
}

// Everything it reads is taken by value, so that nothing it reads in its loop shares a
// cache line with what another thread writes.
void fill(std::string_view bytes, const Part part, const double weight,
          const std::size_t stagedRows, const UnitTableBuilder::StagedRows rows,
          std::uint32_t* const marks, double* const numbers) {
    LineReader lines = readerOf(bytes, part);
    std::string_view line;
    std::uint32_t* mark = marks + part.firstLine;
    std::size_t row = part.firstItem;
    char* const text = rows.text;
    const std::uint64_t textAt = rows.textAt;
    std::uint64_t* const end = rows.end;
    std::int32_t* const freq = rows.freq;
    std::size_t at = part.firstText;
    while (lines.next(line)) {
        std::uint32_t m = static_cast<std::uint32_t>(lines.consumed());
        if (const auto item = splitItemLine(line)) {
            m |= line_mark::item | (endsWithTxtMark(item->text) ? line_mark::subFile : 0);
            if (row < stagedRows) {
                std::memcpy(text + at, item->text.data(), item->text.size());
                at += item->text.size();
                end[row] = textAt + at;
                const double number = readLeadingNumber(item->number).value;
                freq[row] = frequencyFromNumber(number * weight);
                if (numbers != nullptr) {
                    numbers[row] = number;
                }
                ++row;
            }
        }
        *mark++ = m;
    }
}

// Parts no larger than this, whatever the threads, so that the calling thread is back
// between parts within a few milliseconds.
constexpr std::size_t mostPartBytes = std::size_t{4} << 20;

// The parts of a text: one for a text below about a megabyte, else one per thread of the
// budget, or one per mostPartBytes of a large text, on one thread too; each split off
// after a line end. (Where the parts end is told as the load's progress, so the parts
// are what they are whatever a pass of the pool would make of the bytes.)
std::vector<Part> partsOf(std::string_view bytes) {
    const std::size_t partCount =
        bytes.size() < linePartsFrom ? 1 : std::max(threadBudget(), bytes.size() / mostPartBytes);
    std::vector<Part> parts(partCount);
    std::size_t at = 0;
    for (std::size_t p = 0; p < partCount; ++p) {
        parts[p].begin = at;
        at = p + 1 == partCount
                 ? bytes.size()
                 : std::max(at, lineStartFrom(bytes, bytes.size() / partCount * (p + 1)));
        parts[p].end = at;
    }
    return parts;
}

// Counts the lines, items and texts of every part, at once; the parts counted are told to
// `steps` in order, each once. False when it asked to stop.
bool countParts(std::string_view bytes, std::vector<Part>& parts, const LinePartSteps& steps) {
    const std::size_t partCount = parts.size();
    const auto counted = std::make_unique<std::atomic<bool>[]>(partCount);
    std::size_t toldParts = 0;
    const auto countSteps = [&] {
        while (toldParts < partCount && counted[toldParts].load(std::memory_order_acquire)) {
            if (steps(parts[toldParts++].end)) {
                return true;
            }
        }
        return steps(toldParts > 0 ? parts[toldParts - 1].end : 0);
    };
    const bool whole = runTasks(
        partCount,
        [&](std::size_t p) {
            count(bytes, parts[p]);
            counted[p].store(true, std::memory_order_release);
        },
        steps ? std::function<bool()>(countSteps) : std::function<bool()>());
    return whole && !(steps && countSteps());
}

// What the parts hold together, each part told where its marks, rows and texts go.
struct PartsTotal {
    bool utf8 = true;
    std::size_t lines = 0;
    std::size_t items = 0;
    std::size_t textBytes = 0;
    std::size_t subFileItems = 0;
};

PartsTotal placeParts(std::vector<Part>& parts) {
    PartsTotal total;
    for (Part& part : parts) {
        if (!part.utf8) {
            return {false};
        }
        part.firstLine = total.lines;
        part.firstItem = total.items;
        part.firstText = total.textBytes;
        total.lines += part.lines;
        total.items += part.items;
        total.textBytes += part.textBytes;
        total.subFileItems += part.subFileItems;
    }
    return total;
}

// Room for the texts of the parts that hold the first `staged` rows: the part where the
// table fills up is given room for all of its texts, cut back when finished.
std::size_t textBytesOfStaged(const std::vector<Part>& parts, const PartsTotal& total,
                              std::size_t staged) {
    if (staged == total.items) {
        return total.textBytes;
    }
    std::size_t textBytes = 0;
    for (const Part& part : parts) {
        textBytes += part.firstItem < staged ? part.textBytes : 0;
    }
    return textBytes;
}

} // namespace

LinesInParts readLinesInParts(std::string_view bytes, double weight, UnitTableBuilder& rows,
                              RowArray<std::uint32_t>& marks, RowArray<double>* numbers,
                              const LinePartSteps& steps) {
    std::vector<Part> parts = partsOf(bytes);
    if (!countParts(bytes, parts, steps)) {
        return {true};
    }
    const PartsTotal total = placeParts(parts);
    if (!total.utf8) {
        return {};
    }
    const std::size_t room = static_cast<std::size_t>(UnitTable::maxRows - rows.count());
    const std::size_t staged = std::min(total.items, room);
    const UnitTableBuilder::StagedRows stagedRows =
        rows.stage(staged, textBytesOfStaged(parts, total, staged));
    marks.resizeForOverwrite(total.lines);
    if (numbers != nullptr) {
        numbers->resizeForOverwrite(staged);
    }
    double* const numbersOut = numbers != nullptr ? numbers->data() : nullptr;
    const bool filled = runTasks(
        parts.size(),
        [&](std::size_t p) {
            fill(bytes, parts[p], weight, staged, stagedRows, marks.data(), numbersOut);
        },
        steps ? std::function<bool()>([&] { return steps(bytes.size()); })
              : std::function<bool()>());
    if (!filled) {
        return {true};
    }
    return {false, true, staged, total.subFileItems};
}

} // namespace vlm
