// What is drawn of a printed line: a long line's start, cut where the page cannot show
// it, puts the same pixels on the page as the whole line; any line it cannot be sure of
// is drawn whole.
#include "output/print_command.h"
#include "output/printed_part.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

constexpr int pageWidth = 500;

QImage page(const QString& line) {
    QImage image(pageWidth, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(vlm::printFont());
    painter.drawText(QPointF(0, QFontMetricsF(painter.font(), &image).ascent()), line);
    return image;
}

// Hebrew letters in no repeating order: which of them shows depends on the whole line.
QString hebrew(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += i % 5 == 4 ? QChar(u' ') : QChar(0x05D0 + (i * 7 + i / 13) % 27);
    }
    return text;
}

QString repeated(const QString& text, int times) {
    QString line;
    for (int i = 0; i < times; ++i) {
        line += text;
    }
    return line;
}

} // namespace

class TestPrintedPart : public QObject {
    Q_OBJECT

private slots:
    void sameMarksOnThePage_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("cut");
        QTest::newRow("letters") << QString(100'000, QLatin1Char('A')) << true;
        QTest::newRow("words, digits and tabs")
            << repeated(QStringLiteral("12 x Rifle squad (2 crits)\t"), 4000) << true;
        QTest::newRow("ideographs") << repeated(QStringLiteral("\u6226\u8eca"), 30'000) << true;
        QTest::newRow("surrogate pairs")
            << repeated(QString::fromUcs4(U"\U0001D400"), 30'000) << true;
        // Accents of no width fill the first starts without taking room.
        QTest::newRow("marks first")
            << QLatin1Char('e') + QString(9000, QChar(0x0301)) + QString(50'000, u'x') << true;
        QTest::newRow("right to left") << QStringLiteral("Panzer ") + hebrew(20'000) << false;
        QTest::newRow("Arabic digits")
            << QString(5000, QLatin1Char('x')) + QString(5000, QChar(0x0661)) << false;
        QTest::newRow("an override at the end")
            << QString(9000, QLatin1Char('a')) + QChar(0x202E) + QStringLiteral("zyx") << false;
        QTest::newRow("a page wide") << QString(300, QLatin1Char('W')) << false;
    }

    void sameMarksOnThePage() {
        QFETCH(QString, line);
        QFETCH(bool, cut);
        QImage probe(1, 1, QImage::Format_RGB32);
        const QString part =
            vlm::printedPart(line, QFontMetricsF(vlm::printFont(), &probe), pageWidth);
        QCOMPARE(part.size() < line.size(), cut);
        QVERIFY(line.startsWith(part));
        QVERIFY(!part.back().isHighSurrogate());
        QCOMPARE(page(part), page(line));
    }
};

QTEST_MAIN(TestPrintedPart)
#include "test_printed_part.moc"
