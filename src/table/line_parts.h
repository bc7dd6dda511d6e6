#pragma once

#include "table/unit_table.h"

#include <cstddef>
#include <cstdint>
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

// What readLinesInParts found.
struct LinesInParts {
    bool utf8 = false;            // false: nothing else was done
    std::size_t staged = 0;       // rows staged
    std::size_t subFileItems = 0; // item lines that name a sub-file
};

// Reads the lines of `bytes`, a UTF-8 text of at most line_mark::end bytes, on several
// threads: parts of the text split at line ends are read at once. marks gets one mark per
// line, in order; the item lines' entries, as many as the table still has room for, are
// staged in `rows` in order (frequency: the number times `weight`, rounded once). Nothing
// is added: the caller adds the staged rows as it goes through the marks. `numbers`, when
// given, gets the number of each staged row's line (before the weight). False, with
// nothing staged, when the bytes are not valid UTF-8.
LinesInParts readLinesInParts(std::string_view bytes, double weight, UnitTableBuilder& rows,
                              RowArray<std::uint32_t>& marks, RowArray<double>* numbers = nullptr);

} // namespace vlm
