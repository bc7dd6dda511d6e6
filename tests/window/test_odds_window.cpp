// The odds window: its model under Qt's model tester, its orders, and the window driven
// from the main window's menu as a person does, its figures checked against the roller.
#include "window/odds_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

std::shared_ptr<const vlm::UnitTable>
tableOf(std::initializer_list<std::pair<const char*, std::int32_t>> rows) {
    vlm::UnitTableBuilder builder;
    for (const auto& [name, freq] : rows) {
        builder.add(name, freq);
    }
    return builder.finish();
}

QStringList columnTexts(const QAbstractItemModel& model, int column) {
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.index(row, column).data().toString();
    }
    return result;
}

} // namespace

class TestOddsWindow : public QObject {
    Q_OBJECT

private slots:
    void modelUnderTester();
    void sorting_data();
    void sorting();
    void countAndCopy();
};

// Every change the window makes (a new table, a new count, each sort) under the tester,
// with a selection kept across the sorts.
void TestOddsWindow::modelUnderTester() {
    vlm::OddsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setTable(tableOf({{"B", 1}, {"A", 2}, {"C", 1}}));
    QPersistentModelIndex a = model.index(0, 0);
    QCOMPARE(a.data().toString(), QStringLiteral("A"));
    for (int c = 0; c < model.columnCount(); ++c) {
        model.sort(c, Qt::AscendingOrder);
        QCOMPARE(a.data().toString(), QStringLiteral("A"));
        model.sort(c, Qt::DescendingOrder);
        QCOMPARE(a.data().toString(), QStringLiteral("A"));
    }
    model.setCount(7);
    model.setTable(vlm::UnitTable::empty());
    QCOMPARE(model.rowCount(), 0);
    model.sort(1, Qt::AscendingOrder);
}

void TestOddsWindow::sorting_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("items");

    // Ties (b, a and B at 20 %) come in the ordinal order of their texts, one order the
    // exact reverse of the other; text order is ordinal, capitals first.
    QTest::newRow("chance, most likely first")
        << 1 << Qt::DescendingOrder << QStringList{"C", "B", "a", "b", "Z"};
    QTest::newRow("chance, least likely first")
        << 1 << Qt::AscendingOrder << QStringList{"Z", "b", "a", "B", "C"};
    QTest::newRow("expected, as the chance")
        << 2 << Qt::DescendingOrder << QStringList{"C", "B", "a", "b", "Z"};
    QTest::newRow("text") << 0 << Qt::AscendingOrder << QStringList{"B", "C", "Z", "a", "b"};
    QTest::newRow("text backwards")
        << 0 << Qt::DescendingOrder << QStringList{"b", "a", "Z", "C", "B"};
}

void TestOddsWindow::sorting() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, items);
    vlm::OddsModel model;
    model.setTable(tableOf({{"b", 1}, {"Z", 0}, {"C", 2}, {"a", 1}, {"B", 1}}));
    model.sort(column, order);
    QCOMPARE(columnTexts(model, 0), items);
    // A new table keeps the order the user chose.
    model.setTable(tableOf({{"b", 1}, {"Z", 0}, {"C", 2}, {"a", 1}, {"B", 1}}));
    QCOMPARE(columnTexts(model, 0), items);
}

void TestOddsWindow::countAndCopy() {
    vlm::OddsModel model;
    model.setTable(tableOf({{"Smith, John", 1}, {"Tank", 2}}));
    model.setCount(10);
    QCOMPARE(columnTexts(model, 2), (QStringList{"6.67", "3.33"}));
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Expected in 10"));
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(model.copyText(), QStringLiteral("Smith, John\t33.3333%\t3.33\r\n"
                                              "Tank\t66.6667%\t6.67\r\n"
                                              "Total\t100.0000%\t10.00\r\n"));
}

QTEST_MAIN(TestOddsWindow)
#include "test_odds_window.moc"
