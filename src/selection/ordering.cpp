#include "base/job.h"
#include "base/memory_advice.h"
#include "base/parallel.h"
#include "base/portable_bits.h"
#include "selection/engine.h"
#include "selection/steps.h"
#include "table/table_ahead.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace vlm {

namespace {

// Below this many keys the counters share a few cache lines and selections of the same
// name follow one another closely; each increment would wait for the one before it to
// the same counter, so the selections are counted in four interleaved sets of counters.
constexpr std::size_t fewKeys = 1024;

// A table this large does not stay in the cache: the ids of selections further on are
// asked for ahead of use.
constexpr std::int32_t largeTable = 1 << 16;

// Counts the keys of selections from..to. Plain pointers and values,
// so that the loop keeps everything in registers.
void countKeys(const UnitTable& t, const std::int32_t* rolled, std::int32_t from, std::int32_t to,
               std::int32_t n, std::int32_t* count, bool few) {
    const std::int32_t rows = t.ItemCount();
    const bool ahead = rows >= largeTable;
    const TableAhead look(t);
    for (std::int32_t i = from; i <= to; ++i) {
        if (ahead && i + 16 <= n) {
            const std::int32_t later = rolled[i + 16];
            if (later >= 1 && later <= rows) {
                look.nameId(later);
            }
        }
        const std::int32_t row = rolled[i];
        const std::int32_t key = row >= 1 && row <= rows ? t.nameId(row) + 1 : 0;
        ++count[few ? 4 * static_cast<std::size_t>(key) + static_cast<std::size_t>(i & 3)
                    : static_cast<std::size_t>(key)];
    }
}

// Selections are counted by ranges of about this many.
constexpr std::size_t countGrain = std::size_t{1} << 16;

// Up to this many names, each thread counts its selections into counters of its own,
// which stay in its cache (a few hundred kilobytes at most), and the counters are added
// up after; with one shared set, a few thousand names selected over and over would have
// the threads take the same cache lines from one another at every count.
constexpr std::size_t apartKeys = std::size_t{1} << 17;

void countKeysApart(const UnitTable& t, const std::int32_t* rolled, std::int32_t n,
                    std::int32_t* count, std::size_t keys) {
    // A range per thread, each with counters of its own on cache lines of their own.
    const Ranges ranges(static_cast<std::size_t>(n));
    const std::size_t stride = (keys + 15) / 16 * 16;
    // Left unset, as each range clears its own (make_unique_for_overwrite is missing from
    // some standard libraries this core is built with).
    const std::unique_ptr<std::int32_t[]> local(new std::int32_t[stride * ranges.size()]);
    forEachRange(ranges, [&](Range r) {
        std::int32_t* const mine = local.get() + r.index * stride;
        std::fill(mine, mine + keys, 0);
        countKeys(t, rolled, static_cast<std::int32_t>(r.begin) + 1,
                  static_cast<std::int32_t>(r.end), n, mine, false);
    });
    forEachRange(keys, Ranges::anyGrain, [&](Range part) {
        for (std::size_t k = part.begin; k < part.end; ++k) {
            std::int32_t sum = 0;
            for (std::size_t r = 0; r < ranges.size(); ++r) {
                sum += local[r * stride + k];
            }
            count[k] = sum;
        }
    });
}

// Many selections over many names: counted by ranges on the shared workers into the
// one set of counters. Each thread holds back the counts of the names it met last, so
// that a name selected over and over is added up there instead of being fought over.
void countKeysShared(const UnitTable& t, const std::int32_t* rolled, std::int32_t n,
                     std::int32_t* count) {
    const std::int32_t rows = t.ItemCount();
    const TableAhead look(t);
    forEachRange(static_cast<std::size_t>(n), countGrain, [&](Range r) {
        const auto from = static_cast<std::int32_t>(r.begin) + 1;
        const auto to = static_cast<std::int32_t>(r.end);
        constexpr std::size_t slots = 64;
        std::array<std::int32_t, slots> key;
        std::array<std::int32_t, slots> held{};
        key.fill(-1);
        const auto add = [count](std::int32_t k, std::int32_t more) { addRelaxed(count[k], more); };
        // Three steps apart: the id of a selection is asked for, then (once it has come)
        // its counter, then the selection is counted. A locked add waits for its line, so
        // the counter must be there by then.
        constexpr std::int32_t step = 16;
        const auto keyOf = [&](std::int32_t i) {
            const std::int32_t row = rolled[i];
            return row >= 1 && row <= rows ? t.nameId(row) + 1 : 0;
        };
        std::array<std::int32_t, step> ring{};
        for (std::int32_t i = from; i <= to; ++i) {
            if (i + 2 * step <= to) {
                const std::int32_t later = rolled[i + 2 * step];
                if (later >= 1 && later <= rows) {
                    look.nameId(later);
                }
            }
            // The ring holds the keys of the next `step` selections; this one's place
            // takes the key of the one `step` further on.
            std::int32_t& place = ring[static_cast<std::size_t>(i) % step];
            const std::int32_t k = i < from + step ? keyOf(i) : place;
            if (i + step <= to) {
                place = keyOf(i + step);
                prefetch(count + place);
            }
            const std::size_t slot = static_cast<std::size_t>(k) % slots;
            if (key[slot] == k) {
                ++held[slot];
                continue;
            }
            if (held[slot] != 0) {
                add(key[slot], held[slot]);
            }
            key[slot] = k;
            held[slot] = 1;
        }
        for (std::size_t slot = 0; slot < slots; ++slot) {
            if (held[slot] != 0) {
                add(key[slot], held[slot]);
            }
        }
    });
}

// How many selections hold each name, at [id + 1], and how many select nothing, at [0],
// into `counts` (the room of the counts of the last ordering, reused: two sets at once
// would cost the megabytes of one more for a large table). From the counts of the rows
// a mapping left, when it left them; else by the way that suits the number of names.
void countNames(const Selections& s, std::int32_t n, const UnitTable& t,
                std::vector<std::int32_t>& counts) {
    const auto keys = static_cast<std::size_t>(t.nameCount()) + 1;
    reserveOnLargePages(counts, keys);
    if (s.rowCounts.size() == static_cast<std::size_t>(t.ItemCount()) + 1) {
        counts.assign(keys, 0);
        counts[0] = s.rowCounts[0];
        for (std::int32_t r = 1; r <= t.ItemCount(); ++r) {
            counts[static_cast<std::size_t>(t.nameId(r)) + 1] += s.rowCounts[r];
        }
    } else if (keys > fewKeys && Ranges(static_cast<std::size_t>(n)).size() > 1) {
        if (keys <= apartKeys) {
            counts.resize(keys);
            countKeysApart(t, s.RolledItems.data(), n, counts.data(), keys);
        } else {
            counts.assign(keys, 0);
            countKeysShared(t, s.RolledItems.data(), n, counts.data());
        }
    } else {
        const bool few = keys <= fewKeys;
        counts.assign(few ? 4 * keys : keys, 0);
        countKeys(t, s.RolledItems.data(), 1, n, n, counts.data(), few);
        if (few) {
            for (std::size_t k = 0; k < keys; ++k) {
                counts[k] =
                    counts[4 * k] + counts[4 * k + 1] + counts[4 * k + 2] + counts[4 * k + 3];
            }
            counts.resize(keys);
        }
    }
}

} // namespace

