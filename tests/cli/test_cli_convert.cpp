// vellamund-roll --export and --import: tables to and from other tools, run as a user runs
// them.
#include "roller_process.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using roller_test::Result;
using roller_test::roll;

const QString convert = QStringLiteral(VLM_FIXTURES "/convert");
const QString dataDir = QStringLiteral(VLM_DATA_DIR);

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll()
                                          : QByteArray("(missing " + path.toUtf8() + ")");
}

// The roller's notes of a conversion, "vellamund-roll: " before each line.
QByteArray notes(const QList<QByteArray>& lines) {
    QByteArray text;
    for (const QByteArray& line : lines) {
        text += "vellamund-roll: " + line + "\n";
    }
    return text;
}

const QByteArray neverDrawn3 =
    "left out 3 items that the list never draws (a frequency of 0 or below, or behind a "
    "negative one)";

// Checks one table of a document against Foundry's RollTable and TableResult documents:
// a formula of one die of the total weight, results of a positive whole weight whose
// ranges follow one another from 1 to that total, links naming a table of the document.
void checkRollTable(const QJsonObject& table, const QSet<QString>& ids) {
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9]{16}$"));
    QVERIFY(id.match(table[QStringLiteral("_id")].toString()).hasMatch());
    QVERIFY(table[QStringLiteral("name")].isString());
    QCOMPARE(table[QStringLiteral("replacement")], QJsonValue(true));
    const QJsonArray results = table[QStringLiteral("results")].toArray();
    QVERIFY(!results.isEmpty());
    qint64 next = 1;
    for (const QJsonValue& v : results) {
        const QJsonObject r = v.toObject();
        const QString type = r[QStringLiteral("type")].toString();
        QVERIFY2(type == QStringLiteral("text") || type == QStringLiteral("document"),
                 qPrintable(type));
        QVERIFY(r[QStringLiteral("text")].isString());
        const double weight = r[QStringLiteral("weight")].toDouble();
        QVERIFY(weight >= 1 && weight == std::floor(weight));
        const QJsonArray range = r[QStringLiteral("range")].toArray();
        QCOMPARE(range.size(), 2);
        QCOMPARE(range[0].toInteger(), next);
        QCOMPARE(range[1].toInteger(), next + static_cast<qint64>(weight) - 1);
        QCOMPARE(r[QStringLiteral("drawn")], QJsonValue(false));
        if (type == QStringLiteral("document")) {
            QCOMPARE(r[QStringLiteral("documentCollection")].toString(),
                     QStringLiteral("RollTable"));
            QVERIFY(ids.contains(r[QStringLiteral("documentId")].toString()));
        }
        next = range[1].toInteger() + 1;
    }
    QCOMPARE(table[QStringLiteral("formula")].toString(),
             QStringLiteral("1d") + QString::number(next - 1));
}

// The items that can be drawn with their exact chances, as --json --odds gives them.
QList<std::pair<QString, double>> drawnChances(const QString& list, const QString& folder) {
    const Result r = roll({"--json", "--odds", list}, folder);
    QList<std::pair<QString, double>> chances;
    for (const QJsonValue& v : QJsonDocument::fromJson(r.out)[QStringLiteral("odds")].toArray()) {
        const double chance = v[QStringLiteral("chance")].toDouble();
        if (chance > 0) {
            chances.append({v[QStringLiteral("item")].toString(), chance});
        }
    }
    return chances;
}

} // namespace

class TestCliConvert : public QObject {
    Q_OBJECT

private slots:
    void exports_data();
    void exports();
    void foundryDocumentsAreWhatFoundryReads_data();
    void foundryDocumentsAreWhatFoundryReads();
    void roundTripsGiveTheSameSelections_data();
    void roundTripsGiveTheSameSelections();
    void imports_data();
    void imports();
    void usageErrors_data();
    void usageErrors();
};

