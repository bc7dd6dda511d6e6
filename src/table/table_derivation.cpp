#include "table/table_derivation.h"

#include "base/parallel.h"
#include "table/item_line.h"
#include "table/name_order.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vlm {

namespace {

// Rows 1 to `rows` of the table, cut as a pass over them: range r holds rows
// ranges.begin(r) + 1 to ranges.end(r).
struct RowRanges {
    explicit RowRanges(std::size_t count) : rows(count), ranges(count) {}
    std::size_t firstRow(std::size_t r) const { return ranges.begin(r) + 1; }
    std::size_t endRow(std::size_t r) const { return ranges.end(r) + 1; }

    std::size_t rows;
    Ranges ranges;
};

// About two guide buckets per row, so that most buckets hold at most one row boundary. A
// large table has one per four rows: its guide then takes an eighth of the memory (a
// million rows' guide 1 MB, where a table is kept beside the next one while that loads),
// for a walk of a few keys more, on a cache line or two that the walk reads anyway.
std::size_t guideBuckets(std::size_t rows) {
    const std::size_t wanted = rows > (std::size_t{1} << 16) ? rows / 4 : 2 * rows;
    std::size_t buckets = 1;
    while (buckets < (std::size_t{1} << 20) && buckets < wanted) {
        buckets *= 2;
    }
    return buckets;
}

// Cumulative fractions; the last is exactly 1 whatever the division gave. With a total of
// 0 every fraction but the last stays 0. Each range starts from the sum of the frequencies
// before it (integers: the sums are exact). True when the fractions never fall.
bool workOutFractions(TableColumns& c, const RowRanges& rows) {
    const std::size_t parts = rows.ranges.size();
    std::vector<std::int64_t> sumBefore(parts + 1, 0);
    forEachRange(rows.ranges, [&](Range r) {
        std::int64_t sum = 0;
        for (std::size_t i = rows.firstRow(r.index); i < rows.endRow(r.index); ++i) {
            sum += c.freq[i];
        }
        sumBefore[r.index + 1] = sum;
    });
    for (std::size_t part = 0; part < parts; ++part) {
        sumBefore[part + 1] += sumBefore[part];
    }
    c.cum[0] = 0.0;
    const std::int64_t sum = sumBefore[parts];
    const auto total = static_cast<double>(sum);
    std::vector<std::uint8_t> sorted(parts, 1);
    forEachRange(rows.ranges, [&](Range r) {
        std::int64_t running = sumBefore[r.index];
        double last = -std::numeric_limits<double>::infinity();
        bool ascending = true;
        for (std::size_t i = rows.firstRow(r.index); i < rows.endRow(r.index); ++i) {
            running += c.freq[i];
            const double cum = sum == 0 ? 0.0 : static_cast<double>(running) / total;
            c.cum[i] = i == rows.rows ? 1.0 : cum;
            ascending = ascending && !(c.cum[i] < last);
            last = c.cum[i];
        }
        sorted[r.index] = ascending ? 1 : 0;
    });
    c.cum[rows.rows] = 1.0; // also in a table without rows
    // Sorted within the ranges and across their edges.
    bool ascending = std::all_of(sorted.begin(), sorted.end(), [](std::uint8_t s) { return s; });
    for (std::size_t part = 1; ascending && part < parts; ++part) {
        ascending = !(c.cum[rows.firstRow(part)] < c.cum[rows.firstRow(part) - 1]);
    }
    return ascending;
}

// The first row whose fraction is >= a draw is the first row whose running maximum (over
// rows 1 and up) is >= it, and the running maximum can be searched. Without negative
// frequencies the fractions are their own running maximum.
void workOutSearchKeys(TableColumns& c, std::size_t rows, bool ascending) {
    c.runMax = {};
    if (ascending) {
        return;
    }
    c.runMax.resizeForOverwrite(rows + 1);
    std::copy(c.cum.data(), c.cum.data() + rows + 1, c.runMax.data());
    for (std::size_t i = 2; i <= rows; ++i) {
        c.runMax[i] = std::max(c.runMax[i], c.runMax[i - 1]);
    }
}

// guide[k] is the first row before the last whose key reaches past edge k / buckets, or
// the last row. A key reaches the edges k <= floor(key * buckets) (exact: a power of two).
// The keys grow with the rows, so the rows reach ever more edges: each range of the
// buckets finds its first row by a search and walks on from there.
void workOutGuide(TableColumns& c, std::size_t rows, std::size_t buckets) {
    const double* keys = c.keys();
    c.guideScale = static_cast<double>(buckets);
    const double scale = c.guideScale;
    const auto reached = [keys, scale](std::size_t r) {
        const double reach = std::min(keys[r] * scale, scale);
        return reach >= 0.0 ? static_cast<std::size_t>(reach) + 1 : 0;
    };
    forEachRange(buckets + 1, Ranges::anyGrain, [&](Range part) {
        // The first row in 1..rows-1 that reaches past edge part.begin, or rows.
        std::size_t low = rows > 0 ? 1 : 0;
        std::size_t high = rows;
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (mid < rows && reached(mid) <= part.begin) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        std::size_t r = low;
        for (std::size_t k = part.begin; k < part.end; ++k) {
            while (r < rows && reached(r) <= k) {
                ++r;
            }
            c.guide[k] = static_cast<std::int32_t>(r);
        }
    });
}

// The crit mark of every row, and the longest name. The mark is looked at row by row, in
// storage order, rather than id by id. Few names end in a parenthesis at all; only those
// are tested in full.
void markCritRows(TableColumns& c, const RowRanges& rows, std::vector<std::uint8_t>& critRow) {
    std::vector<std::size_t> longest(rows.ranges.size(), 0);
    forEachRange(rows.ranges, [&](Range part) {
        std::size_t most = 0;
        for (std::size_t r = rows.firstRow(part.index); r < rows.endRow(part.index); ++r) {
            const std::string_view name = c.itemName(static_cast<std::int32_t>(r));
            const bool crit = !name.empty() && name.back() == ')' && endsWithCritMark(name);
            critRow[r] = crit ? 1 : 0;
            most = std::max(most, name.size());
        }
        longest[part.index] = most;
    });
    c.longestName = *std::max_element(longest.begin(), longest.end());
}

// Interned names in ordinal byte order.
void internRowNames(TableColumns& c, std::int32_t rows, std::span<std::byte> spare,
                    const std::atomic<bool>* stop) {
    c.id[0] = 0;
    c.idRow =
        c.start32.empty()
            ? internNames(c.text.data(), c.start.data() + 1, rows, c.id.data() + 1, spare, stop)
            : internNames(c.text.data(), c.start32.data() + 1, rows, c.id.data() + 1, spare, stop);
}

// Each name's row and crit mark: items count from 0, rows from 1.
void markCritNames(TableColumns& c, const std::vector<std::uint8_t>& critRow) {
    c.crit.resizeForOverwrite(c.idRow.size());
    forEachRange(c.idRow.size(), Ranges::anyGrain, [&](Range part) {
        for (std::size_t id = part.begin; id < part.end; ++id) {
            ++c.idRow[id];
            c.crit[id] = critRow[static_cast<std::size_t>(c.idRow[id])];
        }
    });
}

} // namespace

