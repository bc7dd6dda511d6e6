// The odds window: its model under Qt's model tester, its orders, and the window driven
// from the main window's menu as a person does, its figures checked against the roller.
#include "table/unit_table_builder.h"
#include "window/odds_model.h"
#include "window/odds_window.h"
#include "window_fixture.h"

// Memory that runs out where the odds of a large table are worked out, and nowhere else.
#include "failing_new.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTableView>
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

// What `vellamund-roll --odds -n COUNT NAME` prints in the fixture's folder.
QByteArray rollerOdds(const WindowFixture& f, const QString& name, int count,
                      const QStringList& more = {}) {
    QProcess roller;
    roller.setWorkingDirectory(f.dir.path());
    roller.start(
        QStringLiteral(VLM_ROLL),
        QStringList{QStringLiteral("--odds"), QStringLiteral("-n"), QString::number(count)} + more +
            QStringList{name});
    roller.waitForFinished(60000);
    return roller.readAllStandardOutput();
}

// The rows of the odds window as a person reads them: the three cells of a row, tab
// between them.
QStringList shownRows(const QTableView* view) {
    QStringList rows;
    const QAbstractItemModel& model = *view->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) {
            cells << model.index(row, c).data().toString();
        }
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows;
}

QStringList linesOf(const QByteArray& out) {
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

// Two lists with an item in common, and a nested list of both: the common item's chance
// is the sum over the lists, a negative row holds the next one back.
void writeNestedLists(const WindowFixture& f) {
    f.writeFile(QStringLiteral("Left.txt"), "Scout,1\nTank,2\n");
    f.writeFile(QStringLiteral("Right.txt"), "Tank,3\nGhost,-1\nMortar,1\nSniper,2\n");
    f.writeFile(QStringLiteral("Both.txt"), "Left.txt,2\nRight.txt,1\n");
}

} // namespace

class TestOddsWindow : public QObject {
    Q_OBJECT

private slots:
    void modelUnderTester();
    void sorting_data();
    void sorting();
    void countAndCopy();
    void longNamesShowTheirStart();
    void sameFiguresAsTheRoller_data();
    void sameFiguresAsTheRoller();
    void followsTheWindow();
    void headingsAndFiguresFit();
    void memoryRunsOut_data();
    void memoryRunsOut();
    void menuItemNeedsATable();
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

    // Ties (b, a and B at 20 %) come in the ordinal order of their texts both ways; text
    // order is ordinal, capitals first.
    QTest::newRow("chance, most likely first")
        << 1 << Qt::DescendingOrder << QStringList{"C", "B", "a", "b", "Z"};
    QTest::newRow("chance, least likely first")
        << 1 << Qt::AscendingOrder << QStringList{"Z", "B", "a", "b", "C"};
    QTest::newRow("expected, least likely first")
        << 2 << Qt::AscendingOrder << QStringList{"Z", "B", "a", "b", "C"};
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
    QCOMPARE(model.copyText(), std::string("Smith, John\t33.3333%\t3.33\r\n"
                                           "Tank\t66.6667%\t6.67\r\n"
                                           "Total\t100.0000%\t10.00\r\n"));
}

void TestOddsWindow::longNamesShowTheirStart() {
    const std::string name = std::string(999, 'x') + "\xc3\xa9" + std::string(4000, 'y');
    vlm::OddsModel model;
    model.setTable(tableOf({{name.c_str(), 1}}));
    // Cut before the two-byte letter that straddles the 1000th byte, never inside it.
    QCOMPARE(model.index(0, 0).data().toString(), QString(999, QLatin1Char('x')) + QChar(0x2026));
    QVERIFY(model.copyText().starts_with(name + '\t'));
}

void TestOddsWindow::sameFiguresAsTheRoller_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    const QDir data(QStringLiteral(VLM_DATA_DIR));
    for (const QString& name : data.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        if (name != QLatin1String("readme.txt")) {
            QTest::newRow(qPrintable(name)) << name << 25;
        }
    }
    QTest::newRow("nested, an item in both lists") << "Both.txt" << 1000000;
}

