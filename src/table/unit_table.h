#pragma once

#include "base/portable_bits.h"
#include "table/row_array.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// The table of available items made by one load. It never changes once built: a new
// load builds a new table, so selections made from an older one stay valid for as long
// as they hold it.
//
// Rows are numbered 1 to ItemCount(); CumFreq(0) is 0, except in a table without rows,
// where it is the last fraction and so 1.
class UnitTable {
public:
    // Largest number of rows a table holds.
    static constexpr std::int32_t maxRows = 1'000'000;

    static std::shared_ptr<const UnitTable> empty();

    std::int32_t ItemCount() const { return static_cast<std::int32_t>(freq_.size()) - 1; }
    std::string_view ItemName(std::int32_t row) const {
        const std::uint64_t start = startOf(row);
        return {text_.data() + start, static_cast<std::size_t>(startOf(row + 1) - start)};
    }
    std::int32_t ItemFreq(std::int32_t row) const { return freq_[row]; }
    std::int64_t TotalFreq() const { return total_; }
    double CumFreq(std::int32_t row) const { return cum_[row]; }

    // Interned names: rows with equal texts share one id, and the ids follow the ordinal
    // byte order of the texts, so ordering by id is ordering by text.
    std::int32_t nameId(std::int32_t row) const { return id_[row]; }
    std::int32_t nameCount() const { return static_cast<std::int32_t>(idRow_.size()); }
    std::string_view nameText(std::int32_t id) const { return ItemName(idRow_[id]); }
    // Whether the text of the name ends in "(crit)" in any letter case.
    bool nameIsCrit(std::int32_t id) const { return crit_[id] != 0; }
    // Ask for what nameText(id) reads ahead of use, in two steps: where the text lies,
    // then (once that has arrived) the text. On a large table each is a cache miss.
    void prefetchNameBounds(std::int32_t id) const {
        prefetch(start32_.empty() ? static_cast<const void*>(&start_[idRow_[id]])
                                  : static_cast<const void*>(&start32_[idRow_[id]]));
    }
    void prefetchNameText(std::int32_t id) const { prefetch(text_.data() + startOf(idRow_[id])); }
    // Ask for what nameId(row) reads.
    void prefetchNameId(std::int32_t row) const { prefetch(&id_[row]); }

    // The row a draw selects: the first row whose cumulative fraction is >= draw.
    // 0 when no row qualifies (an empty table, or a draw outside [0, 1)).
    // Inline: it is called once per selection, a million times in a row.
    std::int32_t rowForDraw(double draw) const;
    // rows[k] = rowForDraw(draws[k]) for k < n. On a table too large for the cache the
    // look-ups of a block of draws are asked for together, so that their cache misses
    // overlap instead of following one another.
    void rowsForDraws(const double* draws, std::size_t n, std::int32_t* rows) const;

    // The bytes of all item texts together, and of the longest one.
    std::size_t textBytes() const { return text_.size(); }
    std::size_t longestName() const { return longestName_; }

    // The bytes the table holds (its arrays' capacities).
    std::size_t byteSize() const;

private:
    friend class UnitTableBuilder;
    // The first row in row..last whose key is >= draw (keys[last] is).
    std::int32_t rowInBucket(double draw, std::int32_t row, std::int32_t last) const;

    UnitTable() = default;

    std::uint64_t startOf(std::int32_t row) const {
        return start32_.empty() ? start_[row] : start32_[row];
    }

    RowArray<char> text_; // all item texts, back to back
    // startOf(row) .. startOf(row + 1) is the row's text. The offsets of a finished table
    // whose texts take less than 4 GB are kept in 32 bits, in start32_; start_ holds them
    // while the table is built, and in a table of more text.
    RowArray<std::uint64_t> start_;
    RowArray<std::uint32_t> start32_;
    RowArray<std::int32_t> freq_;     // [0] unused
    RowArray<double> cum_;            // [0] = 0
    RowArray<double> runMax_;         // running maximum of cum_ over rows 1..; empty when
                                      // cum_ is nondecreasing already (no negative row)
    RowArray<std::int32_t> id_;       // [0] unused
    std::vector<std::int32_t> idRow_; // a row holding each id's text
    RowArray<std::uint8_t> crit_;     // per id
    RowArray<std::int32_t> guide_;    // per bucket of draws: the first candidate row
    double guideScale_ = 1.0;         // buckets per unit of draw, a power of two
    std::int64_t total_ = 0;
    std::size_t longestName_ = 0;
};

