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
    std::size_t size() const { return rows_.size(); }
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
    }
    bool isDrawOrder() const { return drawOrder_ && !pending_; }
    // The stored rows were changed in place (and were not pending).
    void markChanged() { changed(); }
    // Orders the stored rows (in draw order) by the text of their names in `table` once
    // they are read.
    void orderLater(std::shared_ptr<const UnitTable> table) {
        pending_ = std::move(table);
        drawOrder_ = false;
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
        return rows_;
    }
    void settle() const;

    mutable std::vector<std::int32_t> rows_;
    mutable std::shared_ptr<const UnitTable> pending_;
    bool drawOrder_ = false;
};

} // namespace vlm
