#include "formats/exported_list.h"

#include <algorithm>

namespace vlm {

std::string neverDrawnNote(const std::vector<std::int64_t>& weights) {
    const auto never = std::count(weights.begin(), weights.end(), 0);
    if (never == 0) {
        return {};
    }
    return "left out " + std::to_string(never) + (never == 1 ? " item" : " items") +
           " that the list never draws (a frequency of 0 or below, or behind a negative one)";
}

} // namespace vlm
