#include "selection/item_odds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vlm {

namespace {

// The chance in units of 0.0001 %, as shown.
std::int64_t shownChance(long double chance) {
    return std::llround(chance * 1'000'000.0L);
}

} // namespace

bool showsAbove(long double a, long double b) {
    return shownChance(a) > shownChance(b);
}

std::vector<ItemOdds> itemOdds(const UnitTable& table) {
    std::vector<long double> byName(static_cast<std::size_t>(table.nameCount()), 0.0L);
    // A draw r selects the first row j with CumFreq(j) >= r. The running maximum of the
    // fractions is what the search effectively sees, so row j takes the draws in
    // (M(j-1), M(j)], clipped to [0, 1); a row below the maximum so far takes none. A
    // draw of exactly 0 goes to row 1 but has no weight.
    long double below = 0.0L; // M(j-1), clipped to [0, 1]
    for (std::int32_t row = 1; row <= table.ItemCount(); ++row) {
        const long double reach = std::clamp<long double>(table.CumFreq(row), 0.0L, 1.0L);
        if (reach > below) {
            byName[static_cast<std::size_t>(table.nameId(row))] += reach - below;
            below = reach;
        }
    }
    std::vector<ItemOdds> odds;
    odds.reserve(byName.size());
    for (std::int32_t id = 0; id < table.nameCount(); ++id) {
        odds.push_back({id, table.nameText(id), byName[static_cast<std::size_t>(id)]});
    }
    // Ids follow the ordinal order of the texts, so a stable sort keeps it among ties.
    std::stable_sort(odds.begin(), odds.end(), [](const ItemOdds& a, const ItemOdds& b) {
        return showsAbove(a.chance, b.chance);
    });
    return odds;
}

std::string chanceText(long double chance) {
    const std::int64_t shown = shownChance(chance);
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%04lld%%", static_cast<long long>(shown / 10000),
                  static_cast<long long>(shown % 10000));
    return text;
}

std::string expectedCountText(long double chance, std::int64_t count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2Lf", chance * static_cast<long double>(count));
    return text;
}

} // namespace vlm
