#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vlm::name_keys {

// The pieces of the sort that interns a table's names (table/name_order.cpp): a
// most-significant-byte-first radix sort whose every item carries the 16 bytes of its
// text from `base` on, which tell most names apart, so that nearly all of the work reads
// these keys in sequence rather than the texts in random order. The functions here order
// keys that are loaded already; loading them from the texts is the sorter's.
inline constexpr std::size_t carried = 16;
inline constexpr std::size_t words = carried / 8;
static_assert(words == 2, "sameBytes compares two words");

struct Key {
    std::uint64_t word[words]; // bytes base .. base + 16, big-endian, zero-padded
    std::uint32_t item;
    std::uint32_t len; // saturated
};

// A stretch of keys that share their bytes before `depth` and were loaded at `base`.
// Its keys lie at keys[first ..], or, when `mirrored`, at the same place of the scratch
// space, which mirrors the run that starts at `root` (one no larger than the scratch).
struct Run {
    std::size_t first;
    std::size_t size;
    std::size_t depth;
    std::size_t base;
    std::size_t root;
    bool mirrored;
};

// Runs shorter than this are ordered by an insertion sort on their loaded bytes.
inline constexpr std::size_t smallRun = 32;

// Each of these takes one run, whose keys are loaded at run.base and lie at `a` (the
// run's own place), marks in flags[1 .. run.size) where a text differs from the one before
// it (flags is the run's stretch of the marks), and pushes onto `todo` the parts that are
// still to be ordered further on. Texts that end at the run's depth come first and are
// all the same text. A run whose texts all share the byte at its depth is not moved: the
// bytes they all share are passed over at once and the run is pushed again further on.

// Distributes the run by its byte at `depth`, each key swapped straight into its bucket,
// so that no scratch space is needed. This does not keep equal texts in their items'
// order: the ids do not depend on it. Each part becomes a run of its own, at home.
void splitInPlace(Key* a, Run run, std::uint8_t* flags, std::vector<Run>& todo);

// Distributes the run from `a` to `to` by its byte at `depth`. Keys that are done go home,
// to `home` (keys[run.first ..]); the parts still to order stay at `to`, mirrored when that
// is not home.
void split(const Key* a, Key* to, Key* home, Run run, std::uint8_t* flags, std::vector<Run>& todo);

// Orders a short run (at home) on its loaded bytes alone; texts that still tie and go on
// further become a run of their own, to be loaded further on.
void sortSmall(Key* a, const Run& run, std::uint8_t* flags, std::vector<Run>& todo);

} // namespace vlm::name_keys
