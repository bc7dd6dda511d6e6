#pragma once

#include "selection/item_odds.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::cli {

// The odds as lines "text TAB 12.3456% TAB 1.23" (chance in percent, expected count in
// `count` selections), every line followed by `lineEnd`.
std::string formatOdds(const std::vector<ItemOdds>& odds, std::int32_t count,
                       std::string_view lineEnd);

} // namespace vlm::cli
