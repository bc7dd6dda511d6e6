// What scripts and chat bots use: drawing from a deck, JSON for every mode, the seed of a
// roll told so that it can be repeated. The roller runs as a separate process.
#include "roller_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

using roller_test::Result;
using roller_test::roll;
using roller_test::samples;

const QString checks = QStringLiteral(VLM_FIXTURES "/check");

// The output's lines without their line ends.
QStringList linesOf(const QByteArray& out) {
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QJsonObject parsed(const QByteArray& out) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning("not a JSON object (%s): %s", qPrintable(error.errorString()), out.constData());
        return {};
    }
    return doc.object();
}

// Texts that take care in JSON: Windows-1252 accents (the file is not UTF-8), quotes, a
// backslash, a tab and a control character inside item texts, and crit items.
const QByteArray oddList = "Caf\xe9 cr\xe8me,2\n\"Quoted\" \\ back,1\nTab\there,1\nBell\x01x,1\n"
                           "Engine hit (crit),3\nX (CRIT),1\n";

struct OddFolder {
    QTemporaryDir dir;
    OddFolder() {
        QFile file(dir.filePath("Odd.txt"));
        if (!file.open(QIODevice::WriteOnly)) {
            qFatal("cannot write the fixture");
        }
        file.write(oddList);
    }
};

// The rows of comma-separated values: fields split at commas outside quotes, a quoted
// field's doubled quotes made one.
QList<QStringList> csvRows(const QByteArray& out) {
    QList<QStringList> rows;
    for (const QString& line : linesOf(out)) {
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.last() += c;
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields << QString();
            } else {
                fields.last() += c;
            }
        }
        rows << fields;
    }
    return rows;
}

// A JSON value as a CSV field holds it: a number as the shortest text that reads back,
// null and a missing member as nothing.
QString fieldOf(const QJsonValue& value) {
    if (value.isDouble()) {
        const double number = value.toDouble();
        return number == std::floor(number) && std::fabs(number) < 1e15
                   ? QString::number(static_cast<qint64>(number))
                   : QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    return value.toString();
}

// A listing line rebuilt from its JSON entry, as the plain output writes it.
QString plainLine(const QJsonObject& entry, bool grouped) {
    QString line = grouped ? QString::number(entry["count"].toInt()) + " x " : QString();
    const QString item = entry["item"].toString();
    if (entry.contains("crits")) {
        return line + item.chopped(5) + QString::number(entry["crits"].toInt()) + " crits)";
    }
    return line + item;
}

} // namespace

class TestCliScripting : public QObject {
    Q_OBJECT

private slots:
    void deckDrawsEveryCard_data();
    void deckDrawsEveryCard();
    void deckRepeatsWithItsSeed();
    void usageErrors_data();
    void usageErrors();
    void printedSeedRepeatsTheRoll();
    void jsonListingIsThePlainListing_data();
    void jsonListingIsThePlainListing();
    void jsonTable();
    void jsonOdds_data();
    void jsonOdds();
    void jsonCheck_data();
    void jsonCheck();
    void jsonFailure();
    void csvSaysWhatJsonSays_data();
    void csvSaysWhatJsonSays();
    void helpNamesTheOptions();
};

void TestCliScripting::deckDrawsEveryCard_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // Asked for more than the deck holds: every card once, and a word on standard error.
    QTest::newRow("nested, all cards")
        << QByteArray() << QStringList{"-n", "1000", "Nested.txt"}
        << QByteArray("1 x Heavy tank\n3 x Light tank\n4 x Mortar team\n4 x Rifle squad\n")
        << QByteArray("vellamund-roll: the deck holds only 12 cards: all of them are drawn\n");
    // Fractions round as the loader rounds them (halves to even); zero and negative rows
    // hold no card.
    QTest::newRow("fractions, zero, negative")
        << QByteArray("A,2.5\nB,3.5\nC,0\nD,-2\n") << QStringList{"-n", "6"}
        << QByteArray("2 x A\n4 x B\n") << QByteArray();
    QTest::newRow("no cards") << QByteArray("A,0\n") << QStringList{"-n", "1"} << QByteArray()
                              << QByteArray("vellamund-roll: the deck holds only 0 cards: all "
                                            "of them are drawn\n");
}

