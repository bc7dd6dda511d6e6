// The faces the window asks for: the first one the system has, else its own sans-serif
// default, and never a face the toolkit would only fall back from.
#include "platform/ui_fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>

class TestUiFonts : public QObject {
    Q_OBJECT

private slots:
    void firstAvailableFace_data();
    void firstAvailableFace();
    void theFaceIsOneThisSystemDraws();
};

void TestUiFonts::firstAvailableFace_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("the first wanted") << QStringList{"Tahoma", "Segoe UI"} << "Segoe UI";
    QTest::newRow("a later one when the first is missing") << QStringList{"Arial"} << "Arial";
    QTest::newRow("none: the system's sans-serif default") << QStringList{"Times"} << "Default";
}

void TestUiFonts::firstAvailableFace() {
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    const QStringList wanted{"Segoe UI", "Tahoma", "MS Shell Dlg 2", "Arial"};
    const auto has = [&installed](const QString& face) { return installed.contains(face); };
    QCOMPARE(vlm::firstAvailableFace(wanted, has, QStringLiteral("Default")), chosen);
}

void TestUiFonts::theFaceIsOneThisSystemDraws() {
    // Here and in a Windows profile without Segoe UI or Tahoma alike: the face asked for
    // is the face drawn, not the first family the toolkit finds (a serif one there).
    for (const QFont& font : {vlm::windowFont(), vlm::hintFont()}) {
        QVERIFY2(!font.family().isEmpty(), "no face");
        QCOMPARE(QFontInfo(font).family(), font.family());
    }
    QVERIFY(vlm::hintFont().bold());
}

QTEST_MAIN(TestUiFonts)
#include "test_ui_fonts.moc"