void orderSelections(Selections& s, bool sorted, Job& job) {
    const std::int32_t n = std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount);
    const auto size = static_cast<std::size_t>(n) + 1;
    if (s.RolledItems.size() < size) {
        s.RolledItems.resize(size, 0);
        s.rowCounts.clear();
    }
    s.nameCounts.clear();
    const auto drawOrder = [&s, size] {
        if (!s.ListedItems.isDrawOrder() || s.ListedItems.size() != size) {
            s.ListedItems.assign(s.RolledItems.begin(),
                                 s.RolledItems.begin() + static_cast<std::ptrdiff_t>(size));
            s.ListedItems.markDrawOrder();
        }
    };
    if (!sorted || n < 2) {
        drawOrder();
        return;
    }
    // Ids follow the ordinal order of the texts and equal texts share an id, so the
    // count of each id is all a listing in text order needs; the selections themselves
    // are put in that order only once something reads them (see ListedOrder). Key 0
    // holds the rows that select nothing. The counts are taken first: they change
    // nothing a stopped pass would keep.
    const std::shared_ptr<const UnitTable> table = s.table ? s.table : UnitTable::empty();
    std::vector<std::int32_t> counts = std::move(s.nameCounts);
    s.nameCounts.clear();
    countNames(s, n, *table, counts);
    const PercentSink none;
    PercentProgress noProgress(n, none);
    const auto nothing = [](std::int32_t, std::int32_t, bool) {};
    if (runSteps(job, noProgress, 1, n, nothing).stop != 0) {
        drawOrder(); // a stopped sort leaves the draw order
        return;
    }
    drawOrder();
    s.ListedItems.orderLater(table);
    s.nameCounts = std::move(counts);
}

} // namespace vlm
