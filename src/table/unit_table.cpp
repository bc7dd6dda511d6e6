#include "table/unit_table.h"

#include "table/item_line.h"
#include "table/name_order.h"
#include "table/parallel_parts.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace vlm {

namespace {

template <typename T> std::size_t bytesOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}
template <typename T> std::size_t bytesOf(const RowArray<T>& v) {
    return v.capacity() * sizeof(T);
}

} // namespace

std::shared_ptr<const UnitTable> UnitTable::empty() {
    static const std::shared_ptr<const UnitTable> table = UnitTableBuilder().finish();
    return table;
}

std::size_t UnitTable::byteSize() const {
    return sizeof(UnitTable) + bytesOf(text_) + bytesOf(start_) + bytesOf(start32_) +
           bytesOf(freq_) + bytesOf(cum_) + bytesOf(runMax_) + bytesOf(id_) + bytesOf(idRow_) +
           bytesOf(crit_) + bytesOf(guide_);
}

void UnitTable::rowsForDraws(const double* draws, std::size_t n, std::int32_t* rows) const {
    // Below this many rows the guide and the keys stay in the cache and the plain walk is
    // faster than any prefetching.
    constexpr std::size_t cachedRows = std::size_t{1} << 16;
    if (freq_.size() <= cachedRows) {
        for (std::size_t k = 0; k < n; ++k) {
            rows[k] = rowForDraw(draws[k]);
        }
        return;
    }
    const double* keys = runMax_.empty() ? cum_.data() : runMax_.data();
    constexpr std::size_t block = 256;
    std::size_t bucket[block];
    std::int32_t first[block];
    for (std::size_t from = 0; from < n; from += block) {
        const std::size_t size = std::min(block, n - from);
        const double* d = draws + from;
        // Three sweeps over the block, each asking for what the next one reads: the
        // guide entries, then the keys they point at, then the walk itself.
        for (std::size_t k = 0; k < size; ++k) {
            const bool inRange = d[k] >= 0.0 && d[k] < 1.0;
            bucket[k] = inRange ? static_cast<std::size_t>(d[k] * guideScale_) : 0;
            prefetch(&guide_[bucket[k]]);
        }
        for (std::size_t k = 0; k < size; ++k) {
            first[k] = guide_[bucket[k]];
            prefetch(&keys[first[k]]);
        }
        for (std::size_t k = 0; k < size; ++k) {
            const double draw = d[k];
            rows[from + k] =
                draw >= 0.0 && draw < 1.0 ? rowInBucket(draw, first[k], guide_[bucket[k] + 1]) : 0;
        }
    }
}

UnitTableBuilder::UnitTableBuilder() : table_(new UnitTable) {
    settle();
}

void UnitTableBuilder::settle(bool exact) {
    UnitTable& t = *table_;
    const auto rows = static_cast<std::size_t>(rows_);
    if (!t.start32_.empty()) {
        if (exact) {
            // Narrowed already (narrowStarts): the table is finished in 32 bits.
            t.text_.shrinkTo(t.start32_[rows + 1]);
            t.start32_.shrinkTo(rows + 2);
            t.freq_.shrinkTo(rows + 1);
            return;
        }
        // More rows are to come: their offsets are written in 64 bits.
        t.start_.resizeForOverwrite(t.start32_.size());
        std::copy(t.start32_.data(), t.start32_.data() + t.start32_.size(), t.start_.data());
        t.start32_ = {};
    }
    if (t.start_.size() < 2) {
        t.start_.resizeForOverwrite(2);
        t.start_[0] = 0;
        t.start_[1] = 0;
        t.freq_.resizeForOverwrite(1);
        t.freq_[0] = 0;
    }
    const auto textSize = static_cast<std::size_t>(t.start_[rows + 1]);
    t.text_.reserve(1); // an empty text is still somewhere: views of it are never null
    if (exact) {
        t.text_.shrinkTo(textSize);
        t.start_.shrinkTo(rows + 2);
        t.freq_.shrinkTo(rows + 1);
    } else {
        t.text_.resizeForOverwrite(textSize);
        t.start_.resizeForOverwrite(rows + 2);
        t.freq_.resizeForOverwrite(rows + 1);
    }
}

