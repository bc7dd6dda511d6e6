#include "base/job.h"
#include "selection/engine.h"
#include "selection/percent_progress.h"
#include "selection/random_source.h"
#include "selection/steps.h"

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
    double* draws = s.RollValue.data();
    // The program's own generator is called directly, so that its steps are inlined; any
    // other source gives the same draws through the interface.
    auto* const own = dynamic_cast<Rng64*>(&random);
    const PercentSink none;
    PercentProgress noProgress(count, none);
    const StepsResult done =
        runSteps(job, noProgress, 1, count, [&](std::int32_t from, std::int32_t to, bool) {
            if (own) {
                for (std::int32_t i = from; i <= to; ++i) {
                    draws[i] = own->next();
                }
            } else {
                for (std::int32_t i = from; i <= to; ++i) {
                    draws[i] = random.next();
                }
            }
        });
    const std::int32_t drawn = done.stop != 0 ? done.stop : count;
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
    s.nameCounts.clear(); // the listing order is the draw order again

    const UnitTable& t = *table;
    const double* draws = s.RollValue.data();
    std::int32_t* rolled = s.RolledItems.data();
    std::int32_t* listed = s.ListedItems.data();
    PercentProgress progress(n, percent);
    runSteps(job, progress, 1, n, [&](std::int32_t from, std::int32_t to, bool) {
        const auto stretch = static_cast<std::size_t>(to - from) + 1;
        t.rowsForDraws(draws + from, stretch, rolled + from);
        std::copy(rolled + from, rolled + to + 1, listed + from);
    });
}

} // namespace vlm
