// Tables of other tools opened in the window as a person does: chosen in the file
// dialogue, read and shown as the unit list they become, what they lose said, and kept
// as a unit list of the current folder when the user says so.
#include "window/table_file.h"
#include "window_fixture.h"

#include <QAction>

namespace {

const QByteArray foundry = R"json({"name": "Goblin Loot", "formula": "1d6", "replacement": true,
  "results": [
    {"text": "Rusty dagger", "weight": 3, "range": [1, 3]},
    {"text": "Copper coins", "weight": 2, "range": [4, 5], "img": "icons/coins.webp"},
    {"text": "Potion (crit)", "weight": 1, "range": [6, 6]}]})json";

QStringList items(const QListView* avail) {
    QStringList shown = lines(avail);
    // The rule and the total close the list.
    return shown.mid(0, shown.size() - 2);
}

} // namespace

class TestOpenTable : public QObject {
    Q_OBJECT

private slots:
    void formatOfFile_data();
    void formatOfFile();
    void unitListFileName_data();
    void unitListFileName();
    void opensAndRolls_data();
    void opensAndRolls();
    void savedAsUnitList();
    void saveAsksBeforeOverwriting();
    void unreadableTableIsSaid_data();
    void unreadableTableIsSaid();
    void unitListIsChosen();
};

void TestOpenTable::formatOfFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");
    const int foundryFormat = int(vlm::ImportFormat::foundry);
    const int csvFormat = int(vlm::ImportFormat::csv);
    const int dtableFormat = int(vlm::ImportFormat::dtable);
    QTest::newRow(".json") << "a.JSON" << QByteArray("x") << foundryFormat;
    QTest::newRow(".csv") << "a.csv" << QByteArray("{") << csvFormat;
    QTest::newRow(".txt") << "a.txt" << QByteArray("{") << dtableFormat;
    QTest::newRow(".md") << "a.md" << QByteArray("") << dtableFormat;
    QTest::newRow("JSON without a suffix")
        << "loot" << QByteArray("\xEF\xBB\xBF  [{}]") << foundryFormat;
    QTest::newRow("die table without a suffix")
        << "loot" << QByteArray("d4 Loot\n1-4 Gold\n") << dtableFormat;
    QTest::newRow("anything else")
        << "loot.tsv" << QByteArray("item,frequency\nA,1\n") << csvFormat;
}

void TestOpenTable::formatOfFile() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QCOMPARE(int(vlm::tableFormatOf(name, bytes.toStdString())), format);
}

void TestOpenTable::unitListFileName_data() {
    QTest::addColumn<QByteArray>("tableName");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("the table's own") << QByteArray("Goblin Loot") << "x.json"
                                     << "Goblin Loot.txt";
    QTest::newRow("what no name holds") << QByteArray("Loot: 1/2 \"rare\"?") << "x.json"
                                        << "Loot 1 2 rare.txt";
    QTest::newRow("a dot at the end") << QByteArray("Loot...") << "x.json"
                                      << "Loot.txt";
    QTest::newRow("already a .txt") << QByteArray("Loot.TXT") << "x.json"
                                    << "Loot.TXT";
    QTest::newRow("none: the file's") << QByteArray("  ") << "weather.table.csv"
                                      << "weather.table.txt";
}

void TestOpenTable::unitListFileName() {
    QFETCH(QByteArray, tableName);
    QFETCH(QString, file);
    QFETCH(QString, name);
    QCOMPARE(vlm::unitListFileName(tableName.toStdString(), file), name);
}

void TestOpenTable::opensAndRolls_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QStringList>("avail");
    QTest::addColumn<QString>("said");
    QTest::newRow("Foundry RollTable")
        << "loot.json" << foundry << "Goblin Loot.txt"
        << QStringList{"Rusty dagger\t3", "Copper coins\t2", "Potion (crit)\t1"}
        << "\r\n\r\nleft out what a unit list cannot hold: the image of 1 result\r\n\r\n";
    QTest::newRow("CSV, semicolons")
        << "weather.csv" << QByteArray("frequency;item\r\n2;\"Rain; heavy\"\r\n1;Sun\r\n")
        << "weather.txt" << QStringList{"Rain; heavy\t2", "Sun\t1"} << QString();
    QTest::newRow("die table")
        << "roll-d8.txt"
        << QByteArray("d8 Encounters\n1-4 Wolves\n5-7 Bandits on the\n   road\n8 A dragon\n")
        << "Encounters.txt" << QStringList{"Wolves\t4", "Bandits on the road\t3", "A dragon\t1"}
        << QString();
}

void TestOpenTable::opensAndRolls() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, listName);
    QFETCH(QStringList, avail);
    QFETCH(QString, said);
    WindowFixture f;
    f.writeFile(file, bytes);
    vlm::VLM& w = f.open();
    f.desktop.chosenFiles = {f.path(file)};
    f.desktop.answers = {false};
    w.findChild<QAction*>(QStringLiteral("opentablemenu"))->trigger();

    QCOMPARE(f.desktop.fileDialogues.size(), 1);
    QCOMPARE(f.desktop.fileDialogues[0].start, w.folderPath());
    QCOMPARE(items(f.find<QListView>("Avail")), avail);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2 - ") + listName);
    QCOMPARE(f.desktop.questions.size(), 1);
    QCOMPARE(f.desktop.questions[0].title, QStringLiteral("Table Opened"));
    QVERIFY2(said.isEmpty() || f.desktop.questions[0].text.contains(said),
             qPrintable(f.desktop.questions[0].text));
    // Not saved: the folder holds what it held.
    QVERIFY(f.desktop.inputs.isEmpty());
    QVERIFY(!QFile::exists(f.path(listName)));

    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("30"));
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    QCOMPARE(lines(f.find<QListView>("Selected")).size(), 30);
}

