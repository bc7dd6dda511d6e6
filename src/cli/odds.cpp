#include "cli/odds.h"

namespace vlm::cli {

std::string formatOdds(const std::vector<ItemOdds>& odds, std::int32_t count,
                       std::string_view lineEnd) {
    std::string out;
    for (const ItemOdds& item : odds) {
        out.append(item.text);
        out.push_back('\t');
        out.append(chanceText(item.chance));
        out.push_back('\t');
        out.append(expectedCountText(item.chance, count));
        out.append(lineEnd);
    }
    return out;
}

} // namespace vlm::cli
