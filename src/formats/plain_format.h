#pragma once

#include "formats/document_format.h"
#include "selection/item_odds.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Lines as a person reads them: the listing as the window shows it, the table as the list
// of available items shows it, the odds in percent, a problem a line ("name:line: text",
// or "name: text" for the file as a whole). A failure prints nothing.
const DocumentFormat& plainFormat();

// The odds as lines "text TAB 12.3456% TAB 1.23" (chance in percent, expected count in
// `count` selections), every line followed by `lineEnd`.
std::string oddsLines(const std::vector<ItemOdds>& odds, std::int32_t count,
                      std::string_view lineEnd);

} // namespace vlm
