#pragma once

#include "selection/engine.h"
#include "selection/percent_progress.h"
#include "selection/random_source.h"

namespace vlm {

// Long listings from the program's own generator, written by ranges on the worker pool:
// the twins of the listing rule's writers (selection/listing.cpp), with the same lines,
// the same yields and reports, and the generator left where they leave it, also when the
// job stops part way. The ranges are measured first, the generator's state at the start
// of each range's dice is found by stepping over the dice of the ranges before, and each
// range, throwing its own dice from there, is written into place. Each is false, with
// nothing done, when the listing is too short to be worth it.

// One line per selection, the names from the counts of an ordering by text when `byName`,
// from the listing order otherwise.
bool writePlainAhead(const Selections& s, bool byName, Listing& listing, Rng64& random, Job& job,
                     PercentProgress& progress);

// One line per name, from the counts of an ordering by text.
bool writeGroupedByNameAhead(const Selections& s, Listing& listing, Rng64& random, Job& job,
                             PercentProgress& progress);

} // namespace vlm
