#include "formats/listing_entries.h"

#include <algorithm>
#include <charconv>

namespace vlm {

namespace {

// The crits a crit line shows: the digits just before its closing " crits)". The dice are
// thrown as the listing is written, so its line is where they are told.
std::int64_t critsOfLine(std::string_view line) {
    constexpr std::string_view tail = " crits)";
    std::size_t start = line.size() - tail.size();
    while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') {
        --start;
    }
    std::int64_t crits = 0;
    std::from_chars(line.data() + start, line.data() + line.size() - tail.size(), crits);
    return crits;
}

} // namespace

void forEachListingEntry(const Selections& s, const Listing& listing, bool grouped,
                         const std::function<void(const ListingEntry&)>& each) {
    // The walk of the listing pass: selections in listing order, those of no row left
    // out, neighbours of one name merged when grouped.
    const UnitTable& t = s.table ? *s.table : *UnitTable::empty();
    const std::int64_t stored =
        std::min<std::int64_t>(s.RollCount, static_cast<std::int64_t>(s.ListedItems.size()) - 1);
    std::size_t line = 0;
    std::int32_t open = -1; // the name id of the entry not yet told
    std::int64_t count = 0;
    const auto tell = [&] {
        if (open < 0 || line == listing.lineCount()) {
            return; // a stopped pass writes fewer lines than the selections make
        }
        ListingEntry entry{t.nameText(open), count, std::nullopt};
        if (t.nameIsCrit(open)) {
            entry.crits = critsOfLine(listing.line(line));
        }
        ++line;
        each(entry);
    };
    for (std::int64_t i = 1; i <= stored; ++i) {
        const std::int32_t row = s.ListedItems[static_cast<std::size_t>(i)];
        if (row < 1 || row > t.ItemCount()) {
            continue;
        }
        const std::int32_t id = t.nameId(row);
        if (grouped && id == open) {
            ++count;
            continue;
        }
        tell();
        open = id;
        count = 1;
    }
    tell();
}

} // namespace vlm
