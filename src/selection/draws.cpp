#include "base/job.h"
#include "base/memory_advice.h"
#include "base/parallel.h"
#include "selection/engine.h"
#include "selection/percent_progress.h"
#include "selection/random_source.h"
#include "selection/row_guide.h"
#include "selection/steps.h"
#include "table/table_ahead.h"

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

// The draws of a long roll are drawn and mapped by ranges of about this many, each a few
// hundred kilobytes of draws and rows.
constexpr std::size_t drawGrain = std::size_t{1} << 16;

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
    const TableAhead ahead(t);
    constexpr std::int32_t block = 2048;
    for (std::int32_t b = from; b <= to; b += block) {
        const std::int32_t e = std::min(to, b + block - 1);
        ahead.rowsForDraws(draws + b, static_cast<std::size_t>(e - b) + 1, rows + b);
        if (count) {
            for (std::int32_t i = b; i <= e; ++i) {
                ++count[4 * rows[i] + (i & 3)];
            }
        }
    }
}

// rows[i] = the row of draws[i] for i in 1..n, by ranges on the worker pool; and the count
// of every row when `counts` is given (the same sums in any order).
void mapAll(const UnitTable& t, const double* draws, std::int32_t n, std::int32_t* rows,
            std::vector<std::int32_t>* counts) {
    const Ranges ranges(static_cast<std::size_t>(n), drawGrain);
    const auto rowsCounted = static_cast<std::size_t>(t.ItemCount()) + 1;
    // Each range's counters on cache lines of their own: threads sharing a line would
    // take it from one another at every count.
    const std::size_t perCount = (4 * rowsCounted + 31) / 16 * 16;
    // Only small tables are counted, and those are what the fine guide is for.
    const RowGuide guide = counts ? RowGuide(t) : RowGuide(*UnitTable::empty());
    std::vector<std::int32_t> local;
    if (counts) {
        local.assign(perCount * ranges.size(), 0);
    }
    forEachRange(ranges, [&](Range r) {
        if (r.begin < r.end) {
            mapRange(t, guide, draws, rows, static_cast<std::int32_t>(r.begin) + 1,
                     static_cast<std::int32_t>(r.end),
                     counts ? local.data() + r.index * perCount : nullptr);
        }
    });
    if (counts) {
        counts->assign(rowsCounted, 0);
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            const std::int32_t* more = local.data() + k * perCount;
            for (std::size_t r = 0; r < rowsCounted; ++r) {
                (*counts)[r] += more[4 * r] + more[4 * r + 1] + more[4 * r + 2] + more[4 * r + 3];
            }
        }
    }
}

// to = from, by ranges on the worker pool when it is large.
void copyAll(const std::vector<std::int32_t>& from, std::vector<std::int32_t>& to) {
    reserveOnLargePages(to, from.size());
    to.resize(from.size());
    forEachRange(from.size(), drawGrain, [&](Range r) {
        std::copy(from.begin() + static_cast<std::ptrdiff_t>(r.begin),
                  from.begin() + static_cast<std::ptrdiff_t>(r.end),
                  to.begin() + static_cast<std::ptrdiff_t>(r.begin));
    });
}

// Draws 1 to count from `random` one after another, with the pass's yields; returns how
// many were drawn (up to the one at which the job stopped). Source is the program's own
// generator (its steps inlined) or any RandomSource.
template <typename Source>
std::int32_t drawInTurn(double* draws, std::int32_t count, Source& random, Job& job) {
    const PercentSink none;
    PercentProgress noProgress(count, none);
    const StepsResult done =
        runSteps(job, noProgress, 1, count, [&](std::int32_t from, std::int32_t to, bool) {
            for (std::int32_t i = from; i <= to; ++i) {
                draws[i] = random.next();
            }
        });
    return done.stop != 0 ? done.stop : count;
}

