#include "selection/listed_order.h"

#include <algorithm>
#include <utility>

namespace vlm {

// A stable counting sort by name id: equal names keep their draw order, and the rows
// that select nothing come first (they list nothing, so where they stand is no matter).
void ListedOrder::settle() const {
    const std::shared_ptr<const UnitTable> table = std::move(pending_);
    pending_.reset();
    order(*table);
    if (size_ != 0) {
        rows_.resize(size_, 0);
    }
    if (over_.size() > 1) {
        std::copy(over_.begin() + 1, over_.end(), rows_.begin() + 1);
    }
    std::vector<std::int32_t>().swap(over_);
    size_ = 0;
}

void ListedOrder::order(const UnitTable& t) const {
    if (rows_.size() < 3) {
        return;
    }
    const std::int32_t items = t.ItemCount();
    const auto keyOf = [&t, items](std::int32_t row) {
        return row >= 1 && row <= items ? static_cast<std::size_t>(t.nameId(row)) + 1 : 0;
    };
    std::vector<std::int32_t> next(static_cast<std::size_t>(t.nameCount()) + 1, 0);
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        ++next[keyOf(rows_[i])];
    }
    std::int32_t position = 1;
    for (std::int32_t& n : next) {
        position += std::exchange(n, position);
    }
    std::vector<std::int32_t> sorted(rows_.size());
    sorted[0] = rows_[0];
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        sorted[static_cast<std::size_t>(next[keyOf(rows_[i])]++)] = rows_[i];
    }
    rows_.swap(sorted);
}

} // namespace vlm
