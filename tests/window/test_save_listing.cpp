// File > Save Listing As...: the listing shown written as the text Copy gives, as CSV or
// as the roller's JSON document of the same roll, whole or not at all.
#include "seeded_window.h"
#include "window/listing_file.h"

#include <QClipboard>
#include <QGuiApplication>

Q_DECLARE_METATYPE(vlm::ListingFormat)

class TestSaveListing : public QObject {
    Q_OBJECT

private slots:
    void formatOfFile_data();
    void formatOfFile();
    void textIsWhatCopyGives();
    void documentsAreTheRollers_data();
    void documentsAreTheRollers();
    void nothingToSave();
    void failedWriteIsSaid();
};

void TestSaveListing::formatOfFile_data() {
    using vlm::ListingFormat;
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<ListingFormat>("filter");
    QTest::addColumn<ListingFormat>("format");
    QTest::addColumn<QString>("written");
    QTest::newRow("text") << "a.txt" << ListingFormat::text << ListingFormat::text << "a.txt";
    QTest::newRow("the suffix wins")
        << "a.CSV" << ListingFormat::json << ListingFormat::csv << "a.CSV";
    QTest::newRow("no suffix: the filter's")
        << "a" << ListingFormat::json << ListingFormat::json << "a.json";
    QTest::newRow("another suffix kept")
        << "a.list" << ListingFormat::csv << ListingFormat::csv << "a.list.csv";
}

void TestSaveListing::formatOfFile() {
    QFETCH(QString, chosen);
    QFETCH(vlm::ListingFormat, filter);
    QFETCH(vlm::ListingFormat, format);
    QFETCH(QString, written);
    QCOMPARE(vlm::listingFormatOf(chosen, vlm::listingFilter(filter)), format);
    QCOMPARE(vlm::withListingSuffix(chosen, format), written);
}

void TestSaveListing::textIsWhatCopyGives() {
    SeededWindow f;
    vlm::VLM& w = f.openSeeded();
    f.roll(QStringLiteral("Vehicle Damage.txt"), 30);
    f.desktop.chosenFiles = {f.path(QStringLiteral("Saved.txt"))};
    f.action("savelistingmenu")->trigger();
    QCOMPARE(f.desktop.fileDialogues.size(), 1);
    QCOMPARE(f.desktop.fileDialogues[0].start,
             w.folderPath() + QStringLiteral("Vehicle Damage - listing.txt"));
    QCOMPARE(f.desktop.fileDialogues[0].filter, vlm::listingFilter(vlm::ListingFormat::text));
    w.CopyButton_Click();
    QCOMPARE(f.readFile(QStringLiteral("Saved.txt")),
             QGuiApplication::clipboard()->text().toUtf8());
    QVERIFY(f.readFile(QStringLiteral("Saved.txt")).endsWith("\r\n"));
    QVERIFY(f.desktop.messages.isEmpty());
}

void TestSaveListing::documentsAreTheRollers_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    for (const char* file : {"Vehicle Damage.txt", "Combined Arms.txt"}) {
        for (const QStringList& options :
             {QStringList{}, QStringList{QStringLiteral("--sort")},
              QStringList{QStringLiteral("--group")}, QStringList{QStringLiteral("--deck")}}) {
            QTest::addRow("%s %s", file, qPrintable(options.join(QLatin1Char(' '))))
                << QString::fromLatin1(file) << options;
        }
    }
}

void TestSaveListing::documentsAreTheRollers() {
    // CSV and JSON as the roller writes them for the seed on screen, options and all.
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    SeededWindow f;
    vlm::VLM& w = f.openSeeded();
    f.setOptions(options);
    f.roll(file, 25);
    const QString seed = QString::number(*w.listingSeed());
    const QStringList roll = options + QStringList{QStringLiteral("--seed"), seed,
                                                   QStringLiteral("-n"), QStringLiteral("25")};

    // Named without a suffix: the filter chosen gives it.
    f.desktop.chosenFiles = {f.path(QStringLiteral("Saved"))};
    f.desktop.chosenFilter = vlm::listingFilter(vlm::ListingFormat::csv);
    w.savelistingmenu_Click();
    QCOMPARE(f.readFile(QStringLiteral("Saved.csv")),
             f.roller(roll + QStringList{QStringLiteral("--csv"), QStringLiteral("--crlf"), file}));
    f.desktop.chosenFiles = {f.path(QStringLiteral("Saved.json"))};
    f.desktop.chosenFilter.clear();
    w.savelistingmenu_Click();
    const QByteArray json = f.readFile(QStringLiteral("Saved.json"));
    QVERIFY(json.contains("\"seed\":\"" + seed.toLatin1() + '"'));
    QCOMPARE(json, f.roller(roll + QStringList{QStringLiteral("--json"), file}));
    QVERIFY(f.desktop.messages.isEmpty());
}

void TestSaveListing::nothingToSave() {
    SeededWindow f;
    vlm::VLM& w = f.openSeeded();
    f.clickFile(QStringLiteral("Armor.txt"));
    w.savelistingmenu_Click();
    QVERIFY(f.desktop.fileDialogues.isEmpty());
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Nothing to Save"));
}

void TestSaveListing::failedWriteIsSaid() {
    // A folder that is not there: said, and nothing written; a file there stays whole.
    SeededWindow f;
    vlm::VLM& w = f.openSeeded();
    f.roll(QStringLiteral("Armor.txt"), 5);
    f.desktop.chosenFiles = {f.path(QStringLiteral("missing/Saved.txt"))};
    w.savelistingmenu_Click();
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Cannot Save"));
    QVERIFY(f.desktop.messages[0].text.startsWith(
        QStringLiteral("The listing could not be written to ")));
    QVERIFY(!QFile::exists(f.path(QStringLiteral("missing/Saved.txt"))));
}

QTEST_MAIN(TestSaveListing)
#include "test_save_listing.moc"
