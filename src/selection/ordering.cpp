#include "base/job.h"
#include "selection/engine.h"
#include "selection/steps.h"

#include <algorithm>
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

// Counts the keys of selections from..to and notes each one. Plain pointers and values,
// so that the loop keeps everything in registers.
void countKeys(const UnitTable& t, const std::int32_t* rolled, std::int32_t from, std::int32_t to,
               std::int32_t n, std::int32_t* keyOf, std::int32_t* count, bool few) {
    const std::int32_t rows = t.ItemCount();
    const bool ahead = rows >= largeTable;
    for (std::int32_t i = from; i <= to; ++i) {
        if (ahead && i + 16 <= n) {
            const std::int32_t later = rolled[i + 16];
            if (later >= 1 && later <= rows) {
                t.prefetchNameId(later);
            }
        }
        const std::int32_t row = rolled[i];
        const std::int32_t key = row >= 1 && row <= rows ? t.nameId(row) + 1 : 0;
        keyOf[i] = key;
        ++count[few ? 4 * static_cast<std::size_t>(key) + static_cast<std::size_t>(i & 3)
                    : static_cast<std::size_t>(key)];
    }
}

void placeByKey(const std::int32_t* rolled, const std::int32_t* keyOf, std::int32_t n,
                std::int32_t* next, std::int32_t* listed) {
    for (std::int32_t i = 1; i <= n; ++i) {
        listed[next[keyOf[i]]++] = rolled[i];
    }
}

} // namespace

void orderSelections(Selections& s, bool sorted, Job& job) {
    const std::int32_t n = std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount);
    const auto size = static_cast<std::size_t>(n) + 1;
    if (s.RolledItems.size() < size) {
        s.RolledItems.resize(size, 0);
    }
    s.nameCounts.clear();
    const auto drawOrder = [&s, n] {
        s.ListedItems.assign(s.RolledItems.begin(), s.RolledItems.begin() + n + 1);
    };
    if (!sorted || n < 2) {
        drawOrder();
        return;
    }

    // Ids follow the ordinal order of the texts and equal texts share an id, so a
    // counting sort by id is an ordinal sort of the selections. Key 0 holds the rows that
    // select nothing; they list nothing, so where they stand does not matter.
    const UnitTable& t = s.table ? *s.table : *UnitTable::empty();
    const std::int32_t* rolled = s.RolledItems.data();
    const auto keys = static_cast<std::size_t>(t.nameCount()) + 1;
    // The key of every selection.
    s.scratch.resize(size);
    std::int32_t* keyOf = s.scratch.data();
    const bool few = keys <= fewKeys;
    std::vector<std::int32_t>& counts = s.nameCounts;
    counts.assign(few ? 4 * keys : keys, 0);
    std::int32_t* count = counts.data();

    const PercentSink none;
    PercentProgress noProgress(n, none);
    const StepsResult counted =
        runSteps(job, noProgress, 1, n, [&](std::int32_t from, std::int32_t to, bool stops) {
            if (stops) {
                return; // the draw order stays
            }
            countKeys(t, rolled, from, to, n, keyOf, count, few);
        });
    if (counted.stop != 0) {
        counts.clear();
        drawOrder();
        return;
    }
    if (few) {
        for (std::size_t k = 0; k < keys; ++k) {
            count[k] = count[4 * k] + count[4 * k + 1] + count[4 * k + 2] + count[4 * k + 3];
        }
        counts.resize(keys);
    }
    // The counts become the first listing position of each key, the placing moves each
    // to the next key's first, and the differences give the counts back: no second array
    // as large as the names.
    std::int32_t position = 1;
    for (std::size_t k = 0; k < keys; ++k) {
        position += std::exchange(count[k], position);
    }
    s.ListedItems.resize(size);
    std::int32_t* listed = s.ListedItems.data();
    listed[0] = rolled[0];
    placeByKey(rolled, keyOf, n, count, listed);
    for (std::size_t k = keys; k-- > 1;) {
        count[k] -= count[k - 1];
    }
    count[0] -= 1;
    if (t.ItemCount() >= largeTable) {
        // Kept from roll to roll it would save a few page faults, little beside the work
        // of a table this large, and cost its megabytes for as long as the window is open.
        std::vector<std::int32_t>().swap(s.scratch);
    }
}

} // namespace vlm
