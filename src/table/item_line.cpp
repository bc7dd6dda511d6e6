#include "table/item_line.h"

namespace vlm {

namespace {

// `mark` is lower case.
bool endsWithIgnoringCase(std::string_view text, std::string_view mark) {
    if (text.size() < mark.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - mark.size());
    for (std::size_t i = 0; i < mark.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != mark[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<ItemLine> splitItemLine(std::string_view line) {
    if (line.empty()) {
        return std::nullopt;
    }
    const std::size_t comma = line.rfind(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = comma;
    while (end > 0 && line[end - 1] == ' ') {
        --end;
    }
    return ItemLine{line.substr(0, end), line.substr(comma + 1)};
}

bool endsWithTxtMark(std::string_view text) {
    return endsWithIgnoringCase(text, ".txt");
}

bool endsWithCritMark(std::string_view text) {
    return endsWithIgnoringCase(text, "(crit)");
}

} // namespace vlm
