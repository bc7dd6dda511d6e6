#include "selection/item_odds.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace vlm {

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
    // Ordered by the chance as shown, then by id: the ids follow the ordinal order of
    // the texts, and with the id in the key no two keys are equal. The shown chance is
    // worked out once per name, not at every comparison.
    struct Key {
        std::int64_t shown;
        std::int32_t id;
    };
    std::vector<Key> keys(byName.size());
    for (std::int32_t id = 0; id < table.nameCount(); ++id) {
        keys[static_cast<std::size_t>(id)] = {shownChance(byName[static_cast<std::size_t>(id)]),
                                              id};
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.shown != b.shown ? a.shown > b.shown : a.id < b.id;
    });
    std::vector<ItemOdds> odds;
    odds.reserve(keys.size());
    for (const Key& key : keys) {
        odds.push_back({key.id, table.nameText(key.id), byName[static_cast<std::size_t>(key.id)]});
    }
    return odds;
}

std::int64_t shownChance(long double chance) {
    return std::llround(chance * 1'000'000.0L);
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
    // printf writes the decimal point of the C library's locale, which a program with a
    // window takes from the user's ("8,33" in German): the figures are always "8.33".
    const std::string_view shown(text);
    const std::string_view point = std::localeconv()->decimal_point;
    const std::size_t at = point.empty() ? std::string_view::npos : shown.find(point);
    if (at == std::string_view::npos) {
        return std::string(shown);
    }
    return std::string(shown.substr(0, at)) + '.' + std::string(shown.substr(at + point.size()));
}

} // namespace vlm