void TestOpenTable::savedAsUnitList() {
    WindowFixture f;
    f.writeFile(QStringLiteral("loot.json"), foundry);
    vlm::VLM& w = f.open();
    f.desktop.chosenFiles = {f.path(QStringLiteral("loot.json"))};
    f.desktop.typed = {QStringLiteral("Goblin Loot")};
    w.opentablemenu_Click();
    QCOMPARE(f.desktop.inputs.size(), 1);
    QCOMPARE(f.desktop.inputs[0].title, QStringLiteral("Save as Unit List"));

    // The unit list the roller's --import writes, listed and chosen.
    QCOMPARE(f.readFile(QStringLiteral("Goblin Loot.txt")),
             QByteArray("Goblin Loot\r\nRusty dagger,3\r\nCopper coins,2\r\nPotion (crit),1\r\n"));
    const QListWidgetItem* current = f.find<QListWidget>("File1")->currentItem();
    QVERIFY(current && current->isSelected());
    QCOMPARE(current->text(), QStringLiteral("Goblin Loot.txt"));
    const QStringList before = lines(f.find<QListView>("Avail"));
    f.clickFile(QStringLiteral("Goblin Loot.txt"));
    QCOMPARE(lines(f.find<QListView>("Avail")), before);
    QVERIFY(f.desktop.messages.isEmpty());
}

void TestOpenTable::saveAsksBeforeOverwriting() {
    WindowFixture f;
    f.writeFile(QStringLiteral("w.csv"), "item,frequency\nRain,1\n");
    vlm::VLM& w = f.open();
    const QByteArray armor = f.readFile(QStringLiteral("Armor.txt"));

    // Refused: the old file stays.
    f.desktop.chosenFiles = {f.path(QStringLiteral("w.csv"))};
    f.desktop.typed = {QStringLiteral("Armor")};
    f.desktop.answers = {true, false};
    w.opentablemenu_Click();
    QCOMPARE(f.desktop.questions.size(), 2);
    QCOMPARE(f.desktop.questions[1].text,
             QStringLiteral("Filename Armor.txt is already in use. Overwrite this file?"));
    QCOMPARE(f.readFile(QStringLiteral("Armor.txt")), armor);

    // A name in another folder is refused before anything is asked.
    f.desktop.chosenFiles = {f.path(QStringLiteral("w.csv"))};
    f.desktop.typed = {QStringLiteral("../Elsewhere")};
    f.desktop.answers = {true};
    w.opentablemenu_Click();
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Cannot Save"));
    QVERIFY(!QFile::exists(f.path(QStringLiteral("../Elsewhere.txt"))));
}

void TestOpenTable::unreadableTableIsSaid_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("broken JSON")
        << "t.json" << QByteArray("[1, 2")
        << " cannot be read as a Foundry VTT RollTable: not JSON: line 1, column 6: expected "
           "',' or ']'.";
    QTest::newRow("no results") << "t.json" << QByteArray(R"({"name":"T","results":[]})")
                                << " cannot be read as a Foundry VTT RollTable: it has no results.";
    QTest::newRow("CSV without its header")
        << "t.csv" << QByteArray("Rain,1\n") << " cannot be read as a CSV table: ";
    QTest::newRow("Markdown that is no die table")
        << "t.md" << QByteArray("# Notes\n") << " cannot be read as a die table: ";
}

void TestOpenTable::unreadableTableIsSaid() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    WindowFixture f;
    f.writeFile(file, bytes);
    vlm::VLM& w = f.open();
    f.clickFile(QStringLiteral("Armor.txt"));
    const QStringList before = lines(f.find<QListView>("Avail"));
    f.desktop.chosenFiles = {f.path(file)};
    w.opentablemenu_Click();
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Cannot Open Table"));
    QVERIFY2(f.desktop.messages[0].text.contains(text), qPrintable(f.desktop.messages[0].text));
    // The list loaded before stays.
    QCOMPARE(lines(f.find<QListView>("Avail")), before);
    QVERIFY(f.desktop.questions.isEmpty());
}

void TestOpenTable::unitListIsChosen() {
    // A unit list opened here is the list it is, chosen in its folder.
    WindowFixture f;
    vlm::VLM& w = f.open();
    f.desktop.chosenFiles = {f.path(QStringLiteral("Infantry.txt"))};
    w.opentablemenu_Click();
    QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2 - Infantry.txt"));
    QCOMPARE(f.find<QListWidget>("File1")->currentItem()->text(), QStringLiteral("Infantry.txt"));
    QVERIFY(f.desktop.questions.isEmpty());
    QVERIFY(f.desktop.messages.isEmpty());
}

QTEST_MAIN(TestOpenTable)
#include "test_open_table.moc"
