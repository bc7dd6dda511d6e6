#pragma once

#include "selection/engine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace vlm {

// One line of a listing, told apart: the item's text as the table holds it, how many
// selections the line stands for (1 unless grouped), and the crits it shows, if it is a
// crit item.
struct ListingEntry {
    std::string_view name;
    std::int64_t count = 0;
    std::optional<std::int64_t> crits;
};

// Calls `each` with the entry of every line of `listing`, in order: the listing that
// writeListing wrote from `s` with `grouped` (of a stopped pass, the lines it wrote). The
// names point into the selections' table.
void forEachListingEntry(const Selections& s, const Listing& listing, bool grouped,
                         const std::function<void(const ListingEntry&)>& each);

} // namespace vlm
