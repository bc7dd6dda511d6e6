// The list models: checked by Qt's model tester, and the line store they read from.
#include "selection/engine.h"
#include "table/unit_table_builder.h"
#include "window/line_models.h"
#include "window/shown_listing.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <climits>
#include <string>
#include <vector>

class TestModels : public QObject {
    Q_OBJECT

    static QStringList rows(const QAbstractItemModel& model) {
        QStringList result;
        for (int i = 0; i < model.rowCount(); ++i) {
            result << model.index(i, 0).data().toString();
        }
        return result;
    }

private slots:
    void availModel();
    void availRowsFromTheTable();
    void listingModel();
    void shownListingFindsEveryLine();
    void lineStore();
    void lineStoreAcrossBlocks();
};

void TestModels::availModel() {
    vlm::AvailModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.append("Scout car\t10");
    model.appendLines("Light tank\t6\nSmith, John\t3\n");
    QCOMPARE(model.rowCount(), 0); // lines wait until the list is shown
    model.insertAtTop(" == header ==");
    model.publish();
    QCOMPARE(rows(model),
             (QStringList{" == header ==", "Scout car\t10", "Light tank\t6", "Smith, John\t3"}));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

// The rows of a load are shown from its table, between Avail's own lines; set aside and
// given back, they are the same.
void TestModels::availRowsFromTheTable() {
    vlm::UnitTableBuilder builder;
    builder.add("Scout car", 10);
    builder.add("Caf\xc3\xa9", -3);
    const std::shared_ptr<const vlm::UnitTable> table = builder.finish();
    vlm::AvailModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.append(" == header ==");
    model.appendLines("Scout car\t10\nCaf\xc3\xa9\t-3\n");
    model.rowsComeFromTable(1, 2);
    QCOMPARE(model.storedLines(), std::size_t{1}); // the rows' lines are let go
    model.append("-----");
    model.append("Total: 7");
    QVERIFY(model.waitsForTable());
    model.setTable(table);
    QVERIFY(!model.waitsForTable());
    model.publish();
    const QStringList expected{" == header ==", "Scout car\t10", QStringLiteral("Caf\u00e9\t-3"),
                               "-----", "Total: 7"};
    QCOMPARE(rows(model), expected);
    vlm::AvailLines aside = model.setAside();
    QCOMPARE(model.rowCount(), 0);
    model.restore(std::move(aside));
    QCOMPARE(rows(model), expected);

    // Told more rows than the table has: only the table's rows are shown.
    model.clear();
    model.appendLines("a\t1\nb\t2\nc\t3\n");
    model.rowsComeFromTable(0, 3);
    model.append("Total: 6");
    model.setTable(table);
    model.publish();
    QCOMPARE(rows(model),
             (QStringList{"Scout car\t10", QStringLiteral("Caf\u00e9\t-3"), "Total: 6"}));
}

void TestModels::listingModel() {
    vlm::ListingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setLines({"(Sorting Items)", " ", "Click Cancel to Stop"});
    QCOMPARE(model.rowCount(), 3);
    vlm::Listing listing;
    listing.text = "2 x A\r\n1 x B\r\n";
    listing.lineStarts = {0, 7};
    model.setListing(std::make_shared<const vlm::ShownListing>(std::move(listing)));
    QCOMPARE(rows(model), (QStringList{"2 x A", "1 x B"}));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

// The window keeps only every 64th line's start: each line between, across the blocks'
// edges, is found in the text as the listing itself gives it, whatever the line holds.
void TestModels::shownListingFindsEveryLine() {
    vlm::Listing listing;
    for (int i = 0; i < 200; ++i) {
        listing.lineStarts.push_back(static_cast<std::uint32_t>(listing.text.size()));
        if (i % 17 == 0) {
            listing.text += i % 2 == 0 ? "" : "ends in CR\r"; // an empty line, a lone CR
        } else {
            listing.text += std::to_string(i) + " x Unit " + std::string(i % 23, 'w');
        }
        listing.text += "\r\n";
    }
    const vlm::Listing expected = listing;
    const vlm::ShownListing shown(std::move(listing));
    QCOMPARE(shown.lineCount(), expected.lineCount());
    QCOMPARE(shown.text(), expected.text);
    for (std::size_t i = 0; i < expected.lineCount(); ++i) {
        QCOMPARE(shown.line(i), expected.line(i));
    }
    QCOMPARE(vlm::ShownListing().lineCount(), std::size_t{0});
}

void TestModels::lineStore() {
    vlm::LineStore store;
    store.appendLines("a\n\nccc\n");
    store.append("");
    store.insertAtTop("top");
    QCOMPARE(store.size(), std::size_t{5});
    const std::string_view expected[] = {"top", "a", "", "ccc", ""};
    for (std::size_t i = 0; i < store.size(); ++i) {
        QCOMPARE(store.at(i), expected[i]);
    }
    store.keepFirst(3);
    store.append("d");
    QCOMPARE(store.size(), std::size_t{4});
    QCOMPARE(store.at(2), std::string_view(""));
    QCOMPARE(store.at(3), std::string_view("d"));
}

// Lines over several blocks, one longer than a block, a line put in front and the store
// cut in a middle block: every line reads back as written.
void TestModels::lineStoreAcrossBlocks() {
    vlm::LineStore store;
    std::vector<std::string> expected;
    const auto add = [&](const std::string& line) {
        store.append(line);
        expected.push_back(line);
    };
    for (int i = 0; i < 200000; ++i) {
        if (i % 3 == 0) {
            store.appendEntry("Unit " + std::to_string(i), i % 2 ? INT32_MIN : i);
            expected.push_back("Unit " + std::to_string(i) + '\t' +
                               std::to_string(i % 2 ? INT32_MIN : i));
        } else {
            add("line " + std::to_string(i));
        }
        if (i == 150000) {
            add(std::string(3 << 20, 'x'));
            add("");
        }
    }
    const auto check = [&] {
        QCOMPARE(store.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (store.at(i) != expected[i]) {
                QFAIL(qPrintable(QStringLiteral("line %1 differs").arg(i)));
            }
        }
    };
    check();
    store.insertAtTop("top");
    expected.insert(expected.begin(), "top");
    check();
    store.keepFirst(120001);
    expected.resize(120001);
    check();
    add("after the cut");
    check();
}

QTEST_MAIN(TestModels)
#include "test_models.moc"
