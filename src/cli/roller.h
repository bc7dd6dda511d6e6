#pragma once

#include "cli/options.h"
#include "cli/run_output.h"

#include <cstdio>

namespace vlm::cli {

// Carries out the options: loads FILE as the window does and prints the listing, the
// table, the odds or the check. `drawInput` is read for "--draws -".
RunOutput runRoller(const Options& options, std::FILE* drawInput);

} // namespace vlm::cli
