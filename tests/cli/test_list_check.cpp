// --check on a nested file that names one sub-file many times: the sub-file is read once,
// and the problems are those of reading it at every name.
#include "cli/list_check.h"
#include "memory_file_source.h"

#include <QTest>

#include <string>
#include <vector>

using namespace vlm;

namespace {

const std::string folder = "/lists/";

// The problems as --check prints them, a line each.
std::vector<std::string> problemsOf(const MemoryFileSource& files, const std::string& name) {
    std::vector<std::string> lines;
    for (const ListProblem& p :
         cli::checkUnitList(folder + name, folder, files).value_or(std::vector<ListProblem>{})) {
        lines.push_back(p.file + (p.line > 0 ? ":" + std::to_string(p.line) : std::string()) +
                        ": " + p.text);
    }
    return lines;
}

} // namespace

class TestListCheck : public QObject {
    Q_OBJECT

private slots:
    void subFileNamedAgainIsReadOnce();
    void oneSubFileNamedAHundredThousandTimes();
};

// What depends on the weight (0.4 rounds to 0 at weight 1, not at 2) is told where it
// first shows; what the file itself holds (its encoding) once.
void TestListCheck::subFileNamedAgainIsReadOnce() {
    MemoryFileSource files;
    files.addFile(folder + "Top.txt", "S.txt,2\r\nS.txt,1\r\nS.txt,2\r\n");
    files.addFile(folder + "S.txt", "A,0.4\r\nB,4\r\nCaf\xE9,2\r\n");
    const std::vector<std::string> expected = {
        "/lists/Top.txt:2: duplicate item text 'S.txt' (first at /lists/Top.txt:1): the sub-file "
        "is read again",
        "/lists/Top.txt:3: duplicate item text 'S.txt' (first at /lists/Top.txt:1): the sub-file "
        "is read again",
        "/lists/S.txt:1: frequency 0: never drawn",
        "/lists/S.txt:3: not valid UTF-8: the file is read as Windows-1252"};
    QCOMPARE(problemsOf(files, "Top.txt"), expected);
    QCOMPARE(files.readCount(folder + "S.txt"), 1);
}

void TestListCheck::oneSubFileNamedAHundredThousandTimes() {
    MemoryFileSource files;
    addSubFileNamedManyTimes(files, folder);
    const std::vector<std::string> problems = problemsOf(files, "Many.txt");
    QCOMPARE(files.readCount(folder + "Big.txt"), 1);
    QCOMPARE(problems.size(), std::size_t{99'999}); // each later name: "read again"
    QCOMPARE(problems.back(), std::string("/lists/Many.txt:100000: duplicate item text 'Big.txt' "
                                          "(first at /lists/Many.txt:1): the sub-file is read "
                                          "again"));
}

QTEST_APPLESS_MAIN(TestListCheck)
#include "test_list_check.moc"
