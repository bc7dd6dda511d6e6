#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vlm {

// Interned names: every distinct text gets an id, the ids numbered in ordinal byte order
// (bytes compared unsigned; a text comes before its own extensions). The items are texts
// stored back to back: item i is text[start[i] .. start[i + 1]). Writes each item's id to
// idOfItem[0 .. count) and returns, per id, the first item holding its text. `spare` is
// memory the caller no longer needs (its bytes are overwritten): as much of the sort's
// working space as fits is taken from it rather than allocated. The offsets may be
// stored in 64 or in 32 bits.
std::vector<std::int32_t> internNames(const char* text, const std::uint64_t* start,
                                      std::int32_t count, std::int32_t* idOfItem,
                                      std::span<std::byte> spare = {},
                                      const std::atomic<bool>* stop = nullptr);
std::vector<std::int32_t> internNames(const char* text, const std::uint32_t* start,
                                      std::int32_t count, std::int32_t* idOfItem,
                                      std::span<std::byte> spare = {},
                                      const std::atomic<bool>* stop = nullptr);

} // namespace vlm