inline std::int32_t UnitTable::rowForDraw(double draw) const {
    if (freq_.size() <= 1 || !(draw >= 0.0) || !(draw < 1.0)) {
        return 0;
    }
    // Rows before guide_[b] lie below bucket b's lowest draw, and row guide_[b + 1]
    // reaches past its highest one (the last row's key is at least 1), so the answer lies
    // between the two. Scaling by a power of two is exact, so the bucket of a draw is
    // never misjudged.
    const auto bucket = static_cast<std::size_t>(draw * guideScale_);
    return rowInBucket(draw, guide_[bucket], guide_[bucket + 1]);
}

inline std::int32_t UnitTable::rowInBucket(double draw, std::int32_t row, std::int32_t last) const {
    const double* keys = runMax_.empty() ? cum_.data() : runMax_.data();
    if (last - row > 8) {
        return static_cast<std::int32_t>(std::lower_bound(keys + row, keys + last, draw) - keys);
    }
    // Nearly every bucket spans a row or two: a short walk beats a search whose
    // branches cannot be foreseen, and its first step is taken without a branch (the
    // answer is row or row + 1 in most buckets). keys[last] >= draw ends the walk.
    row += keys[row] < draw ? 1 : 0;
    while (keys[row] < draw) {
        ++row;
    }
    return row;
}

// Collects the entries of a load in order, then computes the fractions, the search
// structure and the interned names once.
class UnitTableBuilder {
public:
    UnitTableBuilder();
    void reserve(std::size_t rows, std::size_t textBytes);
    // Adds one entry; returns false (and adds nothing) when the table is full.
    bool add(std::string_view name, std::int32_t freq);
    std::int32_t count() const { return rows_; }
    std::int64_t total() const { return total_; }
    // The entries added so far, rows 1 to count().
    std::string_view name(std::int32_t row) const { return table_->ItemName(row); }
    std::int32_t freq(std::int32_t row) const { return table_->freq_[row]; }

    // Rows written in place, ahead of being added: staged row k (from 0) has its text at
    // text[...] ending at end[k] (counted from the start of all texts, textAt being where
    // the staged texts begin) and its frequency at freq[k].
    struct StagedRows {
        char* text;
        std::uint64_t textAt;
        std::uint64_t* end;
        std::int32_t* freq;
    };
    // Room for `rows` rows and `textBytes` bytes of their texts after the rows added,
    // in place of any staged before.
    StagedRows stage(std::size_t rows, std::size_t textBytes);
    // Stages `rows` rows with the texts of the rows added from `first` on (a list read
    // again), their frequencies left to be written; the room grows by at least half, so
    // that many such stagings cost no more than one.
    StagedRows stageAgain(std::int32_t first, std::size_t rows);
    // Adds the next staged row, which must have been written; false (and adds nothing)
    // when the table is full.
    bool addStaged() {
        if (rows_ >= UnitTable::maxRows) [[unlikely]] {
            return false;
        }
        ++rows_;
        total_ += table_->freq_[static_cast<std::size_t>(rows_)];
        return true;
    }

    // Finishes the table; the builder is empty afterwards. `spare` is memory the caller
    // no longer needs, to work in (its bytes are overwritten).
    std::shared_ptr<const UnitTable> finish(std::span<std::byte> spare = {});
    // Works out the fractions, the search structure and the interned names of the first
    // `rows` rows, staged or added, ahead of finish(), which then only does it again if
    // another number of rows was added by then. It reads the rows' texts and frequencies
    // and writes only what it works out, so it may run on another thread while those
    // rows are added and read (add no others, stage nothing, until it is done). Once
    // `stop` is set it gives up soon, and finish() does the work again.
    void derive(std::int32_t rows, std::span<std::byte> spare = {},
                const std::atomic<bool>* stop = nullptr);
    // The offsets of the texts staged and added so far in 32 bits now, when the texts
    // allow, as the finished table has them: half the memory while the rest of the table
    // is worked out. Not while derive() runs; rows added or staged later widen them again.
    void narrowStarts();

private:
    // The arrays hold the rows added and nothing staged.
    void settle(bool exact = false);

    std::shared_ptr<UnitTable> table_;
    std::int32_t rows_ = 0;
    std::int32_t derivedRows_ = -1; // the rows derive() worked on, -1 for none
    // The sum of the frequencies added, given to the table when it is finished. Kept here,
    // not in the table: rows are added while derive() reads the table on other threads,
    // and a sum written into the table at every row would take the cache line that holds
    // its guide's address and scale away from them at every row.
    std::int64_t total_ = 0;
};

} // namespace vlm
