#pragma once

#include "table/unit_table_builder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vlm {

// What a load must hear of each line of a file, one word per line: where the line ends
// (the bytes consumed after it) and whether it is an item line naming a sub-file or not.
namespace line_mark {
inline constexpr std::uint32_t item = std::uint32_t{1} << 31;
inline constexpr std::uint32_t subFile = std::uint32_t{1} << 30;
inline constexpr std::uint32_t end = (std::uint32_t{1} << 29) - 1;
} // namespace line_mark

// Texts from this size on are read in several parts (and the parts are told of).
inline constexpr std::size_t linePartsFrom = std::size_t{1} << 20;

// What readLinesInParts found.
struct LinesInParts {
    bool stopped = false;         // asked to stop: nothing else counts
    bool utf8 = false;            // false: nothing else was done
    std::size_t staged = 0;       // rows staged
    std::size_t subFileItems = 0; // item lines that name a sub-file
};

// Called on the calling thread between the parts of a reading in parts, and about every
// millisecond while it waits for other threads: `counted` is where the parts counted so
// far, in order, end (each end once, in increasing order; the whole text once the lines
// are being filled in). True asks the reading to stop.
using LinePartSteps = std::function<bool(std::size_t counted)>;

// Reads the lines of `bytes`, a UTF-8 text of at most line_mark::end bytes, on several
// threads: parts of the text split at line ends are read at once. marks gets one mark per
// line, in order; the item lines' entries, as many as the table still has room for, are
// staged in `rows` in order (frequency: the number times `weight`, rounded once). Nothing
// is added: the caller adds the staged rows as it goes through the marks. `numbers`, when
// given, gets the number of each staged row's line (before the weight). False, with
// nothing staged, when the bytes are not valid UTF-8. `steps`, when given, is told how
// the reading goes.
LinesInParts readLinesInParts(std::string_view bytes, double weight, UnitTableBuilder& rows,
                              RowArray<std::uint32_t>& marks, RowArray<double>* numbers = nullptr,
                              const LinePartSteps& steps = {});

} // namespace vlm
