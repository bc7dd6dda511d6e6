#include "selection_test_support.h"

#include <QTest>

#include <cmath>

using namespace vlm;
using namespace vlm::test;

namespace {

std::vector<double> facesToDraws(const QList<int>& faces) {
    std::vector<double> draws;
    for (int f : faces) {
        draws.push_back(face(f));
    }
    return draws;
}

Listing listOnce(const Selections& s, bool grouped, RandomSource& random, Job& job) {
    return writeListing(s, grouped, random, job, {});
}

} // namespace

class TestListing : public QObject {
    Q_OBJECT

private slots:
    void grouping_data();
    void grouping();
    void longListingsMatchTheStraightRule();
    void lineFormats_data();
    void lineFormats();
    void critTable_data();
    void critTable();
    void listingTextEndsEveryLine();
    void cancelledListingKeepsItsLines_data();
    void cancelledListingKeepsItsLines();
    void largeCritGroupSumsEveryMember();
    void sameSeedSameCrits();
    void longStoppedPassesKeepWhatOneAtATimeKeeps_data();
    void longStoppedPassesKeepWhatOneAtATimeKeeps();
};

void TestListing::grouping_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("lines");
    const QStringList ab = {"A", "B"};
    QTest::newRow("plain, draw order")
        << ab << QList<int>{1, 2, 1} << false << false << QStringList{"A", "B", "A"};
    QTest::newRow("plain, sorted")
        << ab << QList<int>{1, 2, 1} << true << false << QStringList{"A", "A", "B"};
    QTest::newRow("grouped, sorted")
        << ab << QList<int>{1, 2, 1} << true << true << QStringList{"2 x A", "1 x B"};
    QTest::newRow("grouped, unsorted: neighbours only")
        << ab << QList<int>{1, 1, 2, 1} << false << true << QStringList{"2 x A", "1 x B", "1 x A"};
    QTest::newRow("case makes separate groups")
        << QStringList{"Alpha", "alpha"} << QList<int>{1, 2, 1} << true << true
        << QStringList{"2 x Alpha", "1 x alpha"};
    QTest::newRow("single") << QStringList{"X"} << QList<int>{1} << false << true
                            << QStringList{"1 x X"};
    QTest::newRow("equal texts of two rows merge")
        << QStringList{"A", "A"} << QList<int>{1, 2} << false << true << QStringList{"2 x A"};
    QTest::newRow("empty text, plain")
        << QStringList{""} << QList<int>{1, 1} << false << false << QStringList{"", ""};
    QTest::newRow("empty text, grouped")
        << QStringList{""} << QList<int>{1, 1} << false << true << QStringList{"2 x "};
    QTest::newRow("nothing rolled") << ab << QList<int>{} << true << true << QStringList{};
    QTest::newRow("rows that select nothing, plain")
        << ab << QList<int>{1, 0, 1} << false << false << QStringList{"A", "A"};
    QTest::newRow("rows that select nothing, grouped")
        << ab << QList<int>{1, 0, 1, 0} << false << true << QStringList{"2 x A"};
}

void TestListing::grouping() {
    QFETCH(QStringList, names);
    QFETCH(QList<int>, rows);
    QFETCH(bool, sorted);
    QFETCH(bool, grouped);
    QFETCH(QStringList, lines);
    Selections s = selectionsOf(tableOf(names), rows);
    UninterruptedJob job;
    orderSelections(s, sorted, job);
    ScriptedRandom random;
    QCOMPARE(linesOf(listOnce(s, grouped, random, job)), lines);
}