void TestCliConvert::exports_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected"); // the file holding standard output
    QTest::addColumn<QByteArray>("err");

    // Commas, quotes, a crit, non-ASCII text and Markdown's own characters.
    QTest::newRow("csv") << QStringList{"--export", "csv", "Tricky.txt"}
                         << QStringLiteral("Tricky.csv") << QByteArray();
    QTest::newRow("markdown") << QStringList{"--export", "markdown", "Tricky.txt"}
                              << QStringLiteral("Tricky.md") << QByteArray();
    QTest::newRow("foundry") << QStringList{"--export=foundry", "Tricky.txt"}
                             << QStringLiteral("Tricky.json") << QByteArray();
    // Zero and negative frequencies: a dN table holds what is drawn, as drawn.
    QTest::newRow("never drawn") << QStringList{"--export", "markdown", "Odd.txt"}
                                 << QStringLiteral("Odd.md") << notes({"Odd.txt: " + neverDrawn3});
    // A table per sub-list, as far as the load read; decimal frequencies as the load
    // rounded their products.
    QTest::newRow("nested, a sub-list missing")
        << QStringList{"--export", "foundry", "Nested.txt"} << QStringLiteral("Nested.json")
        << QByteArray("File Not Found: Gone.txt does not exist, so is being ignored. Correct file "
                      "to use.\n");
    QTest::newRow("a sub-list named twice") << QStringList{"--export", "foundry", "Twice.txt"}
                                            << QStringLiteral("Twice.json") << QByteArray();
}

void TestCliConvert::exports() {
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QFETCH(QByteArray, err);
    const Result r = roll(args, convert);
    QCOMPARE(r.err, err);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, readAll(convert + "/expected/" + expected));
    // CR LF asked for: every line, nothing else changed.
    const Result crlf = roll(QStringList{"--crlf"} + args, convert);
    QCOMPARE(crlf.out, QByteArray(r.out).replace("\n", "\r\n"));
}

void TestCliConvert::foundryDocumentsAreWhatFoundryReads_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("list");
    for (const QString& folder : {dataDir, convert}) {
        for (const QString& list : QDir(folder).entryList({QStringLiteral("*.txt")})) {
            if (list != QStringLiteral("readme.txt")) {
                QTest::newRow(qPrintable(list)) << folder << list;
            }
        }
    }
}

void TestCliConvert::foundryDocumentsAreWhatFoundryReads() {
    QFETCH(QString, folder);
    QFETCH(QString, list);
    const Result r = roll({"--export", "foundry", list}, folder);
    QCOMPARE(r.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // A plain list is one table, a nested one an array of tables whose first links on.
    const QJsonArray tables = doc.isArray() ? doc.array() : QJsonArray{doc.object()};
    QSet<QString> ids;
    for (const QJsonValue& t : tables) {
        ids.insert(t.toObject()[QStringLiteral("_id")].toString());
    }
    QCOMPARE(ids.size(), tables.size());
    for (const QJsonValue& t : tables) {
        checkRollTable(t.toObject(), ids);
    }
}

void TestCliConvert::roundTripsGiveTheSameSelections_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("exported");
    QTest::addColumn<QString>("imported");
    const QList<std::pair<QString, QString>> formats = {
        {"foundry", "foundry"}, {"csv", "csv"}, {"markdown", "dtable"}};
    const QList<std::pair<QString, QString>> lists = {
        {convert, "Tricky.txt"},
        {convert, "Windows.txt"},
        {convert, "Odd.txt"},
        {convert, "Nested.txt"},
        {convert, "Twice.txt"},
        {dataDir, "Combined Arms.txt"},
        {dataDir, "Vehicle Damage.txt"},
        // A sub-list weighing more than 32 bits hold: only the list's own weights must fit.
        {convert, "HugeNest.txt"}};
    for (const auto& [folder, list] : lists) {
        for (const auto& [out, in] : formats) {
            QTest::addRow("%s, %s", qPrintable(list), qPrintable(out))
                << folder << list << out << in;
        }
    }
}

