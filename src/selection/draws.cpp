#include "base/job.h"
#include "base/memory_advice.h"
#include "base/parallel.h"
#include "selection/engine.h"
#include "selection/percent_progress.h"
#include "selection/random_source.h"
#include "selection/row_guide.h"
#include "selection/steps.h"

#include <algorithm>
#include <utility>

namespace vlm {

namespace {

std::int32_t clampedCount(std::int32_t count) {
    return std::clamp<std::int32_t>(count, 0, Selections::maxCount);
}

// Tables of up to this many rows have their selections counted per row as they are
// mapped: the counters stay in the cache, and the ordering then has only to add them up.
constexpr std::int32_t countedRows = RowGuide::mostRows;

// Fewer draws than this are made and mapped on the calling thread alone: starting the
// others would cost more than it saves (making them, the two take about as long here).
constexpr std::int32_t parallelFrom = 1 << 15;

// Maps draws from..to into rows, counting each row in `count` when given, a block at a
// time so that the rows are counted while they are still in the cache.
void mapRange(const UnitTable& t, const RowGuide& guide, const double* draws, std::int32_t* rows,
              std::int32_t from, std::int32_t to, std::int32_t* count) {
    if (guide.usable()) {
        const RowGuide::View look = guide.view();
        for (std::int32_t i = from; i <= to; ++i) {
            const std::int32_t row = look.row(draws[i]);
            rows[i] = row;
            // Four sets of counters, taken in turn: a row selected twice in a row would
            // otherwise make each count wait for the one before.
            ++count[4 * row + (i & 3)];
        }
        return;
    }
    constexpr std::int32_t block = 2048;
    for (std::int32_t b = from; b <= to; b += block) {
        const std::int32_t e = std::min(to, b + block - 1);
        t.rowsForDraws(draws + b, static_cast<std::size_t>(e - b) + 1, rows + b);
        if (count) {
            for (std::int32_t i = b; i <= e; ++i) {
                ++count[4 * rows[i] + (i & 3)];
            }
        }
    }
}

// rows[i] = the row of draws[i] for i in 1..n, by ranges on the shared workers; and the
// count of every row when `counts` is given (the same sums in any order).
void mapAll(const UnitTable& t, const double* draws, std::int32_t n, std::int32_t* rows,
            std::vector<std::int32_t>* counts) {
    const auto width = static_cast<std::int32_t>(
        n >= parallelFrom ? std::min<std::size_t>(WorkerPool::shared().width(), 64) : 1);
    // Two ranges per thread, so that a thread slowed by others on the machine does not
    // hold up the end.
    const std::int32_t ranges = width == 1 ? 1 : 2 * width;
    const auto rowsCounted = static_cast<std::size_t>(t.ItemCount()) + 1;
    // Each range's counters on cache lines of their own: threads sharing a line would
    // take it from one another at every count.
    const std::size_t perCount = (4 * rowsCounted + 31) / 16 * 16;
    // Only small tables are counted, and those are what the fine guide is for.
    const RowGuide guide = counts ? RowGuide(t) : RowGuide(*UnitTable::empty());
    std::vector<std::int32_t> local;
    if (counts) {
        local.assign(perCount * static_cast<std::size_t>(ranges), 0);
    }
    const auto range = [&](std::size_t k) {
        const auto r = static_cast<std::int32_t>(k);
        const std::int32_t from = 1 + static_cast<std::int32_t>(std::int64_t{n} * r / ranges);
        const std::int32_t to = static_cast<std::int32_t>(std::int64_t{n} * (r + 1) / ranges);
        if (from <= to) {
            mapRange(t, guide, draws, rows, from, to,
                     counts ? local.data() + k * perCount : nullptr);
        }
    };
    if (ranges == 1) {
        range(0);
    } else {
        WorkerPool::shared().run(static_cast<std::size_t>(ranges), range);
    }
    if (counts) {
        counts->assign(rowsCounted, 0);
        for (std::size_t k = 0; k < static_cast<std::size_t>(ranges); ++k) {
            const std::int32_t* more = local.data() + k * perCount;
            for (std::size_t r = 0; r < rowsCounted; ++r) {
                (*counts)[r] += more[4 * r] + more[4 * r + 1] + more[4 * r + 2] + more[4 * r + 3];
            }
        }
    }
}

// to = from, by ranges on the shared workers when it is large.
void copyAll(const std::vector<std::int32_t>& from, std::vector<std::int32_t>& to) {
    reserveOnLargePages(to, from.size());
    to.resize(from.size());
    const std::size_t ranges =
        from.size() >= static_cast<std::size_t>(parallelFrom) ? WorkerPool::shared().width() : 1;
    const auto part = [&](std::size_t r) {
        const std::size_t begin = from.size() * r / ranges;
        const std::size_t end = from.size() * (r + 1) / ranges;
        std::copy(from.begin() + static_cast<std::ptrdiff_t>(begin),
                  from.begin() + static_cast<std::ptrdiff_t>(end),
                  to.begin() + static_cast<std::ptrdiff_t>(begin));
    };
    WorkerPool::shared().run(ranges, part);
}

// draws[1..n] = the next n draws of `start`, by ranges on the shared workers, each range
// from its own copy of the generator moved on to the range's first draw: the same values
// as one generator drawing them in turn.
void drawAll(const Rng64& start, double* draws, std::int32_t n, std::size_t width) {
    // Two ranges per thread, so that a thread slowed by others on the machine does not
    // hold up the end.
    const auto ranges = static_cast<std::int32_t>(2 * width);
    WorkerPool::shared().run(static_cast<std::size_t>(ranges), [&](std::size_t k) {
        const auto r = static_cast<std::int32_t>(k);
        const std::int32_t from = 1 + static_cast<std::int32_t>(std::int64_t{n} * r / ranges);
        const std::int32_t to = static_cast<std::int32_t>(std::int64_t{n} * (r + 1) / ranges);
        Rng64 random = start;
        random.advance(static_cast<std::uint64_t>(from - 1));
        for (std::int32_t i = from; i <= to; ++i) {
            draws[i] = random.next();
        }
    });
}

} // namespace

void rollDraws(Selections& s, std::int32_t count, RandomSource& random, Job& job) {
    count = clampedCount(count);
    s.RollCount = count;
    // Every entry ends up either drawn or 0, so zeroing only what was not drawn gives the
    // same values as clearing all first, without touching each entry twice.
    reserveOnLargePages(s.RollValue, static_cast<std::size_t>(count) + 1);
    s.RollValue.resize(static_cast<std::size_t>(count) + 1);
    s.RollValue[0] = 0.0;
    double* draws = s.RollValue.data();
    // The program's own generator is called directly, so that its steps are inlined; any
    // other source gives the same draws through the interface.
    auto* const own = dynamic_cast<Rng64*>(&random);
    const PercentSink none;
    PercentProgress noProgress(count, none);
    const std::size_t width =
        count >= parallelFrom ? std::min<std::size_t>(WorkerPool::shared().width(), 64) : 1;
    if (own && width > 1) {
        // Every draw is made first, on several threads, then the pass yields per draw as
        // it always has; a stop keeps the draws it reached and leaves the generator where
        // drawing only those would have, for the crit dice that follow.
        const Rng64 start = *own;
        drawAll(start, draws, count, width);
        const StepsResult done =
            runSteps(job, noProgress, 1, count, [](std::int32_t, std::int32_t, bool) {});
        const std::int32_t drawn = done.stop != 0 ? done.stop : count;
        *own = start;
        own->advance(static_cast<std::uint64_t>(drawn));
        std::fill(s.RollValue.begin() + drawn + 1, s.RollValue.end(), 0.0);
        return;
    }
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
        reserveOnLargePages(s.RollValue, size);
        s.RollValue.resize(size, 0.0);
    }
    const bool sameTable = s.table == table;
    s.table = table;
    s.nameCounts.clear(); // the listing order is the draw order again
    s.rowCounts.clear();

