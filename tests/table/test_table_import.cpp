// Other tools' tables read as unit lists: the readers, the exact weights and the writer.
#include "table/json_reader.h"
#include "table/list_writer.h"
#include "table/table_import.h"
#include "table/whole_weights.h"
#include "utf16_bytes.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace vlm;

namespace {

std::string bytes(const QByteArray& a) {
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

QByteArray qbytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// The list as it is written, LF-ended, or "error: ..."; the notes one a line.
struct Imported {
    QByteArray list;
    QByteArray notes;
};
Imported imported(const QByteArray& input, ImportFormat format) {
    ImportResult r = importTable(bytes(input), format);
    if (!r.ok()) {
        return {"error: " + qbytes(r.error), {}};
    }
    Imported out;
    out.list = qbytes(unitListText(r.list, "\n"));
    for (const std::string& note : r.list.notes) {
        out.notes += qbytes(note) + "\n";
    }
    return out;
}

// A JSON document written with ' for " (there is no ' in the documents here).
QByteArray json(const char* text) {
    QByteArray doc(text);
    doc.replace('\'', '"');
    return doc;
}

void addImportColumns() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("notes");
}

void checkImport(ImportFormat format) {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, notes);
    const Imported got = imported(input, format);
    QCOMPARE(got.list, list);
    QCOMPARE(got.notes, notes);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<std::int64_t>)

