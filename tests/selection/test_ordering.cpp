#include "selection_test_support.h"

#include <QTest>

#include <algorithm>
#include <random>

using namespace vlm;
using namespace vlm::test;

namespace {

QList<int> allRows(const QStringList& names) {
    QList<int> rows;
    for (int i = 1; i <= names.size(); ++i) {
        rows << i;
    }
    return rows;
}

} // namespace

class TestOrdering : public QObject {
    Q_OBJECT

private slots:
    void sortedOrder_data();
    void sortedOrder();
    void unsortedKeepsTheDrawOrder();
    void sortIsAnOrdinalPermutation();
    void cancelledSortLeavesTheDrawOrder_data();
    void cancelledSortLeavesTheDrawOrder();
};

void TestOrdering::sortedOrder_data() {
    QTest::addColumn<QStringList>("names"); // one row each, selected in this order
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("digits, capitals, small letters")
        << QStringList{"Zulu", "alpha", "Alpha", "10 Units", "9 Units"}
        << QStringList{"10 Units", "9 Units", "Alpha", "Zulu", "alpha"};
    QTest::newRow("a prefix first")
        << QStringList{"Alpha II", "Alpha"} << QStringList{"Alpha", "Alpha II"};
    QTest::newRow("bytes above 0x7F after ASCII")
        << QStringList{QString::fromUtf8("\xc3\x84rger"), "zebra", "Zebra", "~"}
        << QStringList{"Zebra", "zebra", "~", QString::fromUtf8("\xc3\x84rger")};
    QTest::newRow("equal texts in different rows")
        << QStringList{"B", "A", "B", "A"} << QStringList{"A", "A", "B", "B"};
    QTest::newRow("two in descending order") << QStringList{"B", "A"} << QStringList{"A", "B"};
    QTest::newRow("one") << QStringList{"X"} << QStringList{"X"};
}

void TestOrdering::sortedOrder() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    Selections s = selectionsOf(tableOf(names), allRows(names));
    UninterruptedJob job;
    orderSelections(s, true, job);
    QCOMPARE(listedTexts(s), sorted);
    QCOMPARE(s.RolledItems, selectionsOf(s.table, allRows(names)).RolledItems);
}

void TestOrdering::unsortedKeepsTheDrawOrder() {
    const QStringList names = {"C", "A", "B"};
    Selections s = selectionsOf(tableOf(names), {3, 1, 3, 2, 1});
    UninterruptedJob job;
    orderSelections(s, true, job);
    QCOMPARE(listedTexts(s), (QStringList{"A", "B", "B", "C", "C"}));
    orderSelections(s, false, job);
    QCOMPARE(s.ListedItems, s.RolledItems);
}

void TestOrdering::sortIsAnOrdinalPermutation() {
    const std::uint64_t seed = freshSeed();
    std::mt19937_64 gen(seed);
    const std::string alphabet[] = {"a", "A", "b", "B", " ", "1", "(", "\xc3\xa9", "\xe2\x82\xac"};
    std::uniform_int_distribution<int> letter(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 4);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> names(std::uniform_int_distribution<int>(1, 300)(gen));
        for (std::string& name : names) {
            for (int k = length(gen); k > 0; --k) {
                name += alphabet[letter(gen)];
            }
        }
        const auto table = tableOf(names, std::vector<std::int32_t>(names.size(), 1));
        std::uniform_int_distribution<int> row(1, table->ItemCount());
        QList<int> rows;
        for (int i = std::uniform_int_distribution<int>(0, 2000)(gen); i > 0; --i) {
            rows << row(gen);
        }
        Selections s = selectionsOf(table, rows);
        UninterruptedJob job;
        orderSelections(s, true, job);

        std::vector<std::string> expected, listed;
        for (int r : rows) {
            expected.emplace_back(table->ItemName(r));
        }
        std::sort(expected.begin(), expected.end());
        for (std::int32_t i = 1; i <= s.RollCount; ++i) {
            listed.emplace_back(table->ItemName(s.ListedItems[i]));
        }
        QVERIFY2(listed == expected, qPrintable(QStringLiteral("seed %1").arg(seed)));
        std::vector<std::int32_t> a(s.RolledItems.begin() + 1, s.RolledItems.end());
        std::vector<std::int32_t> b(s.ListedItems.begin() + 1, s.ListedItems.end());
        QVERIFY(std::is_permutation(a.begin(), a.end(), b.begin(), b.end()));
    }
}

void TestOrdering::cancelledSortLeavesTheDrawOrder_data() {
    QTest::addColumn<int>("stopAt");
    QTest::newRow("first element") << 1;
    QTest::newRow("middle") << 3;
    QTest::newRow("last element") << 5;
}

void TestOrdering::cancelledSortLeavesTheDrawOrder() {
    QFETCH(int, stopAt);
    Selections s = selectionsOf(tableOf({"C", "A", "B"}), {3, 1, 3, 2, 1});
    s.ListedItems.assign(6, 2); // an older listing order must not survive
    StopAtJob job(stopAt);
    orderSelections(s, true, job);
    QCOMPARE(s.ListedItems, s.RolledItems);
    QCOMPARE(job.yields(), qint64{stopAt});
}

QTEST_APPLESS_MAIN(TestOrdering)
#include "test_ordering.moc"
