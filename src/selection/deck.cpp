#include "selection/deck.h"

#include "base/job.h"
#include "selection/random_source.h"

#include <algorithm>
#include <vector>

namespace vlm {

namespace {

// The cards left in each row, with the sums of runs of rows a Fenwick tree keeps: taking
// a card and finding the row of the k-th card left both cost one walk of log(rows) steps.
class RemainingCards {
public:
    explicit RemainingCards(const UnitTable& table)
        : rows_(table.ItemCount()), tree_(static_cast<std::size_t>(rows_) + 1, 0) {
        for (std::int32_t row = 1; row <= rows_; ++row) {
            tree_[static_cast<std::size_t>(row)] += std::max<std::int64_t>(0, table.ItemFreq(row));
            const std::int32_t parent = row + (row & -row);
            if (parent <= rows_) {
                tree_[static_cast<std::size_t>(parent)] += tree_[static_cast<std::size_t>(row)];
            }
        }
        for (std::int32_t step = 1; step <= rows_; step <<= 1) {
            top_ = step;
        }
    }

    // The row holding card k (0-based) of the cards left, in row order; the card is
    // taken out.
    std::int32_t take(std::uint64_t k) {
        std::int32_t row = 0;
        for (std::int32_t step = top_; step > 0; step >>= 1) {
            const std::int32_t next = row + step;
            if (next <= rows_ &&
                static_cast<std::uint64_t>(tree_[static_cast<std::size_t>(next)]) <= k) {
                row = next;
                k -= static_cast<std::uint64_t>(tree_[static_cast<std::size_t>(row)]);
            }
        }
        const std::int32_t found = row + 1;
        for (std::int32_t i = found; i <= rows_; i += i & -i) {
            --tree_[static_cast<std::size_t>(i)];
        }
        return found;
    }

private:
    std::int32_t rows_;
    std::vector<std::int64_t> tree_; // [1..rows_]
    std::int32_t top_ = 0;           // the largest power of two not above rows_
};

} // namespace

std::int64_t deckCards(const UnitTable& table) {
    std::int64_t cards = 0;
    for (std::int32_t row = 1; row <= table.ItemCount(); ++row) {
        cards += std::max<std::int64_t>(0, table.ItemFreq(row));
    }
    return cards;
}

std::uint64_t uniformBelow(Rng64& random, std::uint64_t bound) {
    // 2^64 mod bound values at the bottom would come up once more than the others.
    const std::uint64_t skip = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t x = random.nextU64();
        if (x >= skip) {
            return x % bound;
        }
    }
}

void drawFromDeck(Selections& s, std::shared_ptr<const UnitTable> table, std::int32_t count,
                  Rng64& random, Job& job) {
    if (!table) {
        table = UnitTable::empty();
    }
    std::int64_t left = deckCards(*table);
    const auto n = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::min<std::int64_t>(count, left), 0, Selections::maxCount));
    const auto size = static_cast<std::size_t>(n) + 1;
    s.RollCount = n;
    s.RollValue.assign(size, 0.0);
    s.RolledItems.assign(size, 0);
    s.ListedItems.assign(size, 0);
    s.table = table;
    if (n == 0) {
        return;
    }
    RemainingCards cards(*table);
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t row = cards.take(uniformBelow(random, static_cast<std::uint64_t>(left)));
        --left;
        s.RolledItems[static_cast<std::size_t>(i)] = row;
        s.ListedItems[static_cast<std::size_t>(i)] = row;
        if (job.yield()) {
            break;
        }
    }
}

} // namespace vlm
