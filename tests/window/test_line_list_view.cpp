// The list of a million lines: it lays out and paints only what it shows, and still
// answers geometry, the keys, the mouse and screen readers as a list view does.
#include "window/line_list_view.h"

#include "selection/engine.h"
#include "window/line_models.h"
#include "window/shown_listing.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// Lines "Line N", made when asked for, counting what is asked.
class CountingModel final : public QAbstractListModel {
public:
    explicit CountingModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        ++asked;
        return QAbstractListModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        ++asked;
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Line %1").arg(index.row()))
                                       : QVariant();
    }
    void resetTo(int rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    mutable int asked = 0; // calls of index and data

private:
    int rows_;
};

struct Shown {
    CountingModel model;
    vlm::LineListView view;
    explicit Shown(int rows) : model(rows) {
        view.setModel(&model);
        view.resize(200, 160);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) {
            qFatal("the list is not shown");
        }
    }
    QModelIndex at(int row) const { return model.index(row, 0); }
    int rowHeight() const { return view.visualRect(at(0)).height(); }
    // Rows whose rectangle lies wholly in the viewport.
    bool inView(int row) const {
        return view.viewport()->rect().contains(view.visualRect(at(row)));
    }
};

constexpr int million = 1000000;

} // namespace

class TestLineListView : public QObject {
    Q_OBJECT
private slots:
    void showingAMillionRowsAsksForTheRowsInView();
    void geometryAndHitsAgree();
    void scrollToBringsARowIntoView_data();
    void scrollToBringsARowIntoView();
    void wheelScrollsByRows();
    void keysMoveTheCurrentRow_data();
    void keysMoveTheCurrentRow();
    void clickSelectsTheRowUnderThePointer();
    void newLinesShowFromTheirStart();
    void theWidestLineCanBeScrolledTo_data();
    void theWidestLineCanBeScrolledTo();
    void screenReadersReadTheLines();
};

void TestLineListView::showingAMillionRowsAsksForTheRowsInView() {
    Shown s(million);
    s.model.asked = 0;
    s.model.resetTo(million); // as a new listing is shown
    s.view.viewport()->repaint();
    QApplication::processEvents();
    // A few rows in view, their sizes and paint: nothing near one call per row.
    QVERIFY2(s.model.asked < 500, qPrintable(QString::number(s.model.asked)));
    QCOMPARE(s.view.verticalScrollBar()->maximum(),
             million - s.view.viewport()->height() / s.rowHeight());
}

void TestLineListView::geometryAndHitsAgree() {
    Shown s(million);
    s.view.scrollTo(s.at(500000), QAbstractItemView::PositionAtTop);
    const int h = s.rowHeight();
    QVERIFY(h > 0);
    QCOMPARE(s.view.visualRect(s.at(500000)).top(), 0);
    QCOMPARE(s.view.visualRect(s.at(500003)).top(), 3 * h);
    QCOMPARE(s.view.visualRect(s.at(499999)).bottom(), -1); // just above the viewport
    // Rows span the viewport's width, and the point in a row finds that row.
    QVERIFY(s.view.visualRect(s.at(500002)).width() >= s.view.viewport()->width());
    QCOMPARE(s.view.indexAt(QPoint(5, 2 * h + h / 2)), s.at(500002));
    QCOMPARE(s.view.indexAt(QPoint(5, 2 * h)), s.at(500002));
    QCOMPARE(s.view.indexAt(QPoint(5, 2 * h - 1)), s.at(500001));
    // Below the last row, nothing.
    s.view.scrollTo(s.at(million - 1));
    QVERIFY(s.inView(million - 1));
    QVERIFY(!s.view.indexAt(s.view.visualRect(s.at(million - 1)).bottomLeft() + QPoint(0, 1))
                 .isValid());
    QCOMPARE(s.view.indexAt(QPoint(5, -1)), s.at(s.view.verticalScrollBar()->value() - 1));
}

void TestLineListView::scrollToBringsARowIntoView_data() {
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("row");
    for (const int row : {0, 7, 123456, million - 1}) {
        for (const auto hint :
             {QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtTop,
              QAbstractItemView::PositionAtBottom, QAbstractItemView::PositionAtCenter}) {
            QTest::addRow("row %d, hint %d", row, int(hint)) << int(hint) << row;
        }
    }
}

void TestLineListView::scrollToBringsARowIntoView() {
    QFETCH(int, hint);
    QFETCH(int, row);
    Shown s(million);
    s.view.scrollTo(s.at(400000), QAbstractItemView::PositionAtTop);
    s.view.scrollTo(s.at(row), QAbstractItemView::ScrollHint(hint));
    QVERIFY(s.inView(row));
    if (hint == QAbstractItemView::PositionAtTop && row < million - 10) {
        QCOMPARE(s.view.visualRect(s.at(row)).top(), 0);
    }
}

void TestLineListView::wheelScrollsByRows() {
    Shown s(million);
    s.view.scrollTo(s.at(1000), QAbstractItemView::PositionAtTop);
    const QPoint at(10, 10);
    QWheelEvent down(at, s.view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.view.viewport(), &down);
    const int rows = QApplication::wheelScrollLines();
    QCOMPARE(s.view.verticalScrollBar()->value(), 1000 + rows);
    QCOMPARE(s.view.indexAt(at), s.at(1000 + rows));
    QCOMPARE(s.view.visualRect(s.at(1000 + rows)).top(), 0);
}