// Chosen and shown as a person does: click the file, type the count, Edit > Show Odds.
void TestOddsWindow::sameFiguresAsTheRoller() {
    QFETCH(QString, file);
    QFETCH(int, count);
    WindowFixture f;
    writeNestedLists(f);
    vlm::VLM& w = f.open();
    w.show();
    f.clickFile(file);
    auto* numUnits = f.find<QLineEdit>("NumUnits");
    numUnits->clear();
    QTest::keyClicks(numUnits, QString::number(count));
    auto* item = f.find<QAction>("oddsmenu");
    QVERIFY(item->isEnabled());
    item->trigger();
    auto* odds = w.findChild<vlm::OddsWindow*>(QStringLiteral("OddsWindow"));
    QVERIFY(odds && odds->isVisible());
    QCOMPARE(odds->windowTitle(), "Odds - " + file);
    const auto* view = odds->findChild<QTableView*>(QStringLiteral("OddsView"));
    const QByteArray roller = rollerOdds(f, file, count);
    QVERIFY(!roller.isEmpty());
    QCOMPARE(shownRows(view), linesOf(roller));
    QVERIFY(!f.desktop.beeps);

    QTest::mouseClick(odds->findChild<QPushButton*>(QStringLiteral("OddsCopy")), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    const QString crlf = QString::fromUtf8(rollerOdds(f, file, count, {QStringLiteral("--crlf")}));
    QVERIFY2(copied.startsWith(crlf), qPrintable(copied));
    QCOMPARE(copied.mid(crlf.size()), QStringLiteral("Total\t100.0000%\t%1.00\r\n").arg(count));
}

// Another file and another count change the open window; the order chosen by a click
// on a column's header stays.
void TestOddsWindow::followsTheWindow() {
    WindowFixture f;
    writeNestedLists(f);
    vlm::VLM& w = f.open();
    w.show();
    f.clickFile(QStringLiteral("Armor.txt"));
    f.find<QAction>("oddsmenu")->trigger();
    auto* odds = w.findChild<vlm::OddsWindow*>(QStringLiteral("OddsWindow"));
    auto* view = odds->findChild<QTableView*>(QStringLiteral("OddsView"));
    QHeaderView* header = view->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), 0);

    f.clickFile(QStringLiteral("Both.txt"));
    QCOMPARE(odds->windowTitle(), QStringLiteral("Odds - Both.txt"));
    QStringList byText = linesOf(rollerOdds(f, QStringLiteral("Both.txt"), 10));
    std::sort(byText.begin(), byText.end());
    if (header->sortIndicatorOrder() == Qt::DescendingOrder) {
        std::reverse(byText.begin(), byText.end());
    }
    QCOMPARE(shownRows(view), byText);

    auto* numUnits = f.find<QLineEdit>("NumUnits");
    numUnits->selectAll();
    QTest::keyClicks(numUnits, QStringLiteral("2000000")); // clamped, as the roll is
    QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Expected in 1000000"));
    QStringList expected = linesOf(rollerOdds(f, QStringLiteral("Both.txt"), 1000000));
    std::sort(expected.begin(), expected.end());
    if (header->sortIndicatorOrder() == Qt::DescendingOrder) {
        std::reverse(expected.begin(), expected.end());
    }
    QCOMPARE(shownRows(view), expected);
    const auto* total = odds->findChild<QLabel*>(QStringLiteral("OddsTotal"));
    QVERIFY2(total->text().contains(QStringLiteral("5 items")), qPrintable(total->text()));
    QVERIFY(total->text().contains(QStringLiteral("1000000.00")));

    // Closed, it is shown again with the table loaded meanwhile.
    odds->close();
    f.clickFile(QStringLiteral("Armor.txt"));
    f.find<QAction>("oddsmenu")->trigger();
    QVERIFY(odds->isVisible());
    QCOMPARE(view->model()->rowCount(), 5);
}

// Every heading and every figure fits its column, whatever the count; the item column
// takes the rest of the width.
void TestOddsWindow::headingsAndFiguresFit() {
    WindowFixture f;
    writeNestedLists(f);
    vlm::VLM& w = f.open();
    w.show();
    f.clickFile(QStringLiteral("Both.txt"));
    f.find<QAction>("oddsmenu")->trigger();
    auto* odds = w.findChild<vlm::OddsWindow*>(QStringLiteral("OddsWindow"));
    auto* view = odds->findChild<QTableView*>(QStringLiteral("OddsView"));
    const QHeaderView* header = view->horizontalHeader();
    const int grid = view->showGrid() ? 1 : 0;
    auto* numUnits = f.find<QLineEdit>("NumUnits");
    for (const char* count : {"25", "1000000", "7"}) {
        numUnits->setText(QString::fromLatin1(count));
        for (int column = 0; column < 3; ++column) {
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), count);
            for (int row = 0; column > 0 && row < view->model()->rowCount(); ++row) {
                const QModelIndex cell = view->model()->index(row, column);
                QVERIFY2(header->sectionSize(column) >= view->sizeHintForIndex(cell).width() + grid,
                         qPrintable(cell.data().toString()));
            }
        }
        QCOMPARE(header->length(), view->viewport()->width());
    }
}