void TestCliScripting::deckDrawsEveryCard() {
    QFETCH(QByteArray, list);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    QString folder = samples;
    if (!list.isEmpty()) {
        QFile file(dir.filePath("List.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list);
        file.close();
        folder = dir.path();
        args << "List.txt";
    }
    const Result r = roll(QStringList{"--deck", "-g"} + args, folder);
    QCOMPARE(r.out, out);
    QCOMPARE(r.err, err);
    QCOMPARE(r.exitCode, 0);
}

void TestCliScripting::deckRepeatsWithItsSeed() {
    const QStringList args = {"--deck", "--seed", "11", "-n", "15", "Plain.txt"}; // of 22
    const Result first = roll(args);
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.err, QByteArray());
    QCOMPARE(roll(args).out, first.out);
    QVERIFY(roll({"--deck", "--seed", "12", "-n", "15", "Plain.txt"}).out != first.out);
}

void TestCliScripting::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("deck and draws") << QStringList{"--deck", "--draws", "Draws.txt", "AB.txt"}
                                    << QByteArray("--deck and --draws cannot be combined");
    QTest::newRow("deck and odds") << QStringList{"--odds", "--deck", "AB.txt"}
                                   << QByteArray("--deck cannot be combined with --odds");
    QTest::newRow("seed without a roll")
        << QStringList{"--print-seed", "--table", "AB.txt"}
        << QByteArray("--print-seed cannot be combined with --table: nothing is rolled");
}

void TestCliScripting::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    for (const bool json : {false, true}) {
        const Result r = roll(json ? args + QStringList{"--json"} : args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err, "vellamund-roll: " + err +
                            "\nTry 'vellamund-roll --help' for more information.\n");
    }
}

void TestCliScripting::printedSeedRepeatsTheRoll() {
    // Plain.txt holds a crit item: the dice must repeat too.
    const QStringList args = {"-g", "-n", "500", "Plain.txt"};
    const Result first = roll(args + QStringList{"--print-seed"});
    QCOMPARE(first.exitCode, 0);
    const auto seed = QRegularExpression("^seed: (\\d+)\n$").match(QString::fromUtf8(first.err));
    QVERIFY2(seed.hasMatch(), first.err.constData());
    QCOMPARE(roll(args + QStringList{"--seed", seed.captured(1)}).out, first.out);
    QVERIFY(first.out.contains(" crits)"));
    // A seed given is the seed told; with a deck as well.
    QCOMPARE(roll({"--print-seed", "--seed", "18446744073709551615", "AB.txt"}).err,
             QByteArray("seed: 18446744073709551615\n"));
    QCOMPARE(roll({"--deck", "--print-seed", "--seed", "5", "-n", "2", "AB.txt"}).err,
             QByteArray("seed: 5\n"));
}

void TestCliScripting::jsonListingIsThePlainListing_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("draw order") << QStringList{"-n", "300"};
    QTest::newRow("sorted") << QStringList{"-s", "-n", "300"};
    QTest::newRow("grouped") << QStringList{"-g", "-n", "300"};
    QTest::newRow("deck, grouped") << QStringList{"--deck", "-g", "-n", "6"};
    QTest::newRow("deck, draw order") << QStringList{"--deck", "-n", "100"};
    QTest::newRow("CR LF") << QStringList{"--crlf", "-g"};
}