// Long listings (well past any read-ahead) of tables with repeated texts, in draw and in
// sorted order, with rows that select nothing, against the rule written out plainly.
void TestListing::longListingsMatchTheStraightRule() {
    const std::uint64_t seed = freshSeed();
    Rng64 gen(seed);
    const QStringList names = {"A", "B", "A", "C", "B", "D", "A"};
    const auto table = tableOf(names);
    for (int round = 0; round < 40; ++round) {
        QList<int> rows;
        const int n = static_cast<int>(gen.nextU64() % 3000);
        const bool runs = round % 2 == 0; // long runs of one row, or a fresh row each time
        for (int i = 0; i < n; ++i) {
            const int row = static_cast<int>(gen.nextU64() % (names.size() + 1)); // 0 too
            rows << (runs && i > 0 && gen.nextU64() % 8 != 0 ? rows.back() : row);
        }
        for (bool sorted : {false, true}) {
            Selections s = selectionsOf(table, rows);
            UninterruptedJob job;
            orderSelections(s, sorted, job);
            QStringList plain;
            QStringList grouped;
            QString group;
            int members = 0;
            for (int i = 1; i <= n; ++i) {
                const int row = s.ListedItems[i];
                if (row == 0) {
                    continue;
                }
                const QString text = names[row - 1];
                plain << text;
                if (members > 0 && text == group) {
                    ++members;
                    continue;
                }
                if (members > 0) {
                    grouped << QStringLiteral("%1 x %2").arg(members).arg(group);
                }
                group = text;
                members = 1;
            }
            if (members > 0) {
                grouped << QStringLiteral("%1 x %2").arg(members).arg(group);
            }
            ScriptedRandom random;
            const QString context = QStringLiteral("seed %1, round %2").arg(seed).arg(round);
            QVERIFY2(linesOf(listOnce(s, false, random, job)) == plain, qPrintable(context));
            QVERIFY2(linesOf(listOnce(s, true, random, job)) == grouped, qPrintable(context));
        }
    }
}

void TestListing::lineFormats_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QList<int>>("faces"); // the dice, in the order they are thrown
    QTest::addColumn<QStringList>("lines");
    const QStringList scout = {"Scout Team (crit)"};
    QTest::newRow("plain") << QStringList{"Tank"} << QList<int>{1} << false << QList<int>{}
                           << QStringList{"Tank"};
    QTest::newRow("crit") << scout << QList<int>{1} << false << QList<int>{6, 6}
                          << QStringList{"Scout Team (3 crits)"};
    QTest::newRow("0 crits, plural") << scout << QList<int>{1} << false << QList<int>{1, 1}
                                     << QStringList{"Scout Team (0 crits)"};
    QTest::newRow("1 crits, plural") << scout << QList<int>{1} << false << QList<int>{4, 4}
                                     << QStringList{"Scout Team (1 crits)"};
    QTest::newRow("marker alone") << QStringList{"(crit)"} << QList<int>{1} << false
                                  << QList<int>{5, 5} << QStringList{"(2 crits)"};
    QTest::newRow("marker in capitals")
        << QStringList{"Scout Team (Crit)", "Tank (CRIT)"} << QList<int>{1, 2} << false
        << QList<int>{6, 6, 2, 6} << QStringList{"Scout Team (3 crits)", "Tank (1 crits)"};
    QTest::newRow("blank after the marker")
        << QStringList{"Scout Team (crit) "} << QList<int>{1} << false << QList<int>{}
        << QStringList{"Scout Team (crit) "};
    QTest::newRow("grouped plain") << QStringList{"Tank"} << QList<int>{1, 1, 1} << true
                                   << QList<int>{} << QStringList{"3 x Tank"};
    QTest::newRow("grouped crit: one throw per member")
        << scout << QList<int>{1, 1, 1} << true << QList<int>{4, 4, 5, 5, 1, 2}
        << QStringList{"3 x Scout Team (3 crits)"};
    QTest::newRow("dice in listing order")
        << QStringList{"A (crit)", "B", "C (crit)"} << QList<int>{1, 2, 3, 3} << true
        << QList<int>{6, 6, 1, 1, 5, 6}
        << QStringList{"1 x A (3 crits)", "1 x B", "2 x C (2 crits)"};
}

void TestListing::lineFormats() {
    QFETCH(QStringList, names);
    QFETCH(QList<int>, rows);
    QFETCH(bool, grouped);
    QFETCH(QList<int>, faces);
    QFETCH(QStringList, lines);
    const Selections s = selectionsOf(tableOf(names), rows);
    ScriptedRandom random(facesToDraws(faces));
    UninterruptedJob job;
    QCOMPARE(linesOf(listOnce(s, grouped, random, job)), lines);
    QCOMPARE(random.taken(), static_cast<std::size_t>(faces.size()));
}