void TestOddsWindow::memoryRunsOut_data() {
    QTest::addColumn<bool>("whileOpen");
    QTest::newRow("opened from the menu") << false;
    QTest::newRow("a new table while it is open") << true;
}

// The odds of a large table that do not fit in memory: said as for a load, no odds window,
// and the main window goes on with the table it loaded.
void TestOddsWindow::memoryRunsOut() {
    QFETCH(bool, whileOpen);
    WindowFixture f;
    QByteArray big;
    for (int i = 0; i < 100'000; ++i) {
        big += "Unit " + QByteArray::number(i) + ",1\r\n";
    }
    f.writeFile(QStringLiteral("Big.txt"), big);
    vlm::VLM& w = f.open();
    w.show();
    auto* item = f.find<QAction>("oddsmenu");
    // Far more than the odds of a few items need, far less than those of Big.txt.
    constexpr std::size_t tooMuch = std::size_t{1} << 20;
    if (whileOpen) {
        f.clickFile(QStringLiteral("Armor.txt"));
        item->trigger();
        QVERIFY(w.findChild<vlm::OddsWindow*>(QStringLiteral("OddsWindow"))->isVisible());
        // From the moment the new table is on show in the main window.
        const QAbstractItemModel* avail = f.find<QListView>("Avail")->model();
        const auto shown = connect(avail, &QAbstractItemModel::modelReset, this, [avail] {
            if (avail->rowCount() > 100'000) {
                failingFrom = tooMuch;
            }
        });
        f.clickFile(QStringLiteral("Big.txt"));
        disconnect(shown);
    } else {
        f.clickFile(QStringLiteral("Big.txt"));
        failingFrom = tooMuch;
        item->trigger();
    }
    failingFrom = 0;
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Not Enough Memory"));
    QCOMPARE(f.desktop.messages[0].text,
             QStringLiteral("The odds of Big.txt need more memory than is free, so they are not "
                            "shown."));
    QVERIFY(!w.findChild<vlm::OddsWindow*>(QStringLiteral("OddsWindow")));
    QCOMPARE(w.table().ItemCount(), 100'000);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2 - Big.txt"));
    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("3"));
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    QCOMPARE(lines(f.find<QListView>("Selected")).size(), 3);
    // With memory again, the odds are shown.
    item->trigger();
    auto* odds = w.findChild<vlm::OddsWindow*>(QStringLiteral("OddsWindow"));
    QCOMPARE(odds->model().rowCount(), 100'000);
    // Their copy does not fit: said, and the window stays.
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    failingFrom = tooMuch;
    QTest::mouseClick(odds->findChild<QPushButton*>(QStringLiteral("OddsCopy")), Qt::LeftButton);
    failingFrom = 0;
    QCOMPARE(f.desktop.messages.size(), 2);
    QCOMPARE(f.desktop.messages[1].title, QStringLiteral("Not Enough Memory"));
    QCOMPARE(f.desktop.messages[1].text,
             QStringLiteral("Copying the odds needs more memory than is free, so they were not "
                            "copied."));
    QVERIFY(odds->isVisible());
}

// A table with items enables the item; a file that gives none disables it again.
void TestOddsWindow::menuItemNeedsATable() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Headings.txt"), "Only a heading\n");
    vlm::VLM& w = f.open();
    w.show();
    auto* item = f.find<QAction>("oddsmenu");
    QVERIFY(!item->isEnabled());
    f.clickFile(QStringLiteral("Armor.txt"));
    QVERIFY(item->isEnabled());
    f.clickFile(QStringLiteral("Headings.txt"));
    QVERIFY(!item->isEnabled());
    item->trigger(); // a disabled action does nothing
    QVERIFY(!w.findChild<vlm::OddsWindow*>(QStringLiteral("OddsWindow")));
}

QTEST_MAIN(TestOddsWindow)
#include "test_odds_window.moc"
