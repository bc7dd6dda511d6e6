#pragma once

#include "table/table_columns.h"
#include "table/unit_table.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace vlm {

// Collects the entries of a load in order, then works out the fractions, the search
// structure and the interned names once. A plain way (add, then finish) serves tests and
// small tables; the loader also stages rows it has read ahead on several threads and has
// the table worked out beside its reading (stage, addStaged, derive).
class UnitTableBuilder {
public:
    UnitTableBuilder();
    void reserve(std::size_t rows, std::size_t textBytes);
    // Adds one entry; returns false (and adds nothing) when the table is full.
    bool add(std::string_view name, std::int32_t freq);
    std::int32_t count() const { return rows_; }
    std::int64_t total() const { return total_; }
    // The entries added so far, rows 1 to count().
    std::string_view name(std::int32_t row) const { return c_->itemName(row); }
    std::int32_t freq(std::int32_t row) const { return c_->freq[row]; }

    // Finishes the table; the builder is empty afterwards. `spare` is memory the caller
    // no longer needs, to work in (its bytes are overwritten).
    std::shared_ptr<const UnitTable> finish(std::span<std::byte> spare = {});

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
        total_ += c_->freq[static_cast<std::size_t>(rows_)];
        return true;
    }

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
    void widenStarts();

    // On the heap, apart from the counts below: rows are added while derive() reads the
    // columns on other threads, and a count written at every row must not share a cache
    // line with what they read.
    std::unique_ptr<TableColumns> c_;
    std::int32_t rows_ = 0;
    std::int32_t derivedRows_ = -1; // the rows derive() worked on, -1 for none
    // The sum of the frequencies added, given to the table when it is finished.
    std::int64_t total_ = 0;
};

} // namespace vlm
