#include "selection/listing_size.h"

#include <algorithm>

namespace vlm {

std::uint64_t listingSizeBound(const Selections& s, bool grouped) {
    if (!s.table) {
        return 0;
    }
    // Digits of a count, " x ", a crit count and " crits)", CR LF: never more than this.
    constexpr std::uint64_t lineExtra = 48;
    const UnitTable& table = *s.table;
    // A bound from the table alone settles nearly every case without a pass over the
    // selections: a grouped listing of a complete ordering by text has at most one line
    // per name, whose texts together are at most all of the table's text; any other has
    // at most one line per selection, none longer than the longest name.
    const auto count = static_cast<std::uint64_t>(std::max<std::int32_t>(s.RollCount, 0));
    const std::uint64_t quick =
        grouped && !s.nameCounts.empty()
            ? table.textBytes() +
                  std::min<std::uint64_t>(count, static_cast<std::uint64_t>(table.nameCount())) *
                      lineExtra
            : count * (table.longestName() + lineExtra);
    if (quick <= maxListingBytes) {
        return quick;
    }
    std::uint64_t bytes = 0;
    std::int32_t previousId = -1;
    for (std::int32_t i = 1; i <= s.RollCount; ++i) {
        const std::int32_t row = s.ListedItems[i];
        if (row == 0) {
            continue;
        }
        const std::int32_t id = table.nameId(row);
        if (grouped && id == previousId) {
            continue; // a member of the line above
        }
        previousId = id;
        bytes += table.ItemName(row).size() + lineExtra;
    }
    return bytes;
}

} // namespace vlm