void TestListing::critTable_data() {
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<int>("crits");
    QTest::newRow("2") << face(1) << face(1) << 0;
    QTest::newRow("7") << face(3) << face(4) << 0;
    QTest::newRow("8") << face(2) << face(6) << 1;
    QTest::newRow("9") << face(4) << face(5) << 1;
    QTest::newRow("10") << face(6) << face(4) << 2;
    QTest::newRow("11") << face(5) << face(6) << 2;
    QTest::newRow("12") << face(6) << face(6) << 3;
    QTest::newRow("lowest draws") << 0.0 << 0.0 << 0;
    QTest::newRow("highest draws") << std::nextafter(1.0, 0.0) << std::nextafter(1.0, 0.0) << 3;
    QTest::newRow("just below a face") << 5.0 / 6.0 - 1e-12 << face(6) << 2;
}

void TestListing::critTable() {
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(int, crits);
    QCOMPARE(critsOfThrow(first, second), crits);
}

void TestListing::listingTextEndsEveryLine() {
    Selections s = selectionsOf(tableOf({"A", "B"}), {2, 1, 1});
    UninterruptedJob job;
    orderSelections(s, true, job);
    ScriptedRandom random;
    const Listing listing = listOnce(s, true, random, job);
    QCOMPARE(listing.text, std::string("2 x A\r\n1 x B\r\n"));
    QCOMPARE(listing.lineStarts, (std::vector<std::uint32_t>{0, 7}));
    QCOMPARE(listing.line(1), std::string_view("1 x B"));
}

void TestListing::cancelledListingKeepsItsLines_data() {
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<QString>("text");
    // The listing order is A, A, B, B, C; a stop at k leaves element k unhandled.
    QTest::newRow("plain, at once") << false << 1 << "";
    QTest::newRow("plain, at 3") << false << 3 << "A\r\nA\r\n";
    QTest::newRow("plain, at the last") << false << 5 << "A\r\nA\r\nB\r\nB\r\n";
    QTest::newRow("plain, not stopped") << false << 0 << "A\r\nA\r\nB\r\nB\r\nC\r\n";
    QTest::newRow("grouped, at 3: open group dropped") << true << 3 << "";
    QTest::newRow("grouped, at 4") << true << 4 << "2 x A\r\n";
    QTest::newRow("grouped, at the last") << true << 5 << "2 x A\r\n";
    QTest::newRow("grouped, not stopped") << true << 0 << "2 x A\r\n2 x B\r\n1 x C\r\n";
}

void TestListing::cancelledListingKeepsItsLines() {
    QFETCH(bool, grouped);
    QFETCH(int, stopAt);
    QFETCH(QString, text);
    const Selections s = selectionsOf(tableOf({"A", "B", "C"}), {1, 1, 2, 2, 3});
    StopAtJob job(stopAt);
    ScriptedRandom random;
    QList<int> percents;
    const Listing listing =
        writeListing(s, grouped, random, job, [&percents](int p) { percents << p; });
    QCOMPARE(QString::fromStdString(listing.text), text);
    QCOMPARE(listing.lineCount(), static_cast<std::size_t>(text.count("\r\n")));
    // Progress is shown for every element handled, none for the one stopped at.
    const int handled = stopAt == 0 ? 5 : stopAt - 1;
    QCOMPARE(percents.size(), handled);
}