// The same from the program's own generator, by ranges on the worker pool when the roll is
// long: every draw is made first, each range from its own copy of the generator moved on
// to the range's first draw (the same values as one generator drawing them in turn), then
// the pass yields per draw as it always has. A stop keeps the draws it reached and leaves
// the generator where drawing only those would have, for the crit dice that follow.
std::int32_t drawOwn(double* draws, std::int32_t count, Rng64& own, Job& job) {
    const Ranges ranges(static_cast<std::size_t>(count), drawGrain);
    if (ranges.size() == 1) {
        return drawInTurn(draws, count, own, job);
    }
    const Rng64 start = own;
    forEachRange(ranges, [&](Range r) {
        Rng64 random = start;
        random.advance(r.begin);
        for (std::size_t i = r.begin + 1; i <= r.end; ++i) {
            draws[i] = random.next();
        }
    });
    const PercentSink none;
    PercentProgress noProgress(count, none);
    const StepsResult done =
        runSteps(job, noProgress, 1, count, [](std::int32_t, std::int32_t, bool) {});
    const std::int32_t drawn = done.stop != 0 ? done.stop : count;
    own = start;
    own.advance(static_cast<std::uint64_t>(drawn));
    return drawn;
}

} // namespace

void rollDraws(Selections& s, std::int32_t count, RollSource random, Job& job) {
    count = clampedCount(count);
    s.RollCount = count;
    // Every entry ends up either drawn or 0, so zeroing only what was not drawn gives the
    // same values as clearing all first, without touching each entry twice.
    reserveOnLargePages(s.RollValue, static_cast<std::size_t>(count) + 1);
    s.RollValue.resize(static_cast<std::size_t>(count) + 1);
    s.RollValue[0] = 0.0;
    double* draws = s.RollValue.data();
    const std::int32_t drawn = random.own() != nullptr
                                   ? drawOwn(draws, count, *random.own(), job)
                                   : drawInTurn(draws, count, random.any(), job);
    std::fill(s.RollValue.begin() + drawn + 1, s.RollValue.end(), 0.0);
}

namespace {

// One mapping of the draws onto a table. Every draw is mapped first, on several threads
// when there are many, then the pass yields and reports per selection as it always has,
// and only what it reached is kept, so a stop leaves exactly what a mapping one selection
// at a time would have. The new rows are put in the listing order's room when a stop need
// not keep that order (another table) or can make it again from RolledItems; otherwise in
// room of their own, for the time of the pass.
class Mapping {
public:
    Mapping(Selections& s, std::shared_ptr<const UnitTable> table)
        : s_(s), table_(std::move(table)), n_(clampedCount(s.RollCount)),
          size_(static_cast<std::size_t>(n_) + 1), sameTable_(s.table == table_),
          counted_(table_->ItemCount() <= countedRows), pendingBefore_(s.ListedItems.pending()),
          // An order by text still pending is made again too on a small table, where that
          // is quick; on a large one a stop leaves it pending (see keepUpTo).
          remade_(!sameTable_ || s.ListedItems.isDrawOrder() || (pendingBefore_ && counted_)),
          listedBefore_(s.ListedItems.size()) {}

    std::int32_t count() const { return n_; }

    // Every draw mapped, ahead of the pass.
    void mapAhead() {
        if (s_.RollValue.size() < size_) {
            reserveOnLargePages(s_.RollValue, size_);
            s_.RollValue.resize(size_, 0.0);
        }
        s_.table = table_;
        s_.nameCounts.clear(); // the listing order is the draw order again
        s_.rowCounts.clear();
        std::vector<std::int32_t>& ahead = this->ahead();
        reserveOnLargePages(ahead, size_);
        ahead.resize(size_);
        ahead[0] = 0;
        mapAll(*table_, s_.RollValue.data(), n_, ahead.data(), counted_ ? &counts_ : nullptr);
    }

    // The pass went through: every selection is new.
    void keepAll() {
        ListedOrder& listed = s_.ListedItems;
        if (remade_) {
            copyAll(listed.stored(), s_.RolledItems);
        } else {
            s_.RolledItems.swap(room_);
            copyAll(s_.RolledItems, listed.stored());
        }
        listed.markDrawOrder();
        s_.rowCounts = std::move(counts_);
    }

