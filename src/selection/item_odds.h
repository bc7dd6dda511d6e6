#pragma once

#include "table/unit_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// The chance of one distinct item text.
struct ItemOdds {
    std::int32_t id = 0; // the table's name id
    std::string_view text;
    long double chance = 0; // the share of draws in [0, 1) that select it, 0 to 1
};

// Every distinct item text of the table with its exact chance under the selection rule
// (the first row whose fraction reaches the draw), most likely first, equal chances in
// ordinal order of the texts. The texts point into the table.
std::vector<ItemOdds> itemOdds(const UnitTable& table);

// A chance in the units it is shown in, 0.0001 %: lines that show the same chance are
// ordered by their texts, so an invisible last-bit difference never reorders them.
std::int64_t shownChance(long double chance);

// A chance as shown: percent with four decimals, "31.5789%".
std::string chanceText(long double chance);

// The expected number of selections of an item among `count`, two decimals: "31.58".
std::string expectedCountText(long double chance, std::int64_t count);

} // namespace vlm
