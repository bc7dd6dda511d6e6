// The documents of each format, from typed results: what a script or another program
// reads, byte for byte.
#include "formats/json_format.h"
#include "formats/plain_format.h"

#include <QTest>

#include <string>
#include <vector>

using vlm::ListProblem;

namespace {

using Problems = std::vector<ListProblem>;

QByteArray bytes(const std::string& text) {
    return QByteArray::fromStdString(text);
}

} // namespace

Q_DECLARE_METATYPE(Problems)

class TestDocuments : public QObject {
    Q_OBJECT

private slots:
    void checkDocuments_data();
    void checkDocuments();
};

void TestDocuments::checkDocuments_data() {
    QTest::addColumn<Problems>("problems");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("json");
    using Kind = ListProblem::Kind;
    QTest::newRow("none") << Problems{} << QByteArray()
                          << QByteArray(R"x({"file":"Army.txt","messages":[],"problems":[]})x"
                                        "\n");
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
               "\n");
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
                      "\n");
}

void TestDocuments::checkDocuments() {
    QFETCH(Problems, problems);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, json);
    const vlm::DocumentHead head{"Army.txt", {}};
    QCOMPARE(bytes(vlm::plainFormat().check({head, problems}, "\n")), plain);
    QCOMPARE(bytes(vlm::jsonFormat().check({head, problems}, "\n")), json);
}

QTEST_GUILESS_MAIN(TestDocuments)
#include "test_documents.moc"
