#include "selection/listing_size.h"

namespace vlm {

std::uint64_t listingSizeBound(const Selections& s, bool grouped) {
    if (!s.table) {
        return 0;
    }
    // Digits of a count, " x ", a crit count and " crits)", CR LF: never more than this.
    constexpr std::uint64_t lineExtra = 48;
    const UnitTable& table = *s.table;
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