    // Every draw is mapped first, on several threads when there are many, then the pass
    // yields and reports per selection as it always has, and only what it reached is
    // kept, so a stop leaves exactly what a mapping one selection at a time would have.
    // The new rows are put in the listing order's room when a stop need not keep that
    // order (another table) or can make it again from RolledItems; otherwise in room of
    // their own, for the time of the pass.
    const UnitTable& t = *table;
    ListedOrder& listed = s.ListedItems;
    const bool counted = t.ItemCount() <= countedRows;
    // An order by text still pending is made again too on a small table, where that is
    // quick; on a large one a stop leaves it pending (see below).
    const bool pendingBefore = listed.pending();
    const bool remade = !sameTable || listed.isDrawOrder() || (pendingBefore && counted);
    const std::size_t listedBefore = listed.size();
    std::vector<std::int32_t> room; // only when the listing order cannot be made again
    std::vector<std::int32_t>& ahead = remade ? listed.stored() : room;
    reserveOnLargePages(ahead, size);
    ahead.resize(size);
    ahead[0] = 0;
    std::vector<std::int32_t> counts;
    mapAll(t, s.RollValue.data(), n, ahead.data(), counted ? &counts : nullptr);

    PercentProgress progress(n, percent);
    const StepsResult done = runSteps(job, progress, 1, n, [](std::int32_t, std::int32_t, bool) {});
    if (done.stop == 0) {
        if (remade) {
            copyAll(ahead, s.RolledItems);
        } else {
            s.RolledItems.swap(room);
            copyAll(s.RolledItems, listed.stored());
        }
        listed.markDrawOrder();
        s.rowCounts = std::move(counts);
        return;
    }
    // Selections up to the stopping one (included) are new; the rest keep their older
    // selection while it still points into this table, and select nothing otherwise.
    const auto kept = static_cast<std::size_t>(done.stop) + 1;
    std::vector<std::int32_t>& rolled = s.RolledItems;
    std::vector<std::int32_t>& rows = listed.stored();
    if (!sameTable) {
        // The new rows are in the listing order's room (see `remade`).
        rolled.assign(size, 0);
        std::fill(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end(), 0);
        std::copy(rows.begin() + 1, rows.begin() + static_cast<std::ptrdiff_t>(kept),
                  rolled.begin() + 1);
        listed.markChanged();
        return;
    }
    rolled.resize(size, 0);
    if (remade) {
        // The older order beyond the stop, made again from the older draws.
        ListedOrder older;
        older.stored().assign(rolled.begin(), rolled.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                   listedBefore, rolled.size())));
        if (pendingBefore) {
            older.orderLater(table);
        }
        for (std::size_t i = kept; i < size; ++i) {
            rows[i] = i < older.size() ? older[i] : 0;
        }
        std::copy(rows.begin() + 1, rows.begin() + static_cast<std::ptrdiff_t>(kept),
                  rolled.begin() + 1);
    } else if (listed.pending()) {
        // The older order by text is put in place when something reads it, the new rows
        // then laid over its first positions: ordering a million rows here would keep
        // Cancel waiting.
        std::copy(room.begin() + 1, room.begin() + static_cast<std::ptrdiff_t>(kept),
                  rolled.begin() + 1);
        room.resize(kept);
        listed.overlayLater(std::move(room), size);
        return;
    } else {
        rows.resize(size, 0);
        std::copy(room.begin() + 1, room.begin() + static_cast<std::ptrdiff_t>(kept),
                  rolled.begin() + 1);
        std::copy(room.begin() + 1, room.begin() + static_cast<std::ptrdiff_t>(kept),
                  rows.begin() + 1);
    }
    listed.markChanged();
}

} // namespace vlm
