// The list models: checked by Qt's model tester, and the line store they read from.
#include "selection/engine.h"
#include "window/line_models.h"

#include <QAbstractItemModelTester>
#include <QTest>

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
    void listingModel();
    void lineStore();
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

void TestModels::listingModel() {
    vlm::ListingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setLines({"(Sorting Items)", " ", "Click Cancel to Stop"});
    QCOMPARE(model.rowCount(), 3);
    auto listing = std::make_shared<vlm::Listing>();
    listing->text = "2 x A\r\n1 x B\r\n";
    listing->lineStarts = {0, 7};
    model.setListing(listing);
    QCOMPARE(rows(model), (QStringList{"2 x A", "1 x B"}));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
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
}

QTEST_MAIN(TestModels)
#include "test_models.moc"
