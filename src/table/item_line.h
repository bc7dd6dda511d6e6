#pragma once

#include <optional>
#include <string_view>

namespace vlm {

// The two fields of an item line: a line is an item line when it holds a comma.
struct ItemLine {
    std::string_view text;   // before the last comma, trailing spaces (code 32) removed
    std::string_view number; // after the last comma, as written
};

// Splits a line at its last comma; nothing when the line holds no comma.
std::optional<ItemLine> splitItemLine(std::string_view line);

// Whether an item text names a sub-file: it ends in ".txt", in any letter case.
bool endsWithTxtMark(std::string_view text);

// Whether an item text is a critical item: it ends in "(crit)", in any letter case.
bool endsWithCritMark(std::string_view text);

} // namespace vlm