void TestLineListView::keysMoveTheCurrentRow_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to"); // -1: a page less one row further than from
    QTest::newRow("Down") << 10 << int(Qt::Key_Down) << 11;
    QTest::newRow("Up") << 10 << int(Qt::Key_Up) << 9;
    QTest::newRow("Up at the top") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("Down at the end") << million - 1 << int(Qt::Key_Down) << million - 1;
    QTest::newRow("Home") << 5000 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 5 << int(Qt::Key_End) << million - 1;
    QTest::newRow("PageDown") << 100 << int(Qt::Key_PageDown) << -1;
    QTest::newRow("PageUp near the top") << 2 << int(Qt::Key_PageUp) << 0;
}

void TestLineListView::keysMoveTheCurrentRow() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    Shown s(million);
    s.view.setFocus();
    s.view.setCurrentIndex(s.at(from));
    QTest::keyClick(&s.view, Qt::Key(key));
    const int current = s.view.currentIndex().row();
    if (to < 0) {
        const int page = s.view.viewport()->height() / s.rowHeight();
        QVERIFY(page > 1);
        QCOMPARE(current, from + page - 1);
    } else {
        QCOMPARE(current, to);
    }
    // The current row is selected and in view.
    QCOMPARE(s.view.selectionModel()->selectedIndexes(), QModelIndexList{s.at(current)});
    QVERIFY(s.inView(current));
}

void TestLineListView::clickSelectsTheRowUnderThePointer() {
    Shown s(million);
    s.view.scrollTo(s.at(300000), QAbstractItemView::PositionAtTop);
    const QRect third = s.view.visualRect(s.at(300002));
    QSignalSpy clicked(&s.view, &QAbstractItemView::clicked);
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(s.view.currentIndex(), s.at(300002));
    QCOMPARE(s.view.selectionModel()->selectedIndexes(), QModelIndexList{s.at(300002)});
    QCOMPARE(clicked.size(), 1);
}

void TestLineListView::newLinesShowFromTheirStart() {
    Shown s(million);
    s.view.scrollTo(s.at(900000), QAbstractItemView::PositionAtTop);
    s.model.resetTo(20);
    QApplication::processEvents();
    QVERIFY(s.inView(0));
    QCOMPARE(s.view.verticalScrollBar()->maximum(),
             std::max(0, 20 - s.view.viewport()->height() / s.rowHeight()));
    s.model.resetTo(0);
    QApplication::processEvents();
    QVERIFY(!s.view.indexAt(QPoint(5, 5)).isValid());
    QCOMPARE(s.view.verticalScrollBar()->maximum(), 0);
}

// A listing whose long line is not its last: the list is as wide as the long line, so
// the scroll bar reaches its end.
void TestLineListView::theWidestLineCanBeScrolledTo_data() {
    QTest::addColumn<int>("longAt");
    QTest::newRow("first of many") << 0;
    QTest::newRow("in the middle") << 500;
    QTest::newRow("last") << 999;
}

void TestLineListView::theWidestLineCanBeScrolledTo() {
    QFETCH(int, longAt);
    const std::string longName(300, 'W');
    vlm::Listing listing;
    for (int i = 0; i < 1000; ++i) {
        listing.lineStarts.push_back(static_cast<std::uint32_t>(listing.text.size()));
        listing.text += (i == longAt ? longName : "1 x Tank") + "\r\n";
    }
    listing.widestLine = static_cast<std::size_t>(longAt);
    vlm::ListingModel model;
    model.setListing(std::make_shared<const vlm::ShownListing>(std::move(listing)));
    vlm::LineListView view;
    view.setModel(&model);
    view.resize(200, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int longWidth = view.fontMetrics().horizontalAdvance(QString::fromStdString(longName));
    QScrollBar* bar = view.horizontalScrollBar();
    QVERIFY2(bar->maximum() + view.viewport()->width() >= longWidth,
             qPrintable(QStringLiteral("%1 + %2 < %3")
                            .arg(bar->maximum())
                            .arg(view.viewport()->width())
                            .arg(longWidth)));
    // Placeholder lines: the longest of them counts too.
    model.setLines({QString(300, QLatin1Char('W')), QStringLiteral("x")});
    QApplication::processEvents();
    QVERIFY(bar->maximum() + view.viewport()->width() >= longWidth);
}

void TestLineListView::screenReadersReadTheLines() {
    Shown s(1000);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&s.view);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 1000);
    QAccessibleInterface* third = list->child(2);
    QVERIFY(third);
    QCOMPARE(third->text(QAccessible::Name), QStringLiteral("Line 2"));
    // Where a screen reader points, the line is.
    const QRect onScreen(s.view.viewport()->mapToGlobal(s.view.visualRect(s.at(2)).topLeft()),
                         s.view.visualRect(s.at(2)).size());
    QCOMPARE(third->rect(), onScreen);
}

QTEST_MAIN(TestLineListView)
#include "test_line_list_view.moc"
