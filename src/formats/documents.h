#pragma once

#include "formats/list_problem.h"
#include "selection/engine.h"
#include "selection/item_odds.h"
#include "table/unit_table.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// What every document begins with: the list as named, and the load's messages
// ("Title: text", as the roller's standard error shows them).
struct DocumentHead {
    std::string file;
    std::vector<std::string> messages;
};

// A roll's listing: `listing` as writeListing wrote it from `selections`.
struct ListingDocument {
    const DocumentHead& head;
    const Selections& selections;
    std::shared_ptr<const Listing> listing;
    bool sorted = false;
    bool grouped = false;
    bool deck = false;
    std::optional<std::uint64_t> seed; // none when the draws were listed
};

// A loaded table. `shownLines` are its lines as the load showed them, every one ended by
// LF (a nested file's sub-files under their heading, the entries, the rule, the total).
struct TableDocument {
    const DocumentHead& head;
    const UnitTable& table;
    std::string_view shownLines;
};

// Every distinct item's chance, and its expected number among `count` selections.
struct OddsDocument {
    const DocumentHead& head;
    const std::vector<ItemOdds>& odds;
    std::int32_t count = 0;
};

// What a look through a list found, in the order it is told.
struct CheckDocument {
    const DocumentHead& head;
    const std::vector<ListProblem>& problems;
};

} // namespace vlm