void UnitTableBuilder::reserve(std::size_t rows, std::size_t textBytes) {
    table_->text_.reserve(textBytes);
    table_->start_.reserve(rows + 2);
    table_->freq_.reserve(rows + 1);
}

bool UnitTableBuilder::add(std::string_view name, std::int32_t freq) {
    UnitTable& t = *table_;
    if (rows_ >= UnitTable::maxRows) {
        return false;
    }
    if (t.freq_.size() != static_cast<std::size_t>(rows_) + 1 || !t.start32_.empty()) [[unlikely]] {
        settle();
    }
    t.text_.append(name.data(), name.size());
    t.start_.push_back(t.text_.size());
    t.freq_.push_back(freq);
    total_ += freq;
    ++rows_;
    return true;
}

UnitTableBuilder::StagedRows UnitTableBuilder::stage(std::size_t rows, std::size_t textBytes) {
    settle();
    UnitTable& t = *table_;
    const std::size_t textAt = t.text_.size();
    const std::size_t added = static_cast<std::size_t>(rows_);
    t.text_.resizeForOverwrite(textAt + textBytes);
    t.start_.resizeForOverwrite(added + 2 + rows);
    t.freq_.resizeForOverwrite(added + 1 + rows);
    return {t.text_.data() + textAt, textAt, t.start_.data() + added + 2,
            t.freq_.data() + added + 1};
}

UnitTableBuilder::StagedRows UnitTableBuilder::stageAgain(std::int32_t first, std::size_t rows) {
    settle();
    UnitTable& t = *table_;
    const auto from = static_cast<std::size_t>(first);
    const std::uint64_t textFrom = t.start_[from];
    const std::uint64_t textBytes = t.start_[from + rows] - textFrom;
    const auto grown = [](std::size_t size, std::size_t more, std::size_t capacity) {
        return size + more > capacity ? std::max(size + more, capacity + capacity / 2) : capacity;
    };
    const auto added = static_cast<std::size_t>(rows_);
    t.text_.reserve(grown(t.text_.size(), textBytes, t.text_.capacity()));
    t.start_.reserve(grown(added + 2, rows, t.start_.capacity()));
    t.freq_.reserve(grown(added + 1, rows, t.freq_.capacity()));
    const StagedRows staged = stage(rows, textBytes);
    std::memcpy(staged.text, t.text_.data() + textFrom, textBytes);
    for (std::size_t k = 0; k < rows; ++k) {
        staged.end[k] = staged.textAt + (t.start_[from + 1 + k] - textFrom);
    }
    return staged;
}

std::shared_ptr<const UnitTable> UnitTableBuilder::finish(std::span<std::byte> spare) {
    if (derivedRows_ != rows_) {
        derive(rows_, spare);
    }
    settle(true);
    narrowStarts();
    table_->total_ = total_;
    std::shared_ptr<const UnitTable> done = std::move(table_);
    table_.reset(new UnitTable);
    rows_ = 0;
    derivedRows_ = -1;
    total_ = 0;
    settle();
    return done;
}

void UnitTableBuilder::narrowStarts() {
    UnitTable& t = *table_;
    if (t.text_.size() > UINT32_MAX || !t.start32_.empty()) {
        return;
    }
    const std::size_t size = t.start_.size();
    t.start32_.resizeForOverwrite(size);
    const std::size_t parts = partsFor(size);
    runParts(parts, [&](std::size_t part) {
        const std::size_t to = part + 1 == parts ? size : size / parts * (part + 1);
        for (std::size_t i = size / parts * part; i < to; ++i) {
            t.start32_[i] = static_cast<std::uint32_t>(t.start_[i]);
        }
    });
    t.start_ = {};
}

