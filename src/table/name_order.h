#pragma once

#include <cstdint>
#include <vector>

namespace vlm {

// Interned names: every distinct text gets an id, the ids numbered in ordinal byte
// order (bytes compared unsigned; a text comes before its own extensions).
struct NameIds {
    std::vector<std::int32_t> idOfItem;  // per item
    std::vector<std::int32_t> firstItem; // per id: the first item holding its text
};

// The items are texts stored back to back: item i is text[start[i] .. start[i + 1]).
NameIds internNames(const char* text, const std::uint64_t* start, std::int32_t count);

} // namespace vlm
