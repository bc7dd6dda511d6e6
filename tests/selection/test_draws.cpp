#include "selection_test_support.h"

#include <QTest>

#include <cmath>
#include <random>

using namespace vlm;
using namespace vlm::test;

namespace {

// The rule the mapping must give, step by step: the first row whose fraction reaches
// the draw, 0 when none does.
std::int32_t linearRow(const UnitTable& t, double draw) {
    for (std::int32_t j = 1; j <= t.ItemCount(); ++j) {
        if (t.CumFreq(j) >= draw) {
            return j;
        }
    }
    return 0;
}

std::shared_ptr<const UnitTable> randomTable(std::mt19937_64& gen, std::int32_t rows, int lowest) {
    std::uniform_int_distribution<int> weight(lowest, 100);
    std::uniform_int_distribution<int> quarter(0, 3);
    UnitTableBuilder builder;
    for (std::int32_t i = 0; i < rows; ++i) {
        builder.add("Row " + std::to_string(i), quarter(gen) == 0 ? 0 : weight(gen));
    }
    return builder.finish();
}

// 0, every fraction of the table and its two neighbours, values just below 1, and some
// uniform ones: every draw where a fast search could slip.
std::vector<double> probingDraws(const UnitTable& t, std::mt19937_64& gen) {
    std::vector<double> draws = {
        0.0, std::nextafter(0.0, 1.0), 0.5, std::nextafter(1.0, 0.0), 1.0 - 1e-12, 1.0 - 1e-9};
    for (std::int32_t j = 0; j <= t.ItemCount(); ++j) {
        const double c = t.CumFreq(j);
        for (double d : {c, std::nextafter(c, -1.0), std::nextafter(c, 2.0)}) {
            if (d > 0.0 && d < 1.0) {
                draws.push_back(d);
            }
        }
    }
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int k = 0; k < 200; ++k) {
        draws.push_back(uniform(gen));
    }
    return draws;
}

Selections drawsOf(const std::vector<double>& draws) {
    Selections s;
    s.RollCount = static_cast<std::int32_t>(draws.size());
    s.RollValue.assign(1, 0.0);
    s.RollValue.insert(s.RollValue.end(), draws.begin(), draws.end());
    return s;
}

} // namespace

class TestDraws : public QObject {
    Q_OBJECT

private slots:
    void mappingFollowsTheLinearRule_data();
    void mappingFollowsTheLinearRule();
    void observedSharesFollowFrequencies();
    void boundaries_data();
    void boundaries();
    void emptyTableSelectsNothing();
    void rollStoresCountAndDraws();
    void cancelledRollLeavesLaterDrawsZero();
    void advanceEqualsSingleSteps_data();
    void advanceEqualsSingleSteps();
    void largeRollsDrawOneGeneratorsSequence_data();
    void largeRollsDrawOneGeneratorsSequence();
    void cancelledMapping_data();
    void cancelledMapping();
    void cancelledMappingKeepsTheOlderSortedOrder_data();
    void cancelledMappingKeepsTheOlderSortedOrder();
    void progressPercentages_data();
    void progressPercentages();
    void remappingKeepsTheOldTableAlive();
    void blockLookupsOfLargeTablesMatchSingleOnes();
    void yieldingManyAtOnceStopsWhereSingleYieldsWould();
};

void TestDraws::mappingFollowsTheLinearRule_data() {
    QTest::addColumn<int>("tables");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<int>("lowest");
    QTest::newRow("small, negative weights") << 400 << 12 << -50;
    QTest::newRow("medium, negative weights") << 100 << 400 << -50;
    QTest::newRow("large, negative weights") << 4 << 20000 << -50;
    QTest::newRow("medium, non-negative") << 100 << 400 << 0;
}

void TestDraws::mappingFollowsTheLinearRule() {
    QFETCH(int, tables);
    QFETCH(int, maxRows);
    QFETCH(int, lowest);
    const std::uint64_t seed = freshSeed();
    std::mt19937_64 gen(seed);
    std::uniform_int_distribution<int> size(1, maxRows);
    for (int k = 0; k < tables; ++k) {
        const auto table = randomTable(gen, size(gen), lowest);
        const std::vector<double> draws = probingDraws(*table, gen);
        Selections s = drawsOf(draws);
        UninterruptedJob job;
        mapDraws(s, table, job, {});
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const std::int32_t expected = linearRow(*table, draws[i]);
            if (s.RolledItems[i + 1] != expected || s.ListedItems[i + 1] != expected) {
                QFAIL(qPrintable(QStringLiteral("seed %1, table %2 of %3 rows, draw %4: row %5, "
                                                "expected %6")
                                     .arg(seed)
                                     .arg(k)
                                     .arg(table->ItemCount())
                                     .arg(draws[i], 0, 'g', 17)
                                     .arg(s.RolledItems[i + 1])
                                     .arg(expected)));
            }
        }
    }
}

