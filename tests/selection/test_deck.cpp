// Drawing from a deck: every card at most once, every card when all are asked for, the
// same seed the same cards, and fair chances.
#include "selection/deck.h"
#include "selection_test_support.h"

#include <QTest>

#include <algorithm>
#include <map>

using namespace vlm;
using namespace vlm::test;

Q_DECLARE_METATYPE(std::vector<std::int32_t>)

namespace {

// How many cards of each row a deck draw took.
std::map<std::int32_t, std::int32_t> cardsPerRow(const Selections& s) {
    std::map<std::int32_t, std::int32_t> counts;
    for (std::int32_t i = 1; i <= s.RollCount; ++i) {
        ++counts[s.RolledItems[static_cast<std::size_t>(i)]];
    }
    return counts;
}

std::shared_ptr<const UnitTable> deckOf(const std::vector<std::int32_t>& copies) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        names.push_back("Card " + std::to_string(i + 1));
    }
    return tableOf(names, copies);
}

// Pearson's statistic of observed counts against expected shares.
double chiSquare(const std::vector<int>& observed, const std::vector<double>& shares) {
    int total = 0;
    for (const int o : observed) {
        total += o;
    }
    double sum = 0;
    for (std::size_t k = 0; k < observed.size(); ++k) {
        const double expected = total * shares[k];
        sum += (observed[k] - expected) * (observed[k] - expected) / expected;
    }
    return sum;
}

} // namespace

class TestDeck : public QObject {
    Q_OBJECT

private slots:
    void smallDecks_data();
    void smallDecks();
    void seedRepeats();
    void stoppedDraw();
    void uniformBelowStaysBelow();
    void firstCardIsFair();
    void everyOrderIsAsLikely();
};

void TestDeck::smallDecks_data() {
    QTest::addColumn<std::vector<std::int32_t>>("copies");
    QTest::addColumn<int>("count");

    QTest::newRow("all of one row") << std::vector<std::int32_t>{3} << 3;
    QTest::newRow("more asked than held") << std::vector<std::int32_t>{2, 1, 4} << 50;
    QTest::newRow("zero and negative rows hold none")
        << std::vector<std::int32_t>{0, 2, -5, 1, 0} << 10;
    QTest::newRow("a part of the deck") << std::vector<std::int32_t>{5, 1, 3, 2} << 6;
    QTest::newRow("one card") << std::vector<std::int32_t>{1, 0, 1} << 1;
    QTest::newRow("nothing asked") << std::vector<std::int32_t>{4, 4} << 0;
    QTest::newRow("no cards at all") << std::vector<std::int32_t>{0, -1} << 5;
    QTest::newRow("no rows") << std::vector<std::int32_t>{} << 5;
    // Rows of two billion cards: a deck far too large to lay out card by card.
    QTest::newRow("huge rows") << std::vector<std::int32_t>{2147483647, 1, 2147483647} << 1000;
}

void TestDeck::smallDecks() {
    QFETCH(std::vector<std::int32_t>, copies);
    QFETCH(int, count);
    const auto table = deckOf(copies);
    const std::int64_t cards = deckCards(*table);
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        Rng64 random(seed);
        Selections s;
        UninterruptedJob job;
        drawFromDeck(s, table, count, random, job);
        QCOMPARE(s.RollCount, static_cast<std::int32_t>(std::min<std::int64_t>(count, cards)));
        QCOMPARE(s.ListedItems, s.RolledItems);
        for (const auto& [row, drawn] : cardsPerRow(s)) {
            QVERIFY2(row >= 1 && row <= table->ItemCount(), "a card of no row");
            const std::int32_t held = std::max(0, copies[static_cast<std::size_t>(row - 1)]);
            QVERIFY2(drawn <= held,
                     qPrintable(QString("row %1: %2 of %3").arg(row).arg(drawn).arg(held)));
            if (count >= cards) {
                QCOMPARE(drawn, held); // every card once
            }
        }
    }
}

void TestDeck::seedRepeats() {
    const auto table = deckOf({5, 3, 8, 1, 0, 6});
    auto draw = [&table](std::uint64_t seed) {
        Rng64 random(seed);
        Selections s;
        UninterruptedJob job;
        drawFromDeck(s, table, 12, random, job);
        return s.RolledItems;
    };
    QCOMPARE(draw(7), draw(7));
    QVERIFY(draw(7) != draw(8));
}

void TestDeck::stoppedDraw() {
    const auto table = deckOf({5, 5});
    Rng64 random(1);
    Selections s;
    StopAtJob job(4);
    drawFromDeck(s, table, 8, random, job);
    QCOMPARE(s.RollCount, 8);
    for (std::size_t i = 1; i <= 8; ++i) {
        QCOMPARE(s.RolledItems[i] != 0, i <= 4); // the cards after the stop select nothing
    }
}

void TestDeck::uniformBelowStaysBelow() {
    Rng64 random(3);
    for (const std::uint64_t bound :
         {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3}, (std::uint64_t{1} << 53) + 1,
          (std::uint64_t{1} << 63) + 1, ~std::uint64_t{0}}) {
        for (int k = 0; k < 1000; ++k) {
            QVERIFY(uniformBelow(random, bound) < bound);
        }
    }
    QCOMPARE(uniformBelow(random, 1), std::uint64_t{0});
}

// The first card over 20,000 fixed seeds: its row in proportion to the row's copies. The
// seeds are fixed, so the statistic is always the same; the bound (p < 1e-6 for three
// degrees of freedom) only fails for a real bias.
void TestDeck::firstCardIsFair() {
    const auto table = deckOf({1, 2, 0, 3, 4});
    std::vector<int> observed(5, 0);
    for (std::uint64_t seed = 0; seed < 20000; ++seed) {
        Rng64 random(seed);
        Selections s;
        UninterruptedJob job;
        drawFromDeck(s, table, 1, random, job);
        ++observed[static_cast<std::size_t>(s.RolledItems[1] - 1)];
    }
    QCOMPARE(observed[2], 0);
    observed.erase(observed.begin() + 2);
    QVERIFY2(chiSquare(observed, {0.1, 0.2, 0.3, 0.4}) < 33.0, "first card biased");
}

// Without replacement, all six orders of three single cards are equally likely: a draw
// that put cards back, or favoured a position, would fail this.
void TestDeck::everyOrderIsAsLikely() {
    const auto table = deckOf({1, 1, 1});
    std::map<std::vector<std::int32_t>, int> orders;
    for (std::uint64_t seed = 0; seed < 12000; ++seed) {
        Rng64 random(seed);
        Selections s;
        UninterruptedJob job;
        drawFromDeck(s, table, 3, random, job);
        ++orders[{s.RolledItems.begin() + 1, s.RolledItems.end()}];
    }
    QCOMPARE(orders.size(), std::size_t{6});
    std::vector<int> observed;
    for (const auto& [order, seen] : orders) {
        QVERIFY(std::is_permutation(order.begin(), order.end(), std::vector{1, 2, 3}.begin()));
        observed.push_back(seen);
    }
    QVERIFY2(chiSquare(observed, std::vector<double>(6, 1.0 / 6)) < 40.0, "orders biased");
}

QTEST_APPLESS_MAIN(TestDeck)
#include "test_deck.moc"
