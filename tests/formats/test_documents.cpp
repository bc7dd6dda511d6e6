// The documents of each format, from typed results: what a script or another program
// reads, byte for byte.
#include "base/job.h"
#include "formats/csv_format.h"
#include "formats/json_format.h"
#include "formats/plain_format.h"
#include "selection/random_source.h"
#include "table/unit_table_builder.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

using vlm::ListProblem;

namespace {

using Problems = std::vector<ListProblem>;

QByteArray bytes(const std::string& text) {
    return QByteArray::fromStdString(text);
}

// Every die shows a six: each throw makes 3 crits.
class Sixes final : public vlm::RandomSource {
public:
    void reseed(std::uint64_t) override {}
    double next() override { return 0.99; }
};

// A listing of five selections, of three items, one a crit item and one that a CSV
// reader needs quoted.
struct RolledListing {
    vlm::Selections selections;
    std::shared_ptr<const vlm::Listing> listing;

    explicit RolledListing(bool grouped) {
        vlm::UnitTableBuilder table;
        for (const char* name : {"Rifle squad", "Engine hit (crit)", "Say \"hi\", then"}) {
            table.add(name, 1);
        }
        vlm::Selections& s = selections;
        s.table = table.finish();
        s.RollCount = 5;
        s.RollValue.assign(6, 0.0);
        s.RolledItems = {0, 2, 1, 2, 3, 2};
        s.ListedItems = s.RolledItems;
        vlm::UninterruptedJob job;
        vlm::orderSelections(s, grouped, job);
        Sixes dice;
        listing = std::make_shared<const vlm::Listing>(
            vlm::writeListing(s, grouped, dice, job, [](int) {}));
    }
};

} // namespace

Q_DECLARE_METATYPE(Problems)

class TestDocuments : public QObject {
    Q_OBJECT

private slots:
    void checkDocuments_data();
    void checkDocuments();
    void listingDocuments_data();
    void listingDocuments();
};

void TestDocuments::checkDocuments_data() {
    QTest::addColumn<Problems>("problems");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("csv");
    using Kind = ListProblem::Kind;
    QTest::newRow("none") << Problems{} << QByteArray()
                          << QByteArray(R"x({"file":"Army.txt","messages":[],"problems":[]})x"
                                        "\n")
                          << QByteArray("file,line,problem\n");
    QTest::newRow("a line, the file as a whole")
        << Problems{{"Army.txt", 3, Kind::noNumber, "no number after the last comma: frequency 0"},
                    {"Army.txt", 0, Kind::totalZero, "the frequencies add up to 0"}}
        << QByteArray("Army.txt:3: no number after the last comma: frequency 0\n"
                      "Army.txt: the frequencies add up to 0\n")
        << QByteArray(
               R"x({"file":"Army.txt","messages":[],"problems":[)x"
               R"x({"file":"Army.txt","line":3,"problem":"no number after the last comma: )x"
               R"x(frequency 0"},)x"
               R"x({"file":"Army.txt","line":null,"problem":"the frequencies add up to 0"}]})x"
               "\n")
        << QByteArray("file,line,problem\n"
                      "Army.txt,3,no number after the last comma: frequency 0\n"
                      "Army.txt,,the frequencies add up to 0\n");
    // A name that holds ": " and digits, as a sub-file's may: its file and line are the
    // ones found, however the plain line reads.
    QTest::newRow("a sub-file's name with colons")
        << Problems{{"lists/Orcs: 2: Elite.txt", 4, Kind::duplicateItem,
                     "duplicate item text 'Orc \"Boss\"' (first at Army.txt:1)"}}
        << QByteArray("lists/Orcs: 2: Elite.txt:4: duplicate item text 'Orc \"Boss\"' (first "
                      "at Army.txt:1)\n")
        << QByteArray(R"x({"file":"Army.txt","messages":[],"problems":[)x"
                      R"x({"file":"lists/Orcs: 2: Elite.txt","line":4,)x"
                      R"x("problem":"duplicate item text 'Orc \"Boss\"' (first at Army.txt:1)"}]})x"
                      "\n")
        << QByteArray("file,line,problem\n"
                      "lists/Orcs: 2: Elite.txt,4,\"duplicate item text 'Orc \"\"Boss\"\"' (first "
                      "at Army.txt:1)\"\n");
}

void TestDocuments::checkDocuments() {
    QFETCH(Problems, problems);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, json);
    const vlm::DocumentHead head{"Army.txt", {}};
    QCOMPARE(bytes(vlm::plainFormat().check({head, problems}, "\n")), plain);
    QCOMPARE(bytes(vlm::jsonFormat().check({head, problems}, "\n")), json);
    QFETCH(QByteArray, csv);
    QCOMPARE(bytes(vlm::csvFormat().check({head, problems}, "\n")), csv);
}

void TestDocuments::listingDocuments_data() {
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("draw order")
        << false
        << QByteArray("Engine hit (3 crits)\nRifle squad\nEngine hit (3 crits)\n"
                      "Say \"hi\", then\nEngine hit (3 crits)\n")
        << QByteArray(R"x({"file":"Army.txt","messages":[],"mode":"roll","seed":"7","count":5,)x"
                      R"x("sorted":false,"grouped":false,"selections":[)x"
                      R"x({"item":"Engine hit (crit)","count":1,"crits":3},)x"
                      R"x({"item":"Rifle squad","count":1},)x"
                      R"x({"item":"Engine hit (crit)","count":1,"crits":3},)x"
                      R"x({"item":"Say \"hi\", then","count":1},)x"
                      R"x({"item":"Engine hit (crit)","count":1,"crits":3}]})x"
                      "\n")
        << QByteArray(
               "item,count,crits\nEngine hit (crit),1,3\nRifle squad,1,\n"
               "Engine hit (crit),1,3\n\"Say \"\"hi\"\", then\",1,\nEngine hit (crit),1,3\n");
    QTest::newRow("grouped")
        << true << QByteArray("3 x Engine hit (9 crits)\n1 x Rifle squad\n1 x Say \"hi\", then\n")
        << QByteArray(R"x({"file":"Army.txt","messages":[],"mode":"roll","seed":"7","count":5,)x"
                      R"x("sorted":true,"grouped":true,"selections":[)x"
                      R"x({"item":"Engine hit (crit)","count":3,"crits":9},)x"
                      R"x({"item":"Rifle squad","count":1},)x"
                      R"x({"item":"Say \"hi\", then","count":1}]})x"
                      "\n")
        << QByteArray("item,count,crits\nEngine hit (crit),3,9\nRifle squad,1,\n"
                      "\"Say \"\"hi\"\", then\",1,\n");
}

// Each format tells the listing's own lines: the plain one as they stand, the others
// item by item with the crits the lines show.
void TestDocuments::listingDocuments() {
    QFETCH(bool, grouped);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, csv);
    const RolledListing rolled(grouped);
    const vlm::DocumentHead head{"Army.txt", {}};
    const vlm::ListingDocument d{head, rolled.selections, rolled.listing, grouped, grouped, false,
                                 7};
    QCOMPARE(bytes(vlm::plainFormat().listing(d, "\n").wholeText()), plain);
    QCOMPARE(bytes(vlm::plainFormat().listing(d, "\r\n").wholeText()),
             QByteArray(plain).replace("\n", "\r\n"));
    QCOMPARE(bytes(vlm::jsonFormat().listing(d, "\n").wholeText()), json);
    QCOMPARE(bytes(vlm::csvFormat().listing(d, "\n").wholeText()), csv);
}

QTEST_GUILESS_MAIN(TestDocuments)
#include "test_documents.moc"
