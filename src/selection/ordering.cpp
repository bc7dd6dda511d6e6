#include "base/job.h"
#include "selection/engine.h"

#include <algorithm>
#include <vector>

namespace vlm {

void orderSelections(Selections& s, bool sorted, Job& job) {
    const std::int32_t n = std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount);
    const auto size = static_cast<std::size_t>(n) + 1;
    if (s.RolledItems.size() < size) {
        s.RolledItems.resize(size, 0);
    }
    s.ListedItems.assign(s.RolledItems.begin(), s.RolledItems.begin() + n + 1);
    if (!sorted || n < 2) {
        return;
    }

    // Ids follow the ordinal order of the texts and equal texts share an id, so a
    // counting sort by id is an ordinal sort of the selections. Key 0 holds the rows that
    // select nothing; they list nothing, so where they stand does not matter.
    const UnitTable& t = s.table ? *s.table : *UnitTable::empty();
    const std::int32_t rows = t.ItemCount();
    const std::int32_t* rolled = s.RolledItems.data();
    auto keyOf = [&t, rows](std::int32_t row) {
        return row >= 1 && row <= rows ? t.nameId(row) + 1 : 0;
    };
    std::vector<std::int32_t> next(static_cast<std::size_t>(t.nameCount()) + 2, 0);
    for (std::int32_t i = 1; i <= n; ++i) {
        ++next[static_cast<std::size_t>(keyOf(rolled[i])) + 1];
        if (job.yield()) {
            return; // the draw order stays, copied in full
        }
    }
    // next[k] becomes the first listing position of key k.
    next[0] = 1;
    for (std::size_t k = 1; k < next.size(); ++k) {
        next[k] += next[k - 1];
    }
    std::int32_t* listed = s.ListedItems.data();
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t row = rolled[i];
        listed[next[static_cast<std::size_t>(keyOf(row))]++] = row;
    }
}

} // namespace vlm
