// Rolls that can be told and repeated: the seed the window shows gives the same listing
// with the roller, Roll with Seed rolls with a seed given, and Draw as a Deck takes cards
// out as the roller's --deck does.
#include "seeded_window.h"
#include "window/roll_seed.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

class TestSeedDeck : public QObject {
    Q_OBJECT

private slots:
    void seedFromText_data();
    void seedFromText();
    void shownSeedRepeatsListing_data();
    void shownSeedRepeatsListing();
    void rollWithSeed();
    void relistedCritsAreNoLongerTheSeeds();
    void deckDrawnWholeIsSaid();
    void deckCardsBelongToTheirList();
    void deckOptionIsKept();
};

void TestSeedDeck::seedFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("plain") << "42" << true << quint64{42};
    QTest::newRow("blanks around") << "  7 " << true << quint64{7};
    QTest::newRow("zero") << "0" << true << quint64{0};
    QTest::newRow("largest") << "18446744073709551615" << true << quint64{18446744073709551615ULL};
    QTest::newRow("one past the largest") << "18446744073709551616" << false << quint64{0};
    QTest::newRow("negative") << "-1" << false << quint64{0};
    QTest::newRow("sign") << "+1" << false << quint64{0};
    QTest::newRow("decimal") << "1.5" << false << quint64{0};
    QTest::newRow("blank inside") << "1 2" << false << quint64{0};
    QTest::newRow("letters") << "abc" << false << quint64{0};
    QTest::newRow("non-Latin digits") << QStringLiteral("\u0664\u0662") << false << quint64{0};
}

void TestSeedDeck::seedFromText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint64, seed);
    const std::optional<std::uint64_t> read = vlm::seedFromText(text);
    QCOMPARE(read.has_value(), valid);
    if (valid) {
        QCOMPARE(quint64{*read}, seed);
    }
}

void TestSeedDeck::shownSeedRepeatsListing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    const QDir data(QStringLiteral(VLM_DATA_DIR));
    for (const QString& file : data.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        if (file == QLatin1String("readme.txt")) {
            continue;
        }
        for (const QStringList& options :
             {QStringList{}, QStringList{QStringLiteral("--sort")},
              QStringList{QStringLiteral("--group")}, QStringList{QStringLiteral("--deck")},
              QStringList{QStringLiteral("--deck"), QStringLiteral("--group")}}) {
            const QString name = file + QLatin1Char(' ') + options.join(QLatin1Char(' '));
            QTest::newRow(qPrintable(name)) << file << options;
        }
    }
}

void TestSeedDeck::shownSeedRepeatsListing() {
    // Every sample, each way of listing: the seed on screen, given to the roller with the
    // same list and options, gives the listing on screen byte for byte, crits and all.
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    SeededWindow f;
    vlm::VLM& w = f.openSeeded();
    f.setOptions(options);
    f.roll(file, 25);
    QVERIFY(w.selections().RollCount > 0);

    const QString shown = f.seedShown();
    QVERIFY2(shown.startsWith(QStringLiteral("Seed ")), qPrintable(shown));
    const QString seed = shown.mid(5);
    QCOMPARE(seed, QString::number(*w.listingSeed()));
    const QByteArray expected =
        f.roller(options + QStringList{QStringLiteral("--crlf"), QStringLiteral("--seed"), seed,
                                       QStringLiteral("-n"), QStringLiteral("25"), file});
    QVERIFY(!expected.isEmpty());
    QCOMPARE(w.listingText().toUtf8(), expected);
}

void TestSeedDeck::rollWithSeed() {
    SeededWindow f;
    vlm::VLM& w = f.openSeeded();

    // Before a list is loaded the seed waits for the next Re-Roll.
    f.desktop.typed = {QStringLiteral(" 12345 ")};
    w.seedmenu_Click();
    QCOMPARE(f.find<QLabel>("Info")->text(), QStringLiteral(" The next Re-Roll uses seed 12345."));
    f.roll(QStringLiteral("Infantry.txt"), 10);
    QCOMPARE(f.seedShown(), QStringLiteral("Seed 12345"));
    const QString first = w.listingText();

    // With a list loaded it rolls at once; the box offers the seed on screen.
    f.desktop.typed = {QStringLiteral("12345")};
    w.seedmenu_Click();
    QCOMPARE(f.desktop.inputs.size(), 2);
    QCOMPARE(f.seedShown(), QStringLiteral("Seed 12345"));
    QCOMPARE(w.listingText(), first);

    // The seed is used once: the next Re-Roll takes a fresh one.
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    QCOMPARE(f.seedShown(), QStringLiteral("Seed 8675309"));

    // Text that is no seed is said, and nothing is rolled; an empty answer is a cancel.
    const QString before = w.listingText();
    f.desktop.typed = {QStringLiteral("-3")};
    w.seedmenu_Click();
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Not a Seed"));
    f.desktop.typed = {QString()};
    w.seedmenu_Click();
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(w.listingText(), before);
    QCOMPARE(f.seedShown(), QStringLiteral("Seed 8675309"));
}

