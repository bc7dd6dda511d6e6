#pragma once

#include <string_view>

namespace vlm {

// The text without the blanks (spaces and tabs) at its ends, as the readers of other
// tools' tables take a field or a line.
inline std::string_view withoutOuterBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace vlm