class TestTableImport : public QObject {
    Q_OBJECT

private slots:
    void readsDecimalsExactly_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("exponent");
        QTest::newRow("whole") << QByteArray("120") << true << qint64(12) << 1;
        QTest::newRow("fraction") << QByteArray("2.50") << true << qint64(25) << -1;
        QTest::newRow("leading zeros") << QByteArray("0.005") << true << qint64(5) << -3;
        QTest::newRow("exponent") << QByteArray("15e-3") << true << qint64(15) << -3;
        QTest::newRow("signs and blanks") << QByteArray(" -7.5 ") << true << qint64(-75) << -1;
        QTest::newRow("point only after digits") << QByteArray("3.") << true << qint64(3) << 0;
        QTest::newRow("zero") << QByteArray("0.000") << true << qint64(0) << 0;
        QTest::newRow("word") << QByteArray("ten") << false << qint64(0) << 0;
        QTest::newRow("trailing word") << QByteArray("10 units") << false << qint64(0) << 0;
        QTest::newRow("two points") << QByteArray("1.2.3") << false << qint64(0) << 0;
        QTest::newRow("exponent without digits") << QByteArray("1e") << false << qint64(0) << 0;
        QTest::newRow("beyond a long double") << QByteArray("1e99999") << false << qint64(0) << 0;
    }
    void readsDecimalsExactly() {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QFETCH(qint64, units);
        QFETCH(int, exponent);
        const auto d = readDecimal(bytes(text));
        QCOMPARE(d.has_value(), read);
        if (read) {
            QCOMPARE(d->units, units);
            QCOMPARE(d->exponent, exponent);
            QVERIFY(d->exact);
        }
    }

    void decimalCommaWhereAsked() {
        QCOMPARE(readDecimal("2,5", ',')->units, 25);
        QVERIFY(!readDecimal("2,5").has_value());
        QVERIFY(!readDecimal(std::string(30, '7') + "1").value().exact);
    }

    void wholeWeights_data() {
        QTest::addColumn<std::vector<std::string>>("values");
        QTest::addColumn<std::vector<std::int64_t>>("weights");
        QTest::addColumn<QByteArray>("change");
        using S = std::vector<std::string>;
        using W = std::vector<std::int64_t>;
        QTest::newRow("whole already") << S{"3", "0", "-2"} << W{3, 0, -2} << QByteArray();
        QTest::newRow("quarters") << S{"0.25", "1.5", "2"} << W{1, 6, 8}
                                  << QByteArray("multiplied by 4 to make whole numbers");
        QTest::newRow("smallest common factor")
            << S{"0.1", "0.25"} << W{2, 5} << QByteArray("multiplied by 20 to make whole numbers");
        QTest::newRow("beyond 32 bits, with a common divisor")
            << S{"4000000000", "6000000000"} << W{2, 3}
            << QByteArray("divided by 2000000000 to fit within 32 bits");
        QTest::newRow("beyond 32 bits, rounded")
            << S{"3000000001", "1"} << W{1000000000, 0}
            << QByteArray("rounded, the largest to 1000000000, since no whole numbers within 32 "
                          "bits hold them exactly");
        QTest::newRow("too many digits for a factor")
            << S{"0.3333333333333333333333", "1"} << W{333333333, 1000000000}
            << QByteArray("rounded, the largest to 1000000000, since no whole numbers within 32 "
                          "bits hold them exactly");
    }
    void wholeWeights() {
        QFETCH(std::vector<std::string>, values);
        QFETCH(std::vector<std::int64_t>, weights);
        QFETCH(QByteArray, change);
        std::vector<Decimal> decimals;
        for (const std::string& v : values) {
            decimals.push_back(*readDecimal(v));
        }
        const WholeWeights w = vlm::wholeWeights(decimals);
        QCOMPARE(w.weights, weights);
        QCOMPARE(qbytes(w.change()), change);
    }

    void csv_data() {
        addImportColumns();
        QTest::newRow("any column order, others passed over")
            << QByteArray("Note,Frequency,Item\r\nx,3,Scout car\r\n,1,Light tank\r\n")
            << QByteArray("Scout car,3\nLight tank,1\n") << QByteArray();
        QTest::newRow("quoted fields keep commas, quotes and blanks")
            << QByteArray("item,frequency\n\"Smith, John\",2\n\"Say \"\"hi\"\"\",1\n\"  Lead\",1\n"
                          "  Trim  ,4\n")
            << QByteArray("Smith, John,2\nSay \"hi\",1\n  Lead,1\nTrim,4\n") << QByteArray();
        QTest::newRow("semicolons with decimal commas")
            << QByteArray("item;frequency\nA;0,5\nB;1,5\n") << QByteArray("A,1\nB,3\n")
            << QByteArray("the frequencies were multiplied by 2 to make whole numbers\n");
        QTest::newRow("tabs") << QByteArray("item\tweight\nA\t2\n") << QByteArray("A,2\n")
                              << QByteArray();
        QTest::newRow("separator named on the first line")
            << QByteArray("sep=;\r\ntext;weight\r\nA, B;3\r\n") << QByteArray("A, B,3\n")
            << QByteArray();
        QTest::newRow("blank records, line breaks in a quote")
            << QByteArray("item,frequency\n\n,\n\"two\r\nlines\",2\n")
            << QByteArray("two lines,2\n")
            << QByteArray("the line breaks inside 1 text became blanks\n");
        QTest::newRow("zero and negative kept") << QByteArray("item,frequency\nA,0\nB,-3\n")
                                                << QByteArray("A,0\nB,-3\n") << QByteArray();
        QTest::newRow("crit marks and non-ASCII as they are")
            << QByteArray("item,frequency\nEngine hit (crit),1\nCafé,2\n")
            << QByteArray("Engine hit (crit),1\nCafé,2\n") << QByteArray();
        QTest::newRow("UTF-16 with tabs")
            << QByteArray::fromStdString(
                   utf16Bytes(QStringLiteral("item\tfrequency\r\nCaf\u00E9\t2\r\n")))
            << QByteArray("Café,2\n") << QByteArray();
        QTest::newRow("Windows-1252")
            << QByteArray("item,frequency\nCaf\xe9,2\n") << QByteArray("Café,2\n")
            << QByteArray("not valid UTF-8: the file was read as Windows-1252\n");
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbfitem,frequency\nA,1\n")
                                         << QByteArray("A,1\n") << QByteArray();
        QTest::newRow("an item a unit list would take for a sub-list")
            << QByteArray("item,frequency\nnotes.TXT ,2\nA,1\n") << QByteArray("A,1\n")
            << QByteArray("left out 1 item whose text ends in .txt, which a unit list takes for "
                          "a sub-list\n");
        QTest::newRow("no header")
            << QByteArray("")
            << QByteArray("error: no header line: the first line must name the item and frequency "
                          "columns, as in 'item,frequency'")
            << QByteArray();
        QTest::newRow("header without the columns")
            << QByteArray("name;count\nA;1\n")
            << QByteArray("error: line 1: the header names no 'item' and 'frequency' columns, as "
                          "in 'item,frequency'")
            << QByteArray();
        QTest::newRow("not a number")
            << QByteArray("item,frequency\nA,1\nB,lots\n")
            << QByteArray("error: line 3: 'lots' is not a frequency") << QByteArray();
        QTest::newRow("no frequency") << QByteArray("item,frequency\nA\n")
                                      << QByteArray("error: line 2: no frequency") << QByteArray();
        QTest::newRow("quote not closed")
            << QByteArray("item,frequency\nA,1\n\"B,2\n")
            << QByteArray("error: line 3: a quoted field is not closed") << QByteArray();
    }
    void csv() { checkImport(ImportFormat::csv); }

    void dieTable_data() {
        addImportColumns();
        QTest::newRow("a book's table, wrapped lines joined")
            << QByteArray("d8 Encounters\n1 Goblins, 2d6 of them,\n   led by a chief\n2-3. Wolves\n"
                          "4\u20135: Bandits\n6 \u2013 A merchant\n7\u20148) Dragon\n")
            << QByteArray("Encounters\nGoblins, 2d6 of them, led by a chief,1\nWolves,2\n"
                          "Bandits,2\nA merchant,1\nDragon,2\n")
            << QByteArray();
        QTest::newRow("d100 with 00 and leading zeros")
            << QByteArray("d100 Loot\n01-50 Copper\n51-99 Silver\n00 Gold\n")
            << QByteArray("Loot\nCopper,50\nSilver,49\nGold,1\n") << QByteArray();
        QTest::newRow("d66 counts only rolls of two dice")
            << QByteArray("D66 Names\n11-16 Anna\n21-36 Bert\n41-66 Carl\n")
            << QByteArray("Names\nAnna,6\nBert,12\nCarl,18\n") << QByteArray();
        QTest::newRow("Markdown rows, escapes undone")
            << QByteArray("| d6 | Weather |\n|---:|:---|\n| 1-2 | Rain \\| wind \\*cold\\* |\n"
                          "| 3-6 | Sun |\n|  | and more |\n")
            << QByteArray("Weather\nRain | wind *cold*,2\nSun and more,4\n") << QByteArray();
        QTest::newRow("no heading, text before the table")
            << QByteArray("Random finds\n\n1 A coin\n2 A key\n")
            << QByteArray("A coin,1\nA key,1\n")
            << QByteArray("line 1, before the table's first roll, was left out\n");
        QTest::newRow("rolls no line takes, and taken twice")
            << QByteArray("d10 Gaps\n1-3 A\n3-5 B\n8 C\n") << QByteArray("Gaps\nA,3\nB,3\nC,1\n")
            << QByteArray("line 3 takes rolls that another line takes too\n"
                          "no line takes these rolls of the d10: 6-7, 9-10\n");
        QTest::newRow("rolls beyond the die")
            << QByteArray("d4 Small\n1-2 A\n3-6 B\n") << QByteArray("Small\nA,2\nB,4\n")
            << QByteArray("line 3 takes rolls that a d4 cannot roll\n");
        QTest::newRow("backwards")
            << QByteArray("d6\n3-1 A\n") << QByteArray("error: line 2: the rolls 3-1 run backwards")
            << QByteArray();
        QTest::newRow("nothing numbered")
            << QByteArray("d6 Empty\nno rolls here\n")
            << QByteArray("error: no line begins with a roll: a table looks like 'd8 Name', then "
                          "'1 text', '2-3 text'")
            << QByteArray();
        QTest::newRow("a roll holding no roll of a d66")
            << QByteArray("d66\n17-19 A\n")
            << QByteArray("error: line 2: 17-19 holds no roll of a d66") << QByteArray();
    }
    void dieTable() { checkImport(ImportFormat::dtable); }

    void foundry_data() {
        addImportColumns();
        QTest::newRow("weights, ranges and the default")
            << json("{'name':'Loot','formula':'1d8','results':["
                    "{'type':'text','text':'Gold','weight':2,'range':[1,2]},"
                    "{'type':'text','text':'Silver','range':[3,7]},"
                    "{'text':'Copper'}]}")
            << QByteArray("Loot\nGold,2\nSilver,5\nCopper,1\n") << QByteArray();
        QTest::newRow("what a list cannot hold is told")
            << json("{'name':'Loot','description':'<p>Old</p>','formula':'2d6',"
                    "'replacement':false,'results':["
                    "{'type':'text','text':'Gold','img':'icons/coin.svg','weight':0.5},"
                    "{'type':'document','documentCollection':'Item','documentId':'x',"
                    "'text':'Longsword','weight':1},"
                    "{'type':'pack','documentCollection':'dnd5e.items','text':'Potion'},"
                    "{'type':'text','text':'Cursed','weight':-1}]}")
            << QByteArray("Loot\nGold,1\nLongsword,2\nPotion,2\n")
            << QByteArray("the table draws without replacement; a roll of the list puts every "
                          "item back, unless it is drawn as a deck\n"
                          "Foundry rolls the table with '2d6', by which the odds are not those "
                          "of the weights: the list keeps the weights\n"
                          "left out 1 result of a weight below 0\n"
                          "left out what a unit list cannot hold: the image of 1 result, the "
                          "table's description, 2 links to documents outside the file (their "
                          "names stay as items)\n"
                          "the weights were multiplied by 2 to make whole numbers\n");
        // A link of weight 3 to a table of 1, 2 and 4 gives its items 3/7, 6/7 and 12/7:
        // everything times 7 keeps them whole.
        QTest::newRow("linked tables put in with their odds")
            << json("[{'name':'Treasure','results':[{'type':0,'text':'Gold','weight':1},"
                    "{'type':1,'collection':'RollTable','resultId':'gems','text':'Gems',"
                    "'weight':3}]},"
                    "{'_id':'gems','name':'Gems','results':[{'text':'Ruby','weight':1},"
                    "{'text':'Pearl','weight':2},{'text':'Opal','weight':4}]},"
                    "{'name':'Unused','results':[]}]")
            << QByteArray("Treasure\nGold,7\nRuby,3\nPearl,6\nOpal,12\n")
            << QByteArray("left out 1 table of the file that the first does not link to\n"
                          "the weights were multiplied by 7 to make whole numbers, keeping the "
                          "odds of the linked tables\n");
        // The linked table's 4 and 6 count as 2 and 3 of 5: times 5, not 10.
        QTest::newRow("the smallest factor for a linked table")
            << json("[{'name':'R','results':[{'text':'a','weight':1},"
                    "{'type':'document','text':'S','weight':1}]},"
                    "{'name':'S','results':[{'text':'s1','weight':4},{'text':'s2','weight':6}]}]")
            << QByteArray("R\na,5\ns1,2\ns2,3\n")
            << QByteArray("the weights were multiplied by 5 to make whole numbers, keeping the "
                          "odds of the linked tables\n");
        QTest::newRow("a link found by the table's name")
            << json("[{'name':'A','results':[{'type':'document','documentCollection':"
                    "'RollTable','documentId':'elsewhere','text':'B','weight':2},"
                    "{'text':'x','weight':2}]},"
                    "{'name':'B','results':[{'text':'b1','weight':1},{'text':'b2','weight':1}]}]")
            << QByteArray("A\nb1,1\nb2,1\nx,2\n") << QByteArray();
        QTest::newRow("tables in a circle")
            << json("[{'name':'A','results':[{'type':'document','text':'B'}]},"
                    "{'name':'B','results':[{'type':'document','text':'A'}]}]")
            << QByteArray("error: the tables link to each other in a circle through 'A'")
            << QByteArray();
        QTest::newRow("not JSON") << QByteArray("{\"results\": [1,]}")
                                  << QByteArray(
                                         "error: not JSON: line 1, column 16: not a JSON value")
                                  << QByteArray();
        QTest::newRow("not a RollTable")
            << json("{'name':'Bob','type':'npc'}")
            << QByteArray("error: the document is not a RollTable: it has no 'results' array")
            << QByteArray();
        QTest::newRow("a weight that is no number")
            << json("{'results':[{'text':'a'},{'text':'b','weight':'3'}]}")
            << QByteArray("error: results[1].weight: not a number") << QByteArray();
        QTest::newRow("a range that runs backwards")
            << json("[{'results':[{'text':'a','range':[5,2]}]}]")
            << QByteArray("error: [0].results[0].range: runs backwards") << QByteArray();
        QTest::newRow("escapes and non-ASCII text")
            << json("{'name':'N\\u00e4mes','results':[{'text':'Caf\\u00e9 \\'A\\', "
                    "\\ud83c\\udfb2'}]}")
            << QByteArray("Nämes\nCafé \"A\", \xf0\x9f\x8e\xb2,1\n") << QByteArray();
    }
    void foundry() { checkImport(ImportFormat::foundry); }

    void linkedTablesCannotMultiplyWithoutEnd() {
        // Each table links to the next twice: 2^25 results once put in.
        std::string doc = "[";
        for (int t = 0; t < 25; ++t) {
            const std::string link =
                "{\"type\":\"document\",\"text\":\"T" + std::to_string(t + 1) + "\"}";
            doc += "{\"name\":\"T" + std::to_string(t) + "\",\"results\":[" + link + "," + link +
                   "]},";
        }
        doc += "{\"name\":\"T25\",\"results\":[{\"text\":\"end\"}]}]";
        const ImportResult r = importTable(doc, ImportFormat::foundry);
        QCOMPARE(qbytes(r.error),
                 QByteArray("more than 1,000,000 results once the linked tables are put in"));
    }

    void jsonRefusesWhatIsNotJson_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("lone surrogate")
            << json("'\\ud800x'")
            << QByteArray("line 1, column 8: a high surrogate without its low half");
        QTest::newRow("control character")
            << QByteArray("\"a\nb\"")
            << QByteArray("line 1, column 3: a control character inside a string");
        QTest::newRow("trailing text")
            << QByteArray("{} x")
            << QByteArray("line 1, column 4: more after the end of the document");
        QTest::newRow("leading zero kept out")
            << QByteArray("[01]") << QByteArray("line 1, column 3: expected ',' or ']'");
        QTest::newRow("too deep") << QByteArray(300, '[')
                                  << QByteArray(
                                         "line 1, column 202: nested more than 200 levels deep");
    }
    void jsonRefusesWhatIsNotJson() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, error);
        const JsonParse p = parseJson(bytes(text));
        QVERIFY(!p.document);
        QCOMPARE(qbytes(p.error), error);
    }

    void writerKeepsTheNameOnlyAsAHeading() {
        ImportedList list{"Loot, rare", {{"A", 1}}, {}};
        QCOMPARE(qbytes(unitListText(list, "\r\n")), QByteArray("A,1\r\n"));
        list.name = "Loot";
        QCOMPARE(qbytes(unitListText(list, "\n")), QByteArray("Loot\nA,1\n"));
    }
};

QTEST_GUILESS_MAIN(TestTableImport)
#include "test_table_import.moc"