void TestDraws::observedSharesFollowFrequencies() {
    const std::vector<std::int32_t> freqs = {5, 0, 1, 10, 0, 3, 100, 0, 7, 1, 0};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        names.push_back("Row " + std::to_string(i + 1));
    }
    const auto table = tableOf(names, freqs);
    const std::uint64_t seed = freshSeed();
    Rng64 random(seed);
    UninterruptedJob job;
    Selections s;
    constexpr std::int32_t n = 1'000'000;
    rollDraws(s, n, random, job);
    mapDraws(s, table, job, {});

    std::vector<std::int64_t> seen(freqs.size() + 1, 0);
    for (std::int32_t i = 1; i <= n; ++i) {
        ++seen[static_cast<std::size_t>(s.RolledItems[i])];
    }
    QCOMPARE(seen[0], 0);
    for (std::size_t j = 0; j < freqs.size(); ++j) {
        const double p = static_cast<double>(freqs[j]) / static_cast<double>(table->TotalFreq());
        const double sigma = std::sqrt(n * p * (1 - p));
        const auto observed = static_cast<double>(seen[j + 1]);
        if (freqs[j] == 0) {
            QVERIFY2(seen[j + 1] == 0, qPrintable(QStringLiteral("seed %1").arg(seed)));
        } else {
            QVERIFY2(std::abs(observed - n * p) <= 5 * sigma,
                     qPrintable(QStringLiteral("seed %1, row %2: %3 of %4, expected %5")
                                    .arg(seed)
                                    .arg(j + 1)
                                    .arg(observed)
                                    .arg(n)
                                    .arg(n * p)));
        }
    }
}

void TestDraws::boundaries_data() {
    QTest::addColumn<QList<int>>("freqs");
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("row");
    const QList<int> ab = {1, 3};
    QTest::newRow("at the boundary: lower row") << ab << 0.25 << 1;
    QTest::newRow("just above the boundary") << ab << std::nextafter(0.25, 1.0) << 2;
    QTest::newRow("0.2500001") << ab << 0.2500001 << 2;
    QTest::newRow("just below 1") << ab << std::nextafter(1.0, 0.0) << 2;
    QTest::newRow("0 selects row 1") << ab << 0.0 << 1;
    QTest::newRow("0 selects row 1 of frequency 0") << QList<int>{0, 4} << 0.0 << 1;
    QTest::newRow("zero row skipped") << QList<int>{0, 4} << 1e-300 << 2;
    QTest::newRow("zero row in the middle") << QList<int>{2, 0, 2} << 0.5 << 1;
    QTest::newRow("past a zero row") << QList<int>{2, 0, 2} << 0.50001 << 3;
    QTest::newRow("single row") << QList<int>{7} << 0.9 << 1;
    QTest::newRow("total 0: last row") << QList<int>{0, 0, 0} << 0.3 << 3;
    QTest::newRow("negative: fraction above 1 first") << QList<int>{5, -3, 2} << 0.9 << 1;
    QTest::newRow("0 with a negative first fraction") << QList<int>{-2, 5} << 0.0 << 2;
}

void TestDraws::boundaries() {
    QFETCH(QList<int>, freqs);
    QFETCH(double, draw);
    QFETCH(int, row);
    std::vector<std::string> names;
    std::vector<std::int32_t> weights;
    for (int f : freqs) {
        names.push_back("R" + std::to_string(names.size() + 1));
        weights.push_back(f);
    }
    Selections s = drawsOf({draw});
    UninterruptedJob job;
    mapDraws(s, tableOf(names, weights), job, {});
    QCOMPARE(s.RolledItems[1], row);
    QCOMPARE(s.ListedItems[1], s.RolledItems[1]);
}

void TestDraws::emptyTableSelectsNothing() {
    Selections s = drawsOf({0.0, 0.5, 0.99});
    UninterruptedJob job;
    mapDraws(s, UnitTable::empty(), job, {});
    QCOMPARE(s.RolledItems, (std::vector<std::int32_t>{0, 0, 0, 0}));
    orderSelections(s, true, job);
    ScriptedRandom random;
    for (bool grouped : {false, true}) {
        const Listing listing = writeListing(s, grouped, random, job, {});
        QCOMPARE(listing.text, std::string());
        QCOMPARE(listing.lineCount(), std::size_t{0});
    }
}

