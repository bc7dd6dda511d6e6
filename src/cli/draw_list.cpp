#include "cli/draw_list.h"

#include "selection/selections.h"
#include "table/text_lines.h"

#include <charconv>

namespace vlm::cli {

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::variant<std::vector<double>, std::string> readDrawList(std::string_view bytes) {
    std::vector<double> draws;
    LineReader lines(bytes);
    std::string_view line;
    for (std::size_t number = 1; lines.next(line); ++number) {
        const std::string_view text = trimmed(line);
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
            !(value >= 0.0 && value < 1.0)) {
            return "line " + std::to_string(number) + ": '" + std::string(line) +
                   "' is not a draw in [0, 1)";
        }
        if (draws.size() == static_cast<std::size_t>(Selections::maxCount)) {
            return "more than " + std::to_string(Selections::maxCount) + " draws";
        }
        draws.push_back(value + 0.0); // -0 is 0
    }
    return draws;
}

} // namespace vlm::cli
