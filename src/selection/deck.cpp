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
    explicit RemainingCards(const UnitTable& table) : rows_(table.ItemCount()) {
        while (top_ * 2 <= rows_) {
            top_ *= 2;
        }
        // Places past the last row hold more cards than any deck, so the search never
        // steps past them and needs no bounds test (taking a card out of one leaves it
        // far above any deck still).
        tree_.assign(static_cast<std::size_t>(top_) * 2, ~std::uint64_t{0});
        tree_[0] = 0;
        for (std::int32_t row = 1; row <= rows_; ++row) {
            tree_[static_cast<std::size_t>(row)] = 0;
        }
        for (std::int32_t row = 1; row <= rows_; ++row) {
            auto& here = tree_[static_cast<std::size_t>(row)];
            here += static_cast<std::uint64_t>(std::max<std::int32_t>(0, table.ItemFreq(row)));
            const std::int32_t parent = row + (row & -row);
            if (parent <= rows_) {
                tree_[static_cast<std::size_t>(parent)] += here;
            }
        }
    }

    // The row holding card k (0-based) of the cards left, in row order; the card is
    // taken out. The places the search looks at without stepping past are exactly the
    // sums that hold the card found, so it takes the card out on its way down.
    std::int32_t take(std::uint64_t k) {
        std::size_t row = 0;
        for (std::size_t step = static_cast<std::size_t>(top_); step > 0; step >>= 1) {
            std::uint64_t& below = tree_[row + step];
            const bool past = below <= k;
            k -= past ? below : 0;
            below -= past ? 0 : 1;
            row += past ? step : 0;
        }
        return static_cast<std::int32_t>(row) + 1;
    }

private:
    std::int32_t rows_;
    std::int32_t top_ = 1;            // the smallest power of two above rows_ / 2
    std::vector<std::uint64_t> tree_; // [1..rows_], then the places past them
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
    // x is kept when the whole run of `bound` values starting at x - r fits below 2^64:
    // the 2^64 mod bound values at the top, which would make the low results come up
    // once more than the others, are drawn again. One division per draw.
    for (;;) {
        const std::uint64_t x = random.nextU64();
        const std::uint64_t r = x % bound;
        if (x - r <= 0 - bound) {
            return r;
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
    s.ListedItems.markDrawOrder();
    s.nameCounts.clear();
    s.rowCounts.clear();
    s.table = table;
    if (n == 0) {
        return;
    }
    RemainingCards cards(*table);
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t row = cards.take(uniformBelow(random, static_cast<std::uint64_t>(left)));
        --left;
        s.RolledItems[static_cast<std::size_t>(i)] = row;
        s.ListedItems.stored()[static_cast<std::size_t>(i)] = row;
        if (job.yield()) {
            break;
        }
    }
}

} // namespace vlm