void TestDraws::rollStoresCountAndDraws() {
    ScriptedRandom random({0.1, 0.2, 0.3});
    UninterruptedJob job;
    Selections s;
    rollDraws(s, 7, random, job); // a longer roll before: its draws must not survive
    ScriptedRandom again({0.4, 0.5});
    rollDraws(s, 2, again, job);
    QCOMPARE(s.RollCount, 2);
    QCOMPARE(s.RollValue, (std::vector<double>{0.0, 0.4, 0.5}));

    rollDraws(s, -3, again, job);
    QCOMPARE(s.RollCount, 0);
    rollDraws(s, Selections::maxCount + 1, again, job);
    QCOMPARE(s.RollCount, Selections::maxCount);
}

void TestDraws::cancelledRollLeavesLaterDrawsZero() {
    ScriptedRandom random({0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
    StopAtJob job(3);
    Selections s;
    rollDraws(s, 6, random, job);
    QCOMPARE(s.RollCount, 6);
    QCOMPARE(s.RollValue, (std::vector<double>{0.0, 0.1, 0.2, 0.3, 0.0, 0.0, 0.0}));
    QCOMPARE(random.taken(), std::size_t{3});

    // Mapped onto a table, the zeroed positions select row 1.
    UninterruptedJob whole;
    mapDraws(s, tableOf({"A", "B", "C", "D"}), whole, {});
    QCOMPARE(s.RolledItems, (std::vector<std::int32_t>{0, 1, 1, 2, 1, 1, 1}));
}

void TestDraws::advanceEqualsSingleSteps_data() {
    QTest::addColumn<quint64>("first");
    QTest::addColumn<quint64>("then");
    for (const quint64 k : {0ULL, 1ULL, 63ULL, 64ULL, 255ULL, 256ULL, 1000ULL, 3'000'017ULL}) {
        QTest::newRow(qPrintable(QString::number(k))) << k << quint64{0};
    }
    // Past any count of single steps: two jumps against one jump of their sum.
    QTest::newRow("2^63 + 1, then 2^62 - 1")
        << 0x8000'0000'0000'0001ULL << 0x3FFF'FFFF'FFFF'FFFFULL;
}

void TestDraws::advanceEqualsSingleSteps() {
    QFETCH(quint64, first);
    QFETCH(quint64, then);
    const std::uint64_t seed = freshSeed();
    Rng64 jumped(seed);
    jumped.advance(first);
    jumped.advance(then);
    Rng64 expected(seed);
    if (then == 0) {
        for (quint64 k = 0; k < first; ++k) {
            expected.nextU64();
        }
    } else {
        expected.advance(first + then);
    }
    for (int k = 0; k < 8; ++k) {
        QVERIFY2(jumped.nextU64() == expected.nextU64(),
                 qPrintable(QStringLiteral("seed %1, output %2").arg(seed).arg(k)));
    }
}

void TestDraws::largeRollsDrawOneGeneratorsSequence_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stopAt"); // 0: never
    // Around the count from which the draws are made on several threads.
    for (const int n : {32'767, 32'768, 32'769, 100'003, 1'000'000}) {
        QTest::newRow(qPrintable(QString::number(n))) << n << 0;
    }
    for (const int stop : {1, 12'345, 700'001, 999'999, 1'000'000}) {
        QTest::newRow(qPrintable(QStringLiteral("1000000, stopped at %1").arg(stop)))
            << 1'000'000 << stop;
    }
}

void TestDraws::largeRollsDrawOneGeneratorsSequence() {
    QFETCH(int, count);
    QFETCH(int, stopAt);
    const std::uint64_t seed = freshSeed();
    Rng64 random(seed);
    StopAtJob job(stopAt);
    Selections s;
    rollDraws(s, count, random, job);

    // Drawn one after another up to the stop, 0 after it, and the generator left just
    // past the last draw kept, where the crit dice go on drawing.
    Rng64 one(seed);
    const int drawn = stopAt != 0 ? stopAt : count;
    QCOMPARE(s.RollCount, count);
    QCOMPARE(s.RollValue.size(), static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        const double expected = i <= drawn ? one.next() : 0.0;
        if (s.RollValue[static_cast<std::size_t>(i)] != expected) {
            QFAIL(qPrintable(QStringLiteral("seed %1, draw %2").arg(seed).arg(i)));
        }
    }
    for (int k = 0; k < 8; ++k) {
        QVERIFY2(random.nextU64() == one.nextU64(),
                 qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
}

void TestDraws::cancelledMapping_data() {
    QTest::addColumn<bool>("sameTable");
    QTest::addColumn<QList<int>>("rows");
    // Draws select D, C, B, A; the earlier mapping selected A everywhere.
    QTest::newRow("another table: the rest selects nothing") << false << QList<int>{4, 3, 0, 0};
    QTest::newRow("same table: the rest keeps its selection") << true << QList<int>{4, 3, 1, 1};
}

void TestDraws::cancelledMapping() {
    QFETCH(bool, sameTable);
    QFETCH(QList<int>, rows);
    const auto table = tableOf({"A", "B", "C", "D"});
    Selections s = drawsOf({0.0, 0.0, 0.0, 0.0});
    UninterruptedJob whole;
    mapDraws(s, sameTable ? table : tableOf({"A", "B", "C", "D"}), whole, {});
    s.RollValue = {0.0, 0.9, 0.7, 0.4, 0.1};

    StopAtJob job(2);
    QList<int> percents;
    mapDraws(s, table, job, [&percents](int p) { percents << p; });
    QCOMPARE(s.table, table);
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(s.RolledItems[i], rows[i - 1]);
        QCOMPARE(s.ListedItems[i], rows[i - 1]);
    }
    QCOMPARE(percents, QList<int>{25}); // the stopping selection reports nothing
}

void TestDraws::cancelledMappingKeepsTheOlderSortedOrder_data() {
    QTest::addColumn<int>("neverDrawn");
    // Rows that are never drawn make a table large enough for the other way of keeping it.
    QTest::newRow("small table: made again at the stop") << 0;
    QTest::newRow("large table: left to be made when read") << 5000;
}

// The order by text of the roll before may still wait to be put in place when the next
// mapping stops: what it keeps beyond the stop is that order, not the draw order.
void TestDraws::cancelledMappingKeepsTheOlderSortedOrder() {
    QFETCH(int, neverDrawn);
    std::vector<std::string> names{"C", "A", "B"};
    std::vector<std::int32_t> freqs{1, 1, 1};
    for (int i = 0; i < neverDrawn; ++i) {
        names.push_back("Z" + std::to_string(i));
        freqs.push_back(0);
    }
    const auto table = tableOf(names, freqs);
    Selections s = drawsOf({0.1, 0.5, 0.9, 0.1}); // C, A, B, C
    UninterruptedJob whole;
    mapDraws(s, table, whole, {});
    orderSelections(s, true, whole);
    s.RollValue = {0.0, 0.9, 0.9, 0.9, 0.9};

    StopAtJob job(2);
    mapDraws(s, table, job, {});
    QCOMPARE(s.RolledItems, (std::vector<std::int32_t>{0, 3, 3, 3, 1}));
    QCOMPARE(s.ListedItems, (std::vector<std::int32_t>{0, 3, 3, 1, 1}));

    // Two stops in a row before anything reads the order: the second keeps what the
    // first left beyond its own stop, the older order beyond both.
    Selections again = drawsOf({0.1, 0.5, 0.9, 0.1});
    mapDraws(again, table, whole, {});
    orderSelections(again, true, whole);
    again.RollValue = {0.0, 0.5, 0.5, 0.5, 0.5}; // A
    StopAtJob first(2);
    mapDraws(again, table, first, {});
    again.RollValue = {0.0, 0.1, 0.1, 0.1, 0.1}; // C
    StopAtJob second(1);
    mapDraws(again, table, second, {});
    QCOMPARE(again.RolledItems, (std::vector<std::int32_t>{0, 1, 2, 3, 1}));
    QCOMPARE(again.ListedItems, (std::vector<std::int32_t>{0, 1, 2, 1, 1}));
}

void TestDraws::progressPercentages_data() {
    QTest::addColumn<int>("count");
    for (int n : {1, 2, 3, 7, 199, 200, 201, 1000, 12345, 1'000'000}) {
        QTest::newRow(qPrintable(QString::number(n))) << n;
    }
}

void TestDraws::progressPercentages() {
    QFETCH(int, count);
    // Element by element: the whole percentage, reported when it differs from the last.
    QList<QPair<qint64, int>> expected;
    int last = 0;
    for (int i = 1; i <= count; ++i) {
        const int p = static_cast<int>(std::nearbyint(static_cast<double>(i) / count * 100.0));
        if (p != last) {
            expected << qMakePair(qint64{i}, p);
            last = p;
        }
    }
    if (count == 1'000'000) {
        QCOMPARE(expected.first(), qMakePair(qint64{5001}, 1));
    }

    const auto table = tableOf({"A"});
    Selections s = drawsOf(std::vector<double>(static_cast<std::size_t>(count), 0.0));
    StopAtJob job;
    QList<QPair<qint64, int>> mapped;
    mapDraws(s, table, job, [&](int p) { mapped << qMakePair(job.yields(), p); });
    QCOMPARE(mapped, expected);

    StopAtJob listingJob;
    QList<QPair<qint64, int>> listed;
    ScriptedRandom random;
    writeListing(s, true, random, listingJob,
                 [&](int p) { listed << qMakePair(listingJob.yields(), p); });
    QCOMPARE(listed, expected);
}

void TestDraws::remappingKeepsTheOldTableAlive() {
    Selections s = drawsOf({0.1, 0.9});
    UninterruptedJob job;
    mapDraws(s, tableOf({"Old A", "Old B"}), job, {});
    const Selections earlier = s;

    mapDraws(s, tableOf({"New A", "New B"}), job, {});
    ScriptedRandom random;
    QCOMPARE(linesOf(writeListing(s, false, random, job, {})), (QStringList{"New A", "New B"}));
    // The old table lives on in the selections made from it.
    QCOMPARE(linesOf(writeListing(earlier, false, random, job, {})),
             (QStringList{"Old A", "Old B"}));
}

void TestDraws::blockLookupsOfLargeTablesMatchSingleOnes() {
    // Tables too large for the cache are mapped a block at a time; every probing draw,
    // and draws outside [0, 1) as a list of draws may hold, must find the row a single
    // look-up finds.
    const std::uint64_t seed = freshSeed();
    std::mt19937_64 gen(seed);
    for (const std::int32_t rows : {70'000, 300'000}) {
        const auto table = randomTable(gen, rows, -50);
        std::vector<double> draws = probingDraws(*table, gen);
        for (double d : {-0.0, -1.0, 1.0, 2.0, std::nan(""), -1e-300}) {
            draws.insert(draws.begin() + static_cast<std::ptrdiff_t>(draws.size() / 3), d);
        }
        Selections s = drawsOf(draws);
        UninterruptedJob job;
        mapDraws(s, table, job, {});
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (s.RolledItems[i + 1] != table->rowForDraw(draws[i])) {
                QFAIL(qPrintable(QStringLiteral("seed %1, %2 rows, draw %3: row %4, expected %5")
                                     .arg(seed)
                                     .arg(rows)
                                     .arg(draws[i], 0, 'g', 17)
                                     .arg(s.RolledItems[i + 1])
                                     .arg(table->rowForDraw(draws[i]))));
            }
        }
    }
}

void TestDraws::yieldingManyAtOnceStopsWhereSingleYieldsWould() {
    // A job that polls every `interval` elements and asks to stop at its stopAt-th poll.
    class PollingJob final : public Job {
    public:
        PollingJob(std::int32_t interval, int stopAt) : Job(interval), stopAt_(stopAt) {}
        bool cancelled() const override { return polls >= stopAt_; }
        int polls = 0;

    protected:
        bool poll() override {
            ++polls;
            return cancelled();
        }

    private:
        int stopAt_;
    };
    std::mt19937_64 gen(7);
    for (const std::int32_t interval : {1, 2, 3, 256}) {
        for (const int stopAt : {1, 2, 5, 40}) {
            PollingJob single(interval, stopAt);
            std::int64_t singleStop = 0;
            for (std::int64_t i = 1; singleStop == 0; ++i) {
                singleStop = single.yield() ? i : 0;
            }
            PollingJob many(interval, stopAt);
            std::int64_t at = 0;
            bool stopped = false;
            while (!stopped) {
                const auto n = static_cast<std::int32_t>(gen() % 700);
                const std::int32_t done = many.yield(n, stopped);
                QVERIFY(done == n || stopped);
                at += done;
            }
            QCOMPARE(at, singleStop);
            QCOMPARE(many.polls, single.polls);
        }
    }
}

QTEST_APPLESS_MAIN(TestDraws)
#include "test_draws.moc"
