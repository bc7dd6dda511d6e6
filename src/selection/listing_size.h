#pragma once

#include "selection/selections.h"

#include <cstdint>

namespace vlm {

// The largest listing that is written: a huge item name selected many times would need
// more memory than any machine has.
inline constexpr std::uint64_t maxListingBytes = std::uint64_t{1} << 30;

// An upper bound of the size in bytes of the listing writeListing would make from the
// same selections (each line's text plus room for counts, crits and the line end). It is
// found from the table alone when that already shows the listing within maxListingBytes,
// and by a pass over the selections otherwise, so the bound decides as the pass would.
std::uint64_t listingSizeBound(const Selections& s, bool grouped);

} // namespace vlm
