#include "base/job.h"
#include "selection/engine.h"
#include "selection/percent_progress.h"
#include "selection/random_source.h"

#include <algorithm>
#include <utility>

namespace vlm {

namespace {

std::int32_t clampedCount(std::int32_t count) {
    return std::clamp<std::int32_t>(count, 0, Selections::maxCount);
}

} // namespace

void rollDraws(Selections& s, std::int32_t count, RandomSource& random, Job& job) {
    count = clampedCount(count);
    s.RollCount = count;
    // Every entry ends up either drawn or 0, so zeroing only what was not drawn gives the
    // same values as clearing all first, without touching each entry twice.
    s.RollValue.resize(static_cast<std::size_t>(count) + 1);
    s.RollValue[0] = 0.0;
    std::int32_t drawn = 0;
    while (drawn < count) {
        s.RollValue[static_cast<std::size_t>(++drawn)] = random.next();
        if (job.yield()) {
            break;
        }
    }
    std::fill(s.RollValue.begin() + drawn + 1, s.RollValue.end(), 0.0);
}

void mapDraws(Selections& s, std::shared_ptr<const UnitTable> table, Job& job,
              const PercentSink& percent) {
    if (!table) {
        table = UnitTable::empty();
    }
    const std::int32_t n = clampedCount(s.RollCount);
    const auto size = static_cast<std::size_t>(n) + 1;
    if (s.RollValue.size() < size) {
        s.RollValue.resize(size, 0.0);
    }
    // Positions a stopped pass does not reach keep their older selection while it still
    // points into this table; rows of another table would mean nothing here.
    if (s.table != table) {
        s.RolledItems.assign(size, 0);
        s.ListedItems.assign(size, 0);
    } else {
        s.RolledItems.resize(size, 0);
        s.ListedItems.resize(size, 0);
    }
    s.table = table;

    const UnitTable& t = *table;
    const double* draws = s.RollValue.data();
    std::int32_t* rolled = s.RolledItems.data();
    std::int32_t* listed = s.ListedItems.data();
    PercentProgress progress(n, percent);
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t row = t.rowForDraw(draws[i]);
        rolled[i] = row;
        listed[i] = row;
        if (job.yield()) {
            break;
        }
        progress.at(i);
    }
}

} // namespace vlm