bool deriveColumns(TableColumns& c, std::int32_t n, std::span<std::byte> spare,
                   const std::atomic<bool>* stop) {
    const auto stopped = [stop] {
        return stop != nullptr && stop->load(std::memory_order_relaxed);
    };
    const RowRanges rows(static_cast<std::size_t>(n));
    const std::size_t buckets = guideBuckets(rows.rows);
    // The large arrays are made here, in one order, before the work is shared out: made on
    // several threads at once, they would lie in the allocator's store in whatever order
    // the threads came, and the holes they leave when freed would differ from load to load.
    c.cum.resizeForOverwrite(rows.rows + 1);
    c.guide.resizeForOverwrite(buckets + 1);
    std::vector<std::uint8_t> critRow(rows.rows + 1);
    c.id.resizeForOverwrite(rows.rows + 1);
    // The fractions, the search and the crit marks of the rows are worked out beside the
    // interning of the names: they share nothing but the rows they read.
    Beside fractionsAndMarks(
        [&] {
            const bool ascending = workOutFractions(c, rows);
            if (stopped()) {
                return;
            }
            workOutSearchKeys(c, rows.rows, ascending);
            workOutGuide(c, rows.rows, buckets);
            if (stopped()) {
                return;
            }
            markCritRows(c, rows, critRow);
        },
        rows.rows >= parallelFrom);
    internRowNames(c, n, spare, stop);
    fractionsAndMarks.join();
    if (stopped()) {
        return false; // what was worked out is left half done: finish() works it out again
    }
    markCritNames(c, critRow);
    return true;
}

} // namespace vlm