// The same seed with and without --json: the entries rebuild the plain lines, crit
// counts included, and the document says how it was rolled.
void TestCliScripting::jsonListingIsThePlainListing() {
    QFETCH(QStringList, args);
    OddFolder folder;
    args << "--seed"
         << "77"
         << "Odd.txt";
    const Result plain = roll(args, folder.dir.path());
    const Result json = roll(args + QStringList{"--json"}, folder.dir.path());
    QCOMPARE(json.exitCode, 0);
    QCOMPARE(json.err, plain.err);
    const bool crlf = args.contains("--crlf");
    QCOMPARE(json.out.endsWith(crlf ? "}\r\n" : "}\n"), true);
    const QJsonObject doc = parsed(json.out);
    QCOMPARE(doc["file"].toString(), QStringLiteral("Odd.txt"));
    QCOMPARE(doc["seed"].toString(), QStringLiteral("77"));
    QCOMPARE(doc["mode"].toString(), args.contains("--deck") ? "deck" : "roll");
    const bool grouped = args.contains("-g");
    QCOMPARE(doc["grouped"].toBool(), grouped);
    QCOMPARE(doc["sorted"].toBool(), grouped || args.contains("-s"));
    QStringList rebuilt;
    int selections = 0;
    for (const QJsonValue& entry : doc["selections"].toArray()) {
        rebuilt << plainLine(entry.toObject(), grouped);
        selections += entry.toObject()["count"].toInt();
    }
    QStringList expected = linesOf(plain.out);
    if (crlf) {
        for (QString& line : expected) {
            line.chop(1);
        }
    }
    QCOMPARE(rebuilt, expected);
    QCOMPARE(selections, doc["count"].toInt());
    QVERIFY(selections > 0);
}

void TestCliScripting::jsonTable() {
    OddFolder folder;
    const Result r = roll({"--table", "--json", "Odd.txt"}, folder.dir.path());
    QCOMPARE(r.exitCode, 0);
    const QJsonObject doc = parsed(r.out);
    QStringList rows;
    for (const QJsonValue& item : doc["items"].toArray()) {
        rows << item["item"].toString() + "\t" + QString::number(item["frequency"].toInt());
    }
    QCOMPARE(rows,
             (QStringList{QString::fromUtf8("Caf\u00e9 cr\u00e8me\t2"), "\"Quoted\" \\ back\t1",
                          "Tab\there\t1", QString::fromUtf8("Bell\x01x\t1"), "Engine hit (crit)\t3",
                          "X (CRIT)\t1"}));
    QCOMPARE(doc["total"].toInt(), 9);
    QCOMPARE(doc["messages"].toArray().size(), 0);
}

void TestCliScripting::jsonOdds_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("nested") << "Nested.txt";
    QTest::newRow("plain") << "Plain.txt";
}

// The same items in the same order as --odds, with the chance and the expected count
// that its rounded figures show.
void TestCliScripting::jsonOdds() {
    QFETCH(QString, file);
    const Result plain = roll({"--odds", "-n", "37", file});
    const Result json = roll({"--odds", "-n", "37", "--json", file});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject doc = parsed(json.out);
    QCOMPARE(doc["count"].toInt(), 37);
    QStringList rebuilt;
    for (const QJsonValue& item : doc["odds"].toArray()) {
        rebuilt << item["item"].toString() + "\t" +
                       QString::number(item["chance"].toDouble() * 100, 'f', 4) + "%\t" +
                       QString::number(item["expected"].toDouble(), 'f', 2);
    }
    QCOMPARE(rebuilt, linesOf(plain.out));
}

void TestCliScripting::jsonCheck_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("problems in lines and in the whole file") << "Nested.txt";
    QTest::newRow("clean") << "Clean.txt";
}

void TestCliScripting::jsonCheck() {
    QFETCH(QString, file);
    const Result plain = roll({"--check", file}, checks);
    const Result json = roll({"--check", "--json", file}, checks);
    QCOMPARE(json.exitCode, plain.exitCode);
    QStringList rebuilt;
    for (const QJsonValue& p : parsed(json.out)["problems"].toArray()) {
        const QJsonObject problem = p.toObject();
        const QString where =
            problem["line"].isNull()
                ? problem["file"].toString()
                : problem["file"].toString() + ":" + QString::number(problem["line"].toInt());
        rebuilt << where + ": " + problem["problem"].toString();
    }
    QCOMPARE(rebuilt, linesOf(plain.out));
}

