#pragma once

#include "selection/engine.h"
#include "selection/item_odds.h"
#include "table/unit_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::cli {

// What every document of --json begins with: the file as named, and the load's
// messages ("Title: text", as standard error shows them).
struct JsonHead {
    std::string file;
    std::vector<std::string> messages;
};

// One line of a listing, told apart: the item's text as the table holds it, how many
// selections the line stands for (1 unless grouped), and the crits it shows, if it is a
// crit item.
struct ListingEntry {
    std::int32_t nameId = 0;
    std::int64_t count = 0;
    std::optional<std::int64_t> crits;
};

// The entries of a listing written by writeListing from `s` with `grouped`, line by line.
std::vector<ListingEntry> listingEntries(const Selections& s, const Listing& listing, bool grouped);

struct RollFacts {
    bool sorted = false;
    bool grouped = false;
    bool deck = false;
    std::optional<std::uint64_t> seed; // none when the draws were listed
};

// The documents, each ended by `lineEnd`.
std::string jsonListing(const JsonHead& head, const RollFacts& roll, const Selections& s,
                        const Listing& listing, std::string_view lineEnd);
std::string jsonTable(const JsonHead& head, const UnitTable& table, std::string_view lineEnd);
std::string jsonOdds(const JsonHead& head, const std::vector<ItemOdds>& odds, std::int32_t count,
                     std::string_view lineEnd);
// `problems` as --check prints them: "name:line: text" or "name: text", where every
// name is `path` or `folder` followed by a sub-file's name.
std::string jsonCheck(const JsonHead& head, const std::vector<std::string>& problems,
                      const std::string& folder, std::string_view lineEnd);
std::string jsonError(const JsonHead& head, std::string_view error, std::string_view lineEnd);

} // namespace vlm::cli