void UnitTableBuilder::derive(std::int32_t n, std::span<std::byte> spare,
                              const std::atomic<bool>* stop) {
    UnitTable& t = *table_;
    derivedRows_ = -1;
    const auto stopped = [stop] {
        return stop != nullptr && stop->load(std::memory_order_relaxed);
    };
    const auto rows = static_cast<std::size_t>(n);

    // The rows are worked through in parts at once; each part's results are the same
    // as those of one pass over all rows.
    const std::size_t parts = partsFor(rows);
    const auto partBegin = [rows, parts](std::size_t part) { return 1 + rows / parts * part; };
    const auto partEnd = [&](std::size_t part) {
        return part + 1 == parts ? rows + 1 : partBegin(part + 1);
    };

    // About two guide buckets per row, so that most buckets hold at most one row
    // boundary. A large table has one per four rows: its guide then takes an eighth of
    // the memory (a million rows' guide 1 MB, where a table is kept beside the next one
    // while that loads), for a walk of a few keys more, on a cache line or two that the
    // walk reads anyway.
    const std::size_t wanted = rows > (std::size_t{1} << 16) ? rows / 4 : 2 * rows;
    std::size_t buckets = 1;
    while (buckets < (std::size_t{1} << 20) && buckets < wanted) {
        buckets *= 2;
    }

    // The fractions and the guide, and the crit marks of the rows, are worked out on
    // a thread of their own while the names are interned here: they share nothing but
    // the rows they read.
    std::vector<std::uint8_t> critRow;
    const auto fractionsAndMarks = [&] {
        // Cumulative fractions; the last is exactly 1 whatever the division gave. With a
        // total of 0 every fraction but the last stays 0. Each part starts from the sum of
        // the frequencies before it (integers: the sums are exact).
        std::vector<std::int64_t> sumBefore(parts + 1, 0);
        runParts(parts, [&](std::size_t part) {
            std::int64_t sum = 0;
            for (std::size_t i = partBegin(part); i < partEnd(part); ++i) {
                sum += t.freq_[i];
            }
            sumBefore[part + 1] = sum;
        });
        for (std::size_t part = 0; part < parts; ++part) {
            sumBefore[part + 1] += sumBefore[part];
        }
        t.cum_[0] = 0.0;
        const std::int64_t sum = sumBefore[parts];
        const auto total = static_cast<double>(sum);
        std::vector<std::uint8_t> sorted(parts, 1);
        runParts(parts, [&](std::size_t part) {
            std::int64_t running = sumBefore[part];
            double last = -std::numeric_limits<double>::infinity();
            bool ascending = true;
            for (std::size_t i = partBegin(part); i < partEnd(part); ++i) {
                running += t.freq_[i];
                const double cum = sum == 0 ? 0.0 : static_cast<double>(running) / total;
                t.cum_[i] = i == rows ? 1.0 : cum;
                ascending = ascending && !(t.cum_[i] < last);
                last = t.cum_[i];
            }
            sorted[part] = ascending ? 1 : 0;
        });
        t.cum_[rows] = 1.0; // also in a table without rows
        if (stopped()) {
            return;
        }
        // Sorted within the parts and across their edges.
        bool ascending =
            std::all_of(sorted.begin(), sorted.end(), [](std::uint8_t s) { return s; });
        for (std::size_t part = 1; ascending && part < parts; ++part) {
            ascending = !(t.cum_[partBegin(part)] < t.cum_[partBegin(part) - 1]);
        }

        // The first row whose fraction is >= a draw is the first row whose running maximum
        // (over rows 1 and up) is >= it, and the running maximum can be searched. Without
        // negative frequencies the fractions are their own running maximum.
        t.runMax_ = {};
        if (!ascending) {
            t.runMax_.resizeForOverwrite(rows + 1);
            std::copy(t.cum_.data(), t.cum_.data() + rows + 1, t.runMax_.data());
            for (std::size_t i = 2; i <= rows; ++i) {
                t.runMax_[i] = std::max(t.runMax_[i], t.runMax_[i - 1]);
            }
        }
        const double* keys = t.runMax_.empty() ? t.cum_.data() : t.runMax_.data();
        t.guideScale_ = static_cast<double>(buckets);
        // guide_[k] is the first row before the last whose key reaches past edge k / buckets,
        // or the last row. A key reaches the edges k <= floor(key * buckets) (exact: a power of
        // two). The keys grow with the rows, so the rows reach ever more edges: each part of
        // the buckets finds its first row by a search and walks on from there.
        const auto reached = [&](std::size_t r) {
            const double reach = std::min(keys[r] * t.guideScale_, t.guideScale_);
            return reach >= 0.0 ? static_cast<std::size_t>(reach) + 1 : 0;
        };
        if (stopped()) {
            return;
        }
        const std::size_t guideParts = partsFor(buckets);
        runParts(guideParts, [&](std::size_t part) {
            const std::size_t from = (buckets + 1) / guideParts * part;
            const std::size_t to =
                part + 1 == guideParts ? buckets + 1 : (buckets + 1) / guideParts * (part + 1);
            // The first row in 1..n-1 that reaches past edge `from`, or n.
            std::size_t low = n > 0 ? 1 : 0;
            std::size_t high = rows;
            while (low < high) {
                const std::size_t mid = low + (high - low) / 2;
                if (mid < rows && reached(mid) <= from) {
                    low = mid + 1;
                } else {
                    high = mid;
                }
            }
            std::size_t r = low;
            for (std::size_t k = from; k < to; ++k) {
                while (r < rows && reached(r) <= k) {
                    ++r;
                }
                t.guide_[k] = static_cast<std::int32_t>(r);
            }
        });

        if (stopped()) {
            return;
        }
        // The mark is looked at row by row, in storage order, rather than id by id. Few names
        // end in a parenthesis at all; only those are tested in full.
        std::vector<std::size_t> longest(parts, 0);
        runParts(parts, [&](std::size_t part) {
            std::size_t most = 0;
            for (std::size_t r = partBegin(part); r < partEnd(part); ++r) {
                const std::string_view name = t.ItemName(static_cast<std::int32_t>(r));
                const bool crit = !name.empty() && name.back() == ')' && endsWithCritMark(name);
                critRow[r] = crit ? 1 : 0;
                most = std::max(most, name.size());
            }
            longest[part] = most;
        });
        t.longestName_ = *std::max_element(longest.begin(), longest.end());
    };
    // The large arrays are made here, in one order, before the two threads start: made by
    // both at once, they would lie in the allocator's store in whatever order the threads
    // came, and the holes they leave when freed would differ from load to load.
    t.cum_.resizeForOverwrite(rows + 1);
    t.guide_.resizeForOverwrite(buckets + 1);
    critRow.resize(rows + 1);
    t.id_.resizeForOverwrite(rows + 1);
    Beside beside(fractionsAndMarks, rows >= parallelFrom);
    // Interned names in ordinal byte order.
    t.id_[0] = 0;
    t.idRow_ =
        t.start32_.empty()
            ? internNames(t.text_.data(), t.start_.data() + 1, n, t.id_.data() + 1, spare, stop)
            : internNames(t.text_.data(), t.start32_.data() + 1, n, t.id_.data() + 1, spare, stop);
    beside.join();
    if (stopped()) {
        return; // what was worked out is left half done: finish() works it out again
    }
    t.crit_.resizeForOverwrite(t.idRow_.size());
    const std::size_t names = t.idRow_.size();
    const std::size_t nameParts = partsFor(names);
    runParts(nameParts, [&](std::size_t part) {
        const std::size_t to = part + 1 == nameParts ? names : names / nameParts * (part + 1);
        for (std::size_t id = names / nameParts * part; id < to; ++id) {
            ++t.idRow_[id]; // items count from 0, rows from 1
            t.crit_[id] = critRow[static_cast<std::size_t>(t.idRow_[id])];
        }
    });

    derivedRows_ = n;
}

} // namespace vlm