// A file that cannot be used still gives a document, with the reason; the load's
// messages are in it as standard error has them.
void TestCliScripting::jsonFailure() {
    const Result missing = roll({"--json", "Nope.txt"});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(parsed(missing.out)["error"].toString(), QStringLiteral("Nope.txt: no such file"));
    const Result mixed = roll({"--json", "--odds", "Mixed.txt"});
    QCOMPARE(mixed.exitCode, 1);
    const QJsonObject doc = parsed(mixed.out);
    QCOMPARE(doc["error"].toString(), QStringLiteral("Mixed.txt: not loaded"));
    QCOMPARE(doc["messages"].toArray().size(), 1);
    QVERIFY(mixed.err.startsWith(doc["messages"][0].toString().toUtf8() + "\n"));
    // A missing sub-file is a message, not a failure.
    const Result broken = roll({"--json", "-g", "Broken.txt"});
    QCOMPARE(broken.exitCode, 0);
    QCOMPARE(parsed(broken.out)["messages"].toArray().size(), 1);
}

void TestCliScripting::csvSaysWhatJsonSays_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("array");
    QTest::addColumn<QStringList>("columns");
    const QStringList listing{"item", "count", "crits"};
    QTest::newRow("draw order") << QStringList{"-n", "40", "--seed", "3", "Odd.txt"} << QString()
                                << "selections" << listing;
    QTest::newRow("grouped, CR LF") << QStringList{"-g", "--crlf", "--seed", "3", "Odd.txt"}
                                    << QString() << "selections" << listing;
    QTest::newRow("table") << QStringList{"--table", "Odd.txt"} << QString() << "items"
                           << QStringList{"item", "frequency"};
    QTest::newRow("odds") << QStringList{"--odds", "-n", "37", "Nested.txt"} << samples << "odds"
                          << QStringList{"item", "chance", "expected"};
    QTest::newRow("check") << QStringList{"--check", "Nested.txt"} << checks << "problems"
                           << QStringList{"file", "line", "problem"};
}

// The same run with --csv and with --json: a header of the columns, then one row for each
// entry of the document, field by field.
void TestCliScripting::csvSaysWhatJsonSays() {
    QFETCH(QStringList, args);
    QFETCH(QString, folder);
    QFETCH(QString, array);
    QFETCH(QStringList, columns);
    OddFolder odd;
    const QString dir = folder.isEmpty() ? odd.dir.path() : folder;
    const Result csv = roll(args + QStringList{"--csv"}, dir);
    const Result json = roll(args + QStringList{"--json"}, dir);
    QCOMPARE(csv.exitCode, json.exitCode);
    QCOMPARE(csv.err, json.err);
    QCOMPARE(csv.out.endsWith(args.contains("--crlf") ? "\r\n" : "\n"), true);
    QList<QStringList> expected{columns};
    for (const QJsonValue& entry : parsed(json.out)[array].toArray()) {
        QStringList row;
        for (const QString& column : columns) {
            row << fieldOf(entry.toObject()[column]);
        }
        expected << row;
    }
    QByteArray out = csv.out;
    QCOMPARE(csvRows(out.replace("\r\n", "\n")), expected);
    QVERIFY(expected.size() > 1);
}

void TestCliScripting::helpNamesTheOptions() {
    const Result help = roll({"--help"});
    for (const char* option : {"--deck", "--json", "--csv", "--print-seed"}) {
        QVERIFY2(help.out.contains(option), option);
    }
}

QTEST_GUILESS_MAIN(TestCliScripting)
#include "test_cli_scripting.moc"
