// Drawing from a deck: the Fenwick tree of remaining cards against the literal way, every
// card laid out in a list and a partial shuffle of it, on a deck small enough for that;
// then a deck of about 2^51 cards that no list could hold.
#include "base/job.h"
#include "selection/deck.h"
#include "selection/random_source.h"
#include "table/unit_table_builder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace vlm;

namespace {

double timed(const std::function<void()>& work, int runs = 5) {
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::shared_ptr<const UnitTable> makeTable(std::int32_t rows, std::int32_t (*copies)(int)) {
    UnitTableBuilder builder;
    for (int i = 0; i < rows; ++i) {
        builder.add("Unit type " + std::to_string(i), copies(i));
    }
    return builder.finish();
}

// The literal way: one entry per card, the first `count` places shuffled.
std::vector<std::int32_t> listedDeck(const UnitTable& t, std::int32_t count, Rng64& random) {
    std::vector<std::int32_t> cards;
    for (std::int32_t row = 1; row <= t.ItemCount(); ++row) {
        cards.insert(cards.end(), static_cast<std::size_t>(std::max(0, t.ItemFreq(row))), row);
    }
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(count), cards.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto j = i + uniformBelow(random, cards.size() - i);
        std::swap(cards[i], cards[j]);
    }
    cards.resize(n);
    return cards;
}

} // namespace

int main() {
    std::printf("deck benchmark (median of 5, ms)\n");
    const auto small = makeTable(20000, [](int i) { return i % 97 + 1; }); // ~980,000 cards
    const std::int64_t cards = deckCards(*small);
    Rng64 random(1);
    UninterruptedJob job;
    Selections s;
    const double tree = timed([&] { drawFromDeck(s, small, 1'000'000, random, job); });
    const double listed = timed([&] { (void)listedDeck(*small, 1'000'000, random); });
    std::printf("  all %lld cards of 20,000 rows: tree %8.1f, list %8.1f (%.1fx)\n",
                static_cast<long long>(cards), tree, listed, listed / tree);

    const auto huge = makeTable(1'000'000, [](int) { return 2147483647; });
    std::printf("  1,000,000 of %lld cards in 1,000,000 rows: %8.1f\n",
                static_cast<long long>(deckCards(*huge)),
                timed([&] { drawFromDeck(s, huge, 1'000'000, random, job); }));
    return 0;
}
