#include "output/print_document.h"

#include <QTest>

using namespace vlm;

class TestPrintDocument : public QObject {
    Q_OBJECT

private slots:
    void printedLines_data();
    void printedLines();
    void paginate_data();
    void paginate();
    void longListingContinuesWithoutHeading();
};

void TestPrintDocument::printedLines_data() {
    QTest::addColumn<int>("rollCount");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("lines");

    const QString heading = QStringLiteral("Result of 10 using");
    const QString file = QStringLiteral("Alpha.txt");
    // Ten rolls grouped into three lines: the heading counts rolls, not lines.
    QTest::newRow("grouped listing")
        << 10 << file << QStringLiteral("4 Goblin\r\n5 Orc\r\n1 Troll\r\n")
        << QStringList{heading,
                       file,
                       {},
                       QStringLiteral("4 Goblin"),
                       QStringLiteral("5 Orc"),
                       QStringLiteral("1 Troll")};
    QTest::newRow("no file selected") << 10 << QString() << QStringLiteral("Orc\r\n")
                                      << QStringList{heading, {}, {}, QStringLiteral("Orc")};
    QTest::newRow("empty listing") << 10 << file << QString() << QStringList{heading, file, {}};
    QTest::newRow("last line without CR LF")
        << 10 << file << QStringLiteral("Orc\r\nTroll")
        << QStringList{heading, file, {}, QStringLiteral("Orc"), QStringLiteral("Troll")};
    QTest::newRow("empty lines inside the listing are kept")
        << 10 << file << QStringLiteral("Orc\r\n\r\n\r\nTroll\r\n")
        << QStringList{heading, file, {}, QStringLiteral("Orc"), {}, {}, QStringLiteral("Troll")};
    QTest::newRow("a listing of one empty line")
        << 10 << file << QStringLiteral("\r\n") << QStringList{heading, file, {}, {}};
    QTest::newRow("large count, no digit grouping")
        << 1000000 << file << QStringLiteral("Orc\r\n")
        << QStringList{QStringLiteral("Result of 1000000 using"), file, {}, QStringLiteral("Orc")};
}

void TestPrintDocument::printedLines() {
    QFETCH(int, rollCount);
    QFETCH(QString, fileName);
    QFETCH(QString, listing);
    QFETCH(QStringList, lines);
    QCOMPARE(vlm::printedLines(rollCount, fileName, listing.toStdString()), lines);
}

void TestPrintDocument::paginate_data() {
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QList<int>>("pageSizes");

    QTest::newRow("fits on one page") << 5 << 10 << QList<int>{5};
    QTest::newRow("exactly one page") << 10 << 10 << QList<int>{10};
    QTest::newRow("one line over") << 11 << 10 << QList<int>{10, 1};
    QTest::newRow("exactly three pages") << 30 << 10 << QList<int>{10, 10, 10};
    QTest::newRow("nothing to print") << 0 << 10 << QList<int>{};
    QTest::newRow("no room still prints a line a page") << 2 << 0 << QList<int>{1, 1};
}

// Pages hold the lines in order, none lost, none repeated.
void TestPrintDocument::paginate() {
    QFETCH(int, lineCount);
    QFETCH(int, perPage);
    QFETCH(QList<int>, pageSizes);

    QStringList lines;
    for (int i = 0; i < lineCount; ++i) {
        lines << QStringLiteral("line %1").arg(i);
    }
    const QList<QStringList> pages = vlm::paginate(lines, perPage);
    QList<int> sizes;
    QStringList joined;
    for (const QStringList& page : pages) {
        sizes << static_cast<int>(page.size());
        joined += page;
    }
    QCOMPARE(sizes, pageSizes);
    QCOMPARE(joined, lines);
}

void TestPrintDocument::longListingContinuesWithoutHeading() {
    QString listing;
    for (int i = 1; i <= 60; ++i) {
        listing += QStringLiteral("%1 Unit with a rather long name that no printer line should "
                                  "shorten or wrap\r\n")
                       .arg(i);
    }
    const QStringList lines =
        vlm::printedLines(60, QStringLiteral("Army.txt"), listing.toStdString());
    const QList<QStringList> pages = vlm::paginate(lines, 50);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0].first(), QStringLiteral("Result of 60 using"));
    QCOMPARE(pages[0][1], QStringLiteral("Army.txt"));
    // The heading and blank line take three lines of the first page: it ends at unit 47
    // and the second page starts with the next unit, no heading repeated.
    QVERIFY(pages[0].last().startsWith(QStringLiteral("47 ")));
    QVERIFY(pages[1].first().startsWith(QStringLiteral("48 ")));
    QCOMPARE(pages[1].size(), 13);
    QVERIFY(pages[1].last().endsWith(QStringLiteral("shorten or wrap")));
}

QTEST_APPLESS_MAIN(TestPrintDocument)
#include "test_print_document.moc"
