#include "selection/engine.h"

#include <QTest>

using namespace vlm;

class TestCountText : public QObject {
    Q_OBJECT

private slots:
    void count_data();
    void count();
};

void TestCountText::count_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("whole") << "10" << 10;
    QTest::newRow("half down to even") << "2.5" << 2;
    QTest::newRow("half up to even") << "3.5" << 4;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("number then letters") << "12abc" << 12;
    QTest::newRow("blanks between digits") << "1 2" << 12;
    QTest::newRow("exponent") << "1e3" << 1000;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("small negative") << "-0.4" << 0;
    QTest::newRow("limit") << "1000000" << 1'000'000;
    QTest::newRow("above the limit") << "2000000" << 1'000'000;
    QTest::newRow("far above the limit") << "1e300" << 1'000'000;
    QTest::newRow("half below the limit") << "999999.5" << 1'000'000;
}

void TestCountText::count() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(countFromText(text.toStdString()), count);
}

QTEST_APPLESS_MAIN(TestCountText)
#include "test_count_text.moc"
