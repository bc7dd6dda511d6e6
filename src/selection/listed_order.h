#pragma once

#include "table/unit_table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vlm {

// The selections in listing order, [1..RollCount], read like a vector of rows. An
// ordering by text is often read by nobody (a grouped listing needs only how many
// selections hold each name), so it may be left pending: the vector then holds the
// draw order and is put in text order the first time anything reads it.
class ListedOrder {
public:
    const std::int32_t& operator[](std::size_t i) const { return settled()[i]; }
    const std::int32_t* data() const { return settled().data(); }
    const std::int32_t* begin() const { return data(); }
    const std::int32_t* end() const { return data() + size(); }
    std::size_t size() const { return pending_ && size_ != 0 ? size_ : rows_.size(); }
    bool empty() const { return rows_.empty(); }

    void assign(std::size_t n, std::int32_t row) { changed().assign(n, row); }
    template <typename It> void assign(It first, It last) { changed().assign(first, last); }
    ListedOrder& operator=(const std::vector<std::int32_t>& rows) {
        changed() = rows;
        return *this;
    }
    void resize(std::size_t n, std::int32_t row = 0) { changed().resize(n, row); }

    friend bool operator==(const ListedOrder& a, const std::vector<std::int32_t>& b) {
        return a.settled() == b;
    }

    // For the engine's own passes: the rows as stored, without settling a pending order.
    std::vector<std::int32_t>& stored() { return rows_; }
    const std::vector<std::int32_t>& stored() const { return rows_; }
    // The stored rows are in draw order: RolledItems' copy, as a mapping leaves them.
    void markDrawOrder() {
        pending_.reset();
        drawOrder_ = true;
        over_.clear();
        size_ = 0;
    }
    bool isDrawOrder() const { return drawOrder_ && !pending_; }
    // The stored rows were changed in place (and were not pending).
    void markChanged() { changed(); }
    // Orders the stored rows (in draw order) by the text of their names in `table` once
    // they are read.
    void orderLater(std::shared_ptr<const UnitTable> table) {
        pending_ = std::move(table);
        drawOrder_ = false;
        over_.clear();
        size_ = 0;
    }
    // A pending order that is then to hold `size` rows (the rest 0), rows 1 to
    // over.size() - 1 of them replaced by those of `over`: what a mapping stopped part way
    // leaves of it, without ordering a million rows at the stop.
    void overlayLater(std::vector<std::int32_t> over, std::size_t size) {
        if (over_.size() > over.size()) {
            // A shorter overlay leaves the rest of the one before in place.
            over.insert(over.end(), over_.begin() + static_cast<std::ptrdiff_t>(over.size()),
                        over_.end());
        }
        over_ = std::move(over);
        size_ = size;
    }
    bool pending() const { return pending_ != nullptr; }

private:
    const std::vector<std::int32_t>& settled() const {
        if (pending_) {
            settle();
        }
        return rows_;
    }
    std::vector<std::int32_t>& changed() {
        pending_.reset();
        drawOrder_ = false;
        over_.clear();
        size_ = 0;
        return rows_;
    }
    void settle() const;
    void order(const UnitTable& t) const;

    mutable std::vector<std::int32_t> rows_;
    mutable std::shared_ptr<const UnitTable> pending_;
    mutable std::vector<std::int32_t> over_; // see overlayLater
    mutable std::size_t size_ = 0;
    bool drawOrder_ = false;
};

} // namespace vlm