    // Selections up to the stopping one (included) are new; the rest keep their older
    // selection while it still points into this table, and select nothing otherwise.
    void keepUpTo(std::int32_t stop) {
        const auto kept = static_cast<std::size_t>(stop) + 1;
        if (!sameTable_) {
            keepOnAnotherTable(kept);
        } else if (remade_) {
            keepWithOlderOrderRemade(kept);
        } else if (s_.ListedItems.pending()) {
            keepOverPendingOrder(kept);
        } else {
            keepOverOrder(kept);
        }
    }

private:
    // Where the new rows are mapped to.
    std::vector<std::int32_t>& ahead() { return remade_ ? s_.ListedItems.stored() : room_; }
    std::ptrdiff_t at(std::size_t i) const { return static_cast<std::ptrdiff_t>(i); }

    // The new rows are in the listing order's room (see remade_).
    void keepOnAnotherTable(std::size_t kept) {
        std::vector<std::int32_t>& rows = s_.ListedItems.stored();
        s_.RolledItems.assign(size_, 0);
        std::fill(rows.begin() + at(kept), rows.end(), 0);
        std::copy(rows.begin() + 1, rows.begin() + at(kept), s_.RolledItems.begin() + 1);
        s_.ListedItems.markChanged();
    }

    // The older order beyond the stop, made again from the older draws.
    void keepWithOlderOrderRemade(std::size_t kept) {
        std::vector<std::int32_t>& rolled = s_.RolledItems;
        std::vector<std::int32_t>& rows = s_.ListedItems.stored();
        rolled.resize(size_, 0);
        ListedOrder older;
        older.stored().assign(rolled.begin(),
                              rolled.begin() + at(std::min(listedBefore_, rolled.size())));
        if (pendingBefore_) {
            older.orderLater(table_);
        }
        for (std::size_t i = kept; i < size_; ++i) {
            rows[i] = i < older.size() ? older[i] : 0;
        }
        std::copy(rows.begin() + 1, rows.begin() + at(kept), rolled.begin() + 1);
        s_.ListedItems.markChanged();
    }

    // The older order by text is put in place when something reads it, the new rows then
    // laid over its first positions: ordering a million rows here would keep Cancel
    // waiting.
    void keepOverPendingOrder(std::size_t kept) {
        s_.RolledItems.resize(size_, 0);
        std::copy(room_.begin() + 1, room_.begin() + at(kept), s_.RolledItems.begin() + 1);
        room_.resize(kept);
        s_.ListedItems.overlayLater(std::move(room_), size_);
    }

    void keepOverOrder(std::size_t kept) {
        std::vector<std::int32_t>& rows = s_.ListedItems.stored();
        s_.RolledItems.resize(size_, 0);
        rows.resize(size_, 0);
        std::copy(room_.begin() + 1, room_.begin() + at(kept), s_.RolledItems.begin() + 1);
        std::copy(room_.begin() + 1, room_.begin() + at(kept), rows.begin() + 1);
        s_.ListedItems.markChanged();
    }

    Selections& s_;
    std::shared_ptr<const UnitTable> table_;
    std::int32_t n_;
    std::size_t size_;
    bool sameTable_;
    bool counted_;
    bool pendingBefore_;
    bool remade_;
    std::size_t listedBefore_;
    std::vector<std::int32_t> room_; // only when the listing order cannot be made again
    std::vector<std::int32_t> counts_;
};

} // namespace

void mapDraws(Selections& s, std::shared_ptr<const UnitTable> table, Job& job,
              const PercentSink& percent) {
    Mapping mapping(s, table ? std::move(table) : UnitTable::empty());
    mapping.mapAhead();
    PercentProgress progress(mapping.count(), percent);
    const StepsResult done =
        runSteps(job, progress, 1, mapping.count(), [](std::int32_t, std::int32_t, bool) {});
    if (done.stop == 0) {
        mapping.keepAll();
    } else {
        mapping.keepUpTo(done.stop);
    }
}

} // namespace vlm