void TestListing::largeCritGroupSumsEveryMember() {
    const QList<int> rows(100'000, 1);
    const Selections s = selectionsOf(tableOf({"Scout (crit)"}), rows);
    UninterruptedJob job;
    ScriptedRandom sixes(std::vector<double>(200'000, face(6)));
    QCOMPARE(listOnce(s, true, sixes, job).text, std::string("100000 x Scout (300000 crits)\r\n"));

    Rng64 random(freshSeed());
    const std::string line(listOnce(s, true, random, job).line(0));
    const std::string prefix = "100000 x Scout (";
    QVERIFY(line.starts_with(prefix) && line.ends_with(" crits)"));
    const long crits = std::stol(line.substr(prefix.size()));
    // About 61,000 on average: far beyond 16 bits, never beyond three per member.
    QVERIFY2(crits > 32767 && crits <= 300'000, line.c_str());
}

void TestListing::sameSeedSameCrits() {
    const Selections s = selectionsOf(tableOf({"A (crit)", "B (crit)"}), {1, 2, 1, 2, 2, 1});
    UninterruptedJob job;
    Rng64 first(42);
    Rng64 second(42);
    QCOMPARE(listOnce(s, false, first, job).text, listOnce(s, false, second, job).text);
}

namespace {

// The program's generator behind the plain interface: the same numbers, but the listing
// writes them one line at a time, as it does for any source of its own.
class OneAtATime final : public RandomSource {
public:
    explicit OneAtATime(const Rng64& from) : rng_(from) {}
    void reseed(std::uint64_t seed) override { rng_.reseed(seed); }
    double next() override { return rng_.next(); }

private:
    Rng64 rng_;
};

// Names of every length class, a crit item among every few.
std::shared_ptr<const UnitTable> longTable(int rows) {
    std::vector<std::string> names;
    std::vector<std::int32_t> freqs;
    for (int i = 0; i < rows; ++i) {
        names.push_back("Unit " + std::to_string(i * 7919 % rows) + (i % 5 == 0 ? " (crit)" : ""));
        freqs.push_back(i % 9 + 1);
    }
    return tableOf(names, freqs);
}

// The first of the longest lines, found plainly.
std::size_t firstLongestLine(const Listing& listing) {
    std::size_t widest = 0;
    for (std::size_t i = 1; i < listing.lineCount(); ++i) {
        widest = listing.line(i).size() > listing.line(widest).size() ? i : widest;
    }
    return widest;
}

} // namespace

// Long rolls are mapped and listed on several threads, work done ahead of the pass: a
// stop must still keep the lines, percentages, yields and generator state that the pass
// one selection at a time keeps.
void TestListing::longStoppedPassesKeepWhatOneAtATimeKeeps_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("grouped");
    const int count = 60'000;
    QTest::addColumn<qint64>("stopAt");
    for (const int rows : {30, 50'000}) {
        for (const auto& [sorted, grouped] :
             {std::pair{false, false}, {true, false}, {true, true}}) {
            for (const qint64 stopAt :
                 {qint64{0}, qint64{1}, qint64{2}, qint64{count / 3}, qint64{count}}) {
                QTest::addRow("%d rows, %s, stop at %lld", rows,
                              grouped ? "grouped" : (sorted ? "sorted" : "plain"),
                              static_cast<long long>(stopAt))
                    << rows << sorted << grouped << stopAt;
            }
        }
    }
}

void TestListing::longStoppedPassesKeepWhatOneAtATimeKeeps() {
    QFETCH(int, rows);
    QFETCH(bool, sorted);
    QFETCH(bool, grouped);
    QFETCH(qint64, stopAt);
    const auto table = longTable(rows);
    UninterruptedJob whole;
    Rng64 random(99);
    Selections s;
    rollDraws(s, 60'000, random, whole);
    mapDraws(s, table, whole, {});
    orderSelections(s, sorted, whole);

    OneAtATime plain(random);
    QList<int> percents;
    QList<int> plainPercents;
    StopAtJob job(stopAt);
    StopAtJob plainJob(stopAt);
    const Listing listing =
        writeListing(s, grouped, random, job, [&percents](int p) { percents << p; });
    const Listing expected =
        writeListing(s, grouped, plain, plainJob, [&plainPercents](int p) { plainPercents << p; });
    QCOMPARE(listing.lineCount(), expected.lineCount());
    QVERIFY(listing.text == expected.text);
    QVERIFY(listing.lineStarts == expected.lineStarts);
    QCOMPARE(expected.widestLine, firstLongestLine(expected));
    QCOMPARE(listing.widestLine, expected.widestLine);
    QCOMPARE(percents, plainPercents);
    QCOMPARE(job.yields(), plainJob.yields());
    QCOMPARE(random.next(), plain.next()); // the next roll's dice follow on alike
}

QTEST_APPLESS_MAIN(TestListing)
#include "test_listing.moc"
