#pragma once

#include "base/portable_bits.h"
#include "selection/selections.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vlm {

// The selections of a pass in listing order, read a block ahead: the ids and texts of a
// whole block are fetched first, so that on a large table their cache misses overlap
// instead of following one another. A selection of the same row as the one before needs
// no look-up at all, which makes long runs (a sorted listing of a small table) cheap.
// Rows outside the table (0: the draw found no row) select nothing.
class ListedRows {
public:
    struct Name {
        std::int32_t id = -1; // -1: selects nothing
        bool crit = false;
        std::string_view text;
    };

    explicit ListedRows(const Selections& s)
        : table_(s.table ? *s.table : *UnitTable::empty()),
          count_(std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount)),
          stored_(s.ListedItems.empty()
                      ? 0
                      : std::min<std::int64_t>(
                            count_, static_cast<std::int64_t>(s.ListedItems.size()) - 1)),
          rows_(s.ListedItems.data()) {}

    const UnitTable& table() const { return table_; }
    std::int32_t count() const { return count_; }

    // The name of selection i (1 to count(), taken in increasing order); `current` is the
    // name of selection i - 1 and is kept when the id is the same.
    void advance(std::int32_t i, Name& current) {
        if (i >= end_) {
            fill(i);
        }
        const auto k = static_cast<std::size_t>(i - begin_);
        if (ids_[k] != current.id) {
            current = names_[k];
        }
    }

    // Row i of the listing order, or 0 when it selects nothing.
    std::int32_t row(std::int32_t i) const {
        const std::int32_t r = i <= stored_ ? rows_[i] : 0;
        return r >= 1 && r <= table_.ItemCount() ? r : 0;
    }

private:
    static constexpr std::int32_t blockSize = 64;

    void fill(std::int32_t from) {
        begin_ = from;
        end_ = std::min(from + blockSize, count_ + 1);
        for (std::int32_t i = from; i < end_; ++i) {
            const auto k = static_cast<std::size_t>(i - from);
            const std::int32_t r = row(i);
            if (r != lastRow_) {
                lastRow_ = r;
                if (r == 0) {
                    last_ = Name{};
                } else {
                    last_.id = table_.nameId(r);
                    last_.crit = table_.nameIsCrit(last_.id);
                    last_.text = table_.ItemName(r);
                    prefetch(last_.text.data());
                }
                names_[k] = last_;
            }
            ids_[k] = last_.id;
        }
    }

    const UnitTable& table_;
    std::int32_t count_;
    std::int64_t stored_;
    const std::int32_t* rows_;
    // ids_ holds every selection's id, names_ the name wherever the id may change.
    std::array<std::int32_t, blockSize> ids_{};
    std::array<Name, blockSize> names_{};
    std::int32_t begin_ = 0;
    std::int32_t end_ = 0;
    std::int32_t lastRow_ = 0;
    Name last_;
};

} // namespace vlm
