#pragma once

#include "cli/options.h"
#include "selection/engine.h"

#include <cstdio>
#include <memory>
#include <string>

namespace vlm::cli {

// What one run leaves for the two output streams, and its exit status.
struct RunOutput {
    std::string out;
    // A listing printed after `out` straight from its own text: as it is, or with every
    // line ended by LF in place of CR LF when `listingLf`.
    std::shared_ptr<const Listing> listing;
    bool listingLf = false;
    std::string err; // whole lines, LF-ended
    int status = 0;
    // What the run made (the table, the selections): a process about to end need not
    // give its memory back piece by piece.
    std::shared_ptr<const void> made;
};

// Exit statuses.
inline constexpr int exitOk = 0;
inline constexpr int exitFailure = 1; // FILE unusable, or --check found problems
inline constexpr int exitUsage = 2;

// Carries out the options: loads FILE as the window does and prints the listing, the
// table, the odds or the check. `drawInput` is read for "--draws -".
RunOutput runRoller(const Options& options, std::FILE* drawInput);

} // namespace vlm::cli
