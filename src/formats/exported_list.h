#pragma once

#include "table/unit_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

// The rows of a nested list's table that one of its sub-lists gave.
struct SubListRows {
    std::string name; // as the nested list writes it
    std::int32_t first = 1;
    std::int32_t count = 0;
};

// A loaded list as the formats see it.
struct ExportedList {
    std::string name; // the list's file name without its extension
    const UnitTable& table;
    // For a nested list, its sub-lists in order, covering every row; empty for a plain one.
    std::vector<SubListRows> subLists;
};

// A format's text, with what the user should hear of it (what it left out), or why
// there is nothing to print.
struct Export {
    std::string text;
    std::vector<std::string> notes;
    std::string error;
};

// What the formats that can only hold rows that are drawn say of those they leave out;
// empty when there are none. `weights` are the rows' drawnWeights.
std::string neverDrawnNote(const std::vector<std::int64_t>& weights);

} // namespace vlm
