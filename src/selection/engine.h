#pragma once

#include "selection/crit_dice.h"
#include "selection/roll_source.h"
#include "selection/selections.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

class Job;

// Called with each new whole percentage of a pass (never with the same one twice in a
// row, and not with the initial 0).
using PercentSink = std::function<void(int)>;

// The count a count text asks for: its leading number rounded halves to even; 0 without
// a number; negative counts give 0; above maxCount gives maxCount.
std::int32_t countFromText(std::string_view text);

// Starts a roll: RollCount = count, every draw reset to 0, then one draw per selection
// from `random` (re-seeded by the caller) until the job stops; later draws stay 0.
void rollDraws(Selections& s, std::int32_t count, RollSource random, Job& job);

// Maps every draw onto `table`, writing RolledItems and ListedItems; stops after storing
// the selection at which the job stops.
void mapDraws(Selections& s, std::shared_ptr<const UnitTable> table, Job& job,
              const PercentSink& percent);

// ListedItems = RolledItems, ordered by text (ordinal) when `sorted`. A stopped sort
// leaves the draw order.
void orderSelections(Selections& s, bool sorted, Job& job);

// The listing: its text (every line ended by CR LF) and where each line starts.
struct Listing {
    std::string text;
    // 32 bits are enough: a listing is never larger than maxListingBytes, far below 4 GB.
    std::vector<std::uint32_t> lineStarts;
    // The longest line (the first of the longest), found as the lines are written: a list
    // is as wide as that line, and a million lines need not be measured to know it. 0
    // when there are no lines.
    std::size_t widestLine = 0;

    std::size_t lineCount() const { return lineStarts.size(); }
    std::string_view line(std::size_t i) const;
};

// Writes the listing of ListedItems in order, one line per selection, or one line per run
// of equal selections when `grouped`; crit items get their dice thrown from `random`.
// A stopped pass keeps the lines written so far.
Listing writeListing(const Selections& s, bool grouped, RollSource random, Job& job,
                     const PercentSink& percent);

} // namespace vlm
