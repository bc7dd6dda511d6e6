#include "window/tab_delegate.h"
#include "window/tab_stops.h"

#include <QImage>
#include <QListView>
#include <QStringListModel>
#include <QTest>

using namespace vlm;

class TestTabStops : public QObject {
    Q_OBJECT

private slots:
    void tabStopFollowsListWidth_data();
    void tabStopFollowsListWidth();
    void dialogUnitsToPixels();
    void numbersStayInsideTheList();
};

void TestTabStops::tabStopFollowsListWidth_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("tpp");
    QTest::addColumn<int>("tabStop");

    QTest::newRow("design width at 96 DPI") << 2955.0 << 15.0 << -113; // 128.05 - 15
    QTest::newRow("200 pixels") << 3000.0 << 15.0 << -115;
    QTest::newRow("300 pixels") << 4500.0 << 15.0 << -180;
    QTest::newRow("design width at 120 DPI") << 2955.0 << 12.0 << -136; // -145 x 0.94
    QTest::newRow("300 pixels at 120 DPI") << 3600.0 << 12.0 << -169;   // -180 x 0.94
    // 0.65 x 230 - 15 = 134.5 and 0.65 x 210 - 15 = 121.5: halves go to the even side.
    QTest::newRow("half, down to even") << 3450.0 << 15.0 << -134;
    QTest::newRow("half, up to even") << 3150.0 << 15.0 << -122;
    // 0.65 x 250 - 15 = 147.5 -> 148, then 148 x 0.94 = 139.12.
    QTest::newRow("half at 120 DPI") << 3000.0 << 12.0 << -139;
    // Far beyond what 16 bits would hold once the window is very wide.
    QTest::newRow("wide list") << 900000.0 << 15.0 << -38985;
}

void TestTabStops::tabStopFollowsListWidth() {
    QFETCH(double, width);
    QFETCH(double, tpp);
    QFETCH(int, tabStop);
    QCOMPARE(tabStopFor(width, tpp), tabStop);
}

void TestTabStops::dialogUnitsToPixels() {
    QCOMPARE(tabStopPixels(-113, 6.0), 169.5);
    QCOMPARE(tabStopPixels(113, 6.0), 169.5);
    QCOMPARE(tabStopPixels(-136, 7.0), 238.0);
}

QTEST_MAIN(TestTabStops)
// A face wider than the one the arithmetic was made for puts the stop past the list's
// right edge; the numbers must still show, at the right edge.
void TestTabStops::numbersStayInsideTheList() {
    QListView view;
    QStringListModel model({QStringLiteral("Tank\t88888")});
    view.setModel(&model);
    auto* delegate = new TabDelegate(&view);
    view.setItemDelegate(delegate);
    view.setFocusPolicy(Qt::NoFocus);
    view.resize(200, 80);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int width = view.viewport()->width();
    delegate->setTabPixels(width * 2);
    const QImage image = view.viewport()->grab().toImage();
    // Dark pixels of the glyphs only: the row's background and frames are light.
    const int rowHeight = view.visualRect(model.index(0)).height();
    int inked = 0;
    for (int x = width - 60; x < width; ++x) {
        for (int y = 0; y < rowHeight; ++y) {
            inked += qGray(image.pixel(x, y)) < 110 ? 1 : 0;
        }
    }
    QVERIFY2(inked > 10, "the number is drawn beyond the list's right edge");
}

#include "test_tab_stops.moc"
