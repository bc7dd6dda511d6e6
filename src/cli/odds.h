#pragma once

#include "table/unit_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::cli {

// The chance of one distinct item text.
struct ItemOdds {
    std::string_view text;
    long double chance = 0; // the share of draws in [0, 1) that select it, 0 to 1
};

// Every distinct item text of the table with its exact chance under the selection rule
// (the first row whose fraction reaches the draw), most likely first, equal chances in
// ordinal order of the texts. The texts point into the table.
std::vector<ItemOdds> itemOdds(const UnitTable& table);

// The odds as lines "text TAB 12.3456% TAB 1.23" (chance in percent, expected count in
// `count` selections), every line followed by `lineEnd`.
std::string formatOdds(const std::vector<ItemOdds>& odds, std::int32_t count,
                       std::string_view lineEnd);

} // namespace vlm::cli
