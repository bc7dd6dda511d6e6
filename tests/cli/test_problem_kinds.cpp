// --check's findings as typed values: each names its file and line apart from its words,
// with the kind of problem it is.
#include "base/file_source.h"
#include "cli/list_check.h"

#include <QTest>

#include <tuple>
#include <vector>

using Kind = vlm::ListProblem::Kind;
using Found = std::vector<std::tuple<std::string, std::size_t, Kind>>;
Q_DECLARE_METATYPE(Found)

class TestProblemKinds : public QObject {
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
};

void TestProblemKinds::kinds_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Found>("found");
    const std::string folder = VLM_FIXTURES "/check/";
    QTest::newRow("every kind of line")
        << "Plain.txt" << Found{{folder + "Plain.txt", 2, Kind::noNumber},
                                {folder + "Plain.txt", 3, Kind::neverDrawn},
                                {folder + "Plain.txt", 4, Kind::negative},
                                {folder + "Plain.txt", 5, Kind::beyond32Bits},
                                {folder + "Plain.txt", 6, Kind::notUtf8},
                                {folder + "Plain.txt", 7, Kind::duplicateItem}};
    QTest::newRow("sub-files") << "Nested.txt"
                               << Found{{folder + "Nested.txt", 2, Kind::subFileUnread},
                                        {folder + "Nested.txt", 4, Kind::subFileUnread},
                                        {folder + "Nested.txt", 0, Kind::totalZero},
                                        {folder + "Sub.txt", 1, Kind::namesAnotherList},
                                        {folder + "Sub.txt", 1, Kind::neverDrawn}};
    QTest::newRow("mixed") << "Mixed.txt" << Found{{folder + "Mixed.txt", 2, Kind::mixedFile}};
    QTest::newRow("empty") << "Empty.txt" << Found{{folder + "Empty.txt", 0, Kind::noItems}};
}

void TestProblemKinds::kinds() {
    QFETCH(QString, file);
    QFETCH(Found, found);
    const std::string folder = VLM_FIXTURES "/check/";
    const auto problems =
        vlm::cli::checkUnitList(folder + file.toStdString(), folder, vlm::DiskFileSource());
    QVERIFY(problems);
    Found told;
    for (const vlm::ListProblem& p : *problems) {
        told.emplace_back(p.file, p.line, p.kind);
        QVERIFY(!p.text.empty());
    }
    QVERIFY(told == found);
}

QTEST_GUILESS_MAIN(TestProblemKinds)
#include "test_problem_kinds.moc"