void TestCliConvert::roundTripsGiveTheSameSelections() {
    QFETCH(QString, folder);
    QFETCH(QString, list);
    QFETCH(QString, exported);
    QFETCH(QString, imported);
    const Result out = roll({"--export", exported, list}, folder);
    QCOMPARE(out.exitCode, 0);
    const Result in = roll({"--import", imported, "-"}, folder, out.out);
    QCOMPARE(in.exitCode, 0);
    QTemporaryDir dir;
    const QString again = dir.filePath(QStringLiteral("Again.txt"));
    QFile file(again);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(in.out);
    file.close();
    for (const QStringList& options : {QStringList{"--seed", "11", "-n", "5000"},
                                       QStringList{"--seed", "12", "-g", "-n", "500"}}) {
        const Result original = roll(options + QStringList{list}, folder);
        const Result converted = roll(options + QStringList{again}, folder);
        QCOMPARE(converted.exitCode, 0);
        QCOMPARE(converted.out, original.out);
    }
    // A few thousand draws seldom fall where slightly rounded weights would differ: the
    // exact chances of the items must be the same, to the last bit.
    QCOMPARE(drawnChances(again, folder), drawnChances(list, folder));
}

void TestCliConvert::imports_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("standard input, CR LF")
        << QStringList{"--crlf", "--import", "dtable", "-"}
        << QByteArray("d4 Weather\n1-3 Sun\n4 Rain\n") << 0
        << QByteArray("Weather\r\nSun,3\r\nRain,1\r\n") << QByteArray();
    QTest::newRow("notes name the file")
        << QStringList{"--import", "csv", "Data.csv"} << QByteArray() << 0
        << QByteArray("Half,1\nWhole,2\n")
        << notes({"Data.csv: the frequencies were multiplied by 2 to make whole numbers"});
    QTest::newRow("bad input")
        << QStringList{"--import", "foundry", "-"} << QByteArray("[1, 2") << 1 << QByteArray()
        << notes({"standard input: not JSON: line 1, column 6: expected ',' or ']'"});
    QTest::newRow("a table without results")
        << QStringList{"--import", "foundry", "-"} << QByteArray("{\"name\":\"T\",\"results\":[]}")
        << 1 << QByteArray()
        << notes({"standard input: nothing to import: the table has no results"});
    QTest::newRow("no such file") << QStringList{"--import", "csv", "Gone.csv"} << QByteArray() << 1
                                  << QByteArray() << notes({"Gone.csv: no such file"});
    QTest::newRow("a folder") << QStringList{"--import", "csv", "."} << QByteArray() << 1
                              << QByteArray() << notes({".: not a regular file"});
}

void TestCliConvert::imports() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    QFile csv(dir.filePath(QStringLiteral("Data.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("item,frequency\nHalf,0.5\nWhole,1\n");
    csv.close();
    const Result r = roll(args, dir.path(), input);
    QCOMPARE(r.err, err);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out, out);
}

void TestCliConvert::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("unknown export")
        << QStringList{"--export", "xml", "Tricky.txt"}
        << QByteArray("--export needs foundry, csv or markdown, not 'xml'");
    QTest::newRow("unknown import")
        << QStringList{"--import=markdown", "x.md"}
        << QByteArray("--import needs foundry, csv or dtable, not 'markdown'");
    QTest::newRow("no format") << QStringList{"Tricky.txt", "--export"}
                               << QByteArray("option --export needs a value");
    QTest::newRow("with --json") << QStringList{"--json", "--export", "csv", "Tricky.txt"}
                                 << QByteArray("--json cannot be combined with --export");
    QTest::newRow("with --csv") << QStringList{"--import", "csv", "x.csv", "--csv"}
                                << QByteArray("--csv cannot be combined with --import");
    QTest::newRow("with another mode") << QStringList{"--table", "--import", "csv", "x.csv"}
                                       << QByteArray("--table and --import cannot be combined");
    QTest::newRow("with a deck") << QStringList{"--deck", "--export", "csv", "Tricky.txt"}
                                 << QByteArray("--deck cannot be combined with --export");
}

void TestCliConvert::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, error);
    const Result r = roll(args, convert);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err,
             "vellamund-roll: " + error + "\nTry 'vellamund-roll --help' for more information.\n");
}

QTEST_GUILESS_MAIN(TestCliConvert)
#include "test_cli_convert.moc"