void TestSeedDeck::relistedCritsAreNoLongerTheSeeds() {
    // A toggle throws the crit dice again: the seed still gives the selections, and the
    // window no longer claims the listing as the seed's. A list without crits keeps it.
    SeededWindow f;
    vlm::VLM& w = f.openSeeded();
    f.roll(QStringLiteral("Vehicle Damage.txt"), 200);
    QCOMPARE(f.seedShown(), QStringLiteral("Seed 8675309"));
    f.find<QCheckBox>("SortOpt")->click();
    QCOMPARE(f.seedShown(), QStringLiteral("Seed 8675309, crits thrown again"));
    f.clickFile(QStringLiteral("Armor.txt"));
    QCOMPARE(f.seedShown(), QStringLiteral("Seed 8675309, crits thrown again"));

    f.roll(QStringLiteral("Armor.txt"), 20);
    f.find<QCheckBox>("SortOpt")->click();
    QCOMPARE(f.seedShown(), QStringLiteral("Seed 8675310"));
    QCOMPARE(
        w.listingText().toUtf8(),
        f.roller({QStringLiteral("--crlf"), QStringLiteral("--seed"), QStringLiteral("8675310"),
                  QStringLiteral("-n"), QStringLiteral("20"), QStringLiteral("Armor.txt")}));
}

void TestSeedDeck::deckDrawnWholeIsSaid() {
    SeededWindow f;
    f.writeFile(QStringLiteral("Small.txt"), "Scout,2\r\nTank,1\r\nNothing,0\r\n");
    vlm::VLM& w = f.openSeeded();
    QVERIFY(!f.action("deckmenu")->isChecked());
    f.action("deckmenu")->trigger();
    QVERIFY(w.drawsAsDeck());
    f.roll(QStringLiteral("Small.txt"), 10);
    QCOMPARE(w.selections().RollCount, 3);
    QStringList listed = w.listingText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    listed.sort();
    QCOMPARE(listed, QStringList({QStringLiteral("Scout"), QStringLiteral("Scout"),
                                  QStringLiteral("Tank")}));
    QCOMPARE(f.find<QLabel>("Info")->text(),
             QStringLiteral(" The deck holds only 3 cards: all of them were drawn."));
    QVERIFY(f.desktop.messages.isEmpty());
}

void TestSeedDeck::deckCardsBelongToTheirList() {
    // Cards taken out of one list are none of another's: a new list shows no selections
    // until the next Re-Roll, and says why.
    SeededWindow f;
    vlm::VLM& w = f.openSeeded();
    f.action("deckmenu")->trigger();
    f.roll(QStringLiteral("Armor.txt"), 5);
    QCOMPARE(w.selections().RollCount, 5);
    f.clickFile(QStringLiteral("Infantry.txt"));
    QCOMPARE(w.selections().RollCount, 0);
    QCOMPARE(w.listingText(), QString());
    QCOMPARE(f.seedShown(), QString());
    QCOMPARE(f.find<QLabel>("Info")->text(),
             QStringLiteral(" The cards drawn were those of another list. Click Re-Roll to "
                            "draw from this one."));
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    QCOMPARE(w.selections().RollCount, 5);
}

void TestSeedDeck::deckOptionIsKept() {
    // Off by default, kept under a key of its own beside the others at closing.
    SeededWindow f;
    f.writeFile(QStringLiteral("VLM.ini"), "[Position]\r\nSortOpt=1\r\n[Other]\r\nKeep=me\r\n");
    f.openSeeded();
    QVERIFY(!f.action("deckmenu")->isChecked());
    f.action("deckmenu")->trigger();
    f.window->close();
    const QByteArray ini = f.readFile(QStringLiteral("VLM.ini"));
    QVERIFY2(ini.contains("DeckDraws=1\r\n"), ini.constData());
    QVERIFY(ini.contains("[Other]\r\nKeep=me\r\n"));

    f.openSeeded();
    QVERIFY(f.action("deckmenu")->isChecked());
    QVERIFY(f.find<QCheckBox>("SortOpt")->isChecked());
}

QTEST_MAIN(TestSeedDeck)
#include "test_seed_deck.moc"
