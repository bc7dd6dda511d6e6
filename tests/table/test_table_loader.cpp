#include "loader_test_support.h"
#include "memory_file_source.h"
#include "table/table_loader.h"
#include "utf16_bytes.h"

#include <QRegularExpression>
#include <QtTest>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace vlm;
using namespace vlm::test;
using Outcome = LoadResult::Outcome;

namespace {

const std::string folder = "/lists/";
const QString app = QStringLiteral("Vellamund V2");
const QString equals = QString(90, QLatin1Char('='));
const QString nestedHeader = QStringLiteral(" == Nested file consiting of: ===============");
const QString resultsHeader = QStringLiteral(" == Results of nested file: =================");

const std::string recon = "Recon company (early period)\r\n"
                          "Scout car,10\r\n"
                          "\r\n"
                          "Light tank , 6\r\n"
                          "Smith, John,3\r\n"
                          "  Mortar team,2.5\r\n"
                          "Engine hit (crit),1\r\n";

struct Run {
    RecordingHost host;
    StopAtJob job;
    LoadResult result;

    Run(const MemoryFileSource& files, const std::string& name, int stopAt = 0) : job(stopAt) {
        result = loadUnitList(folder + name, folder, host, job, files);
    }
    const UnitTable& table() const { return *result.table; }
    QStringList entries() const {
        QStringList out;
        for (std::int32_t i = 1; i <= table().ItemCount(); ++i) {
            out << qs(table().ItemName(i)) + QLatin1Char('\t') +
                       QString::number(table().ItemFreq(i));
        }
        return out;
    }
};

MemoryFileSource nestedSample() {
    MemoryFileSource files;
    files.addFile(folder + "Both.txt", "Armor.txt,1\r\nInfantry.txt,2\r\n");
    files.addFile(folder + "Armor.txt", "Light tank,3\r\nHeavy tank,1\r\n");
    files.addFile(folder + "Infantry.txt", "Rifle squad,2\r\nMortar team,2\r\n");
    return files;
}

// Keeps the loader's own events, as the hosts are told them.
class EventHost final : public LoaderHost {
public:
    void loadStarted(std::string_view name) override { events << "started " + qs(name); }
    void entriesRead(const EntryBlock& entries) override {
        for (const LoadedEntry& e : entries) {
            events << qs(e.text) + QLatin1Char('=') + QString::number(e.frequency);
        }
    }
    void nestedFileFound() override { events << QStringLiteral("nested"); }
    void progress(int, Pass) override {}
    void problem(const LoadProblem& p) override {
        problems.push_back(p);
        events << QStringLiteral("problem");
    }
    void totalReached(std::int64_t total) override { events << "total " + QString::number(total); }
    void loadFinished(LoadOutcome outcome) override {
        events << "finished " + QString::number(int(outcome));
    }
    QStringList events;
    std::vector<LoadProblem> problems;
};

// Keeps every call a host is told, with the bounds of each block of entries, so that two
// loads can be compared call for call.
class CallHost final : public LoaderHost {
public:
    void loadStarted(std::string_view name) override { calls << "started " + qs(name); }
    void entriesRead(const EntryBlock& entries) override {
        QString call = QStringLiteral("entries ") + QString::number(entries.size());
        for (const LoadedEntry& e : entries) {
            call += QLatin1Char('|') + qs(e.text) + QLatin1Char('=') + QString::number(e.frequency);
        }
        calls << call;
    }
    void nestedFileFound() override { calls << QStringLiteral("nested"); }
    void progress(int percent, Pass pass) override {
        calls << QStringLiteral("progress %1 %2").arg(percent).arg(int(pass));
    }
    void problem(const LoadProblem& p) override {
        calls << QStringLiteral("problem %1 %2 %3").arg(int(p.kind)).arg(qs(p.file)).arg(p.line);
    }
    void totalReached(std::int64_t total) override { calls << "total " + QString::number(total); }
    void loadFinished(LoadOutcome outcome) override {
        calls << "finished " + QString::number(int(outcome));
    }
    QStringList calls;
};

// A list of `lines` lines large enough to be read in several parts, with the line ends
// `ends` (cycled through), blank lines, lines without a comma and numbers of every form.
// Its first line holds `mark`: a letter keeps the file UTF-8, byte FF makes it Windows-1252
// (read line by line and converted) with the same entries, lines and lengths.
std::string bigList(int lines, const std::vector<std::string>& ends, char mark,
                    const std::string& odd = {}, int oddAt = 0) {
    static const char* const numbers[] = {"3", " 12", "2.5", "3.5", "&H1F", "-4", "1e2", "", "x"};
    std::mt19937 rng(99);
    std::string out = "\xEF\xBB\xBFGenerated ";
    out.push_back(mark);
    out += ends[0];
    for (int i = 2; i <= lines; ++i) {
        const std::uint32_t r = rng();
        if (i == oddAt) {
            out += odd;
        } else if (r % 50 == 0) {
            // blank
        } else if (r % 50 == 1) {
            out += "A heading without a comma";
        } else {
            out += "Unit " + std::to_string(r % 5000) + (r % 7 == 0 ? " (crit)  " : "");
            out += ',';
            out += numbers[(r >> 8) % (sizeof numbers / sizeof numbers[0])];
        }
        out += ends[static_cast<std::size_t>(i) % ends.size()];
    }
    return out;
}

struct Calls {
    QStringList calls;
    QStringList rows;
    int yields = 0;
};

Calls callsOf(const MemoryFileSource& files, const std::string& name, int stopAt) {
    CallHost host;
    StopAtJob job(stopAt);
    const LoadResult r = loadUnitList(folder + name, folder, host, job, files);
    Calls out{host.calls, {}, job.yields};
    const UnitTable& t = *r.table;
    for (std::int32_t row = 1; row <= t.ItemCount(); ++row) {
        out.rows << qs(t.ItemName(row)) + QLatin1Char('=') + QString::number(t.ItemFreq(row)) +
                        QLatin1Char('#') + QString::number(t.nameId(row));
    }
    return out;
}

QString missingText(const QString& name) {
    return QStringLiteral("File Not Found|") + name +
           QStringLiteral(" does not exist, so is being ignored. Correct file to use.");
}

void verifyCancelled(const Run& run) {
    QCOMPARE(run.result.outcome, Outcome::cancelled);
    QCOMPARE(run.table().ItemCount(), 0);
    QVERIFY(run.host.avail.isEmpty());
    QVERIFY(run.host.availVisible);
    QCOMPARE(run.host.caption, app);
    QVERIFY(run.host.messages.isEmpty());
}

} // namespace

class TestTableLoader : public QObject {
    Q_OBJECT

private slots:
    void plainSample() {
        MemoryFileSource files;
        files.addFile(folder + "Recon.txt", recon);
        const Run run(files, "Recon.txt");
        QCOMPARE(run.result.outcome, Outcome::loaded);
        const QStringList entries{"Scout car\t10", "Light tank\t6", "Smith, John\t3",
                                  "  Mortar team\t2", "Engine hit (crit)\t1"};
        QCOMPARE(run.entries(), entries);
        QCOMPARE(run.table().TotalFreq(), std::int64_t{22});
        QCOMPARE(run.table().CumFreq(5), 1.0);
        QVERIFY(run.table().nameIsCrit(run.table().nameId(5)));
        QCOMPARE(run.host.avail, (entries + QStringList{equals, "Total\t22"}));
        QVERIFY(run.host.availVisible);
        QCOMPARE(run.host.caption, QStringLiteral("Vellamund V2 - Recon.txt"));
        QVERIFY(run.host.messages.isEmpty());
        // The list is emptied and covered before the first line is read.
        QCOMPARE(run.host.events.mid(0, 4),
                 (QStringList{"caption Vellamund V2 - Recon.txt", "clearAvail", "clearSelected",
                              "hideAvail"}));
        QCOMPARE(run.host.events.last(), QStringLiteral("showAvail"));
    }

    void nestedSample() {
        const MemoryFileSource files = ::nestedSample();
        const Run run(files, "Both.txt");
        QCOMPARE(run.result.outcome, Outcome::loaded);
        const QStringList entries{"Light tank\t3", "Heavy tank\t1", "Rifle squad\t4",
                                  "Mortar team\t4"};
        QCOMPARE(run.entries(), entries);
        QCOMPARE(run.table().TotalFreq(), std::int64_t{12});
        const QStringList expected =
            QStringList{nestedHeader, "Armor.txt\t1", "Infantry.txt\t2", resultsHeader} + entries +
            QStringList{equals, "Total\t12"};
        QCOMPARE(run.host.avail, expected);
        QCOMPARE(run.host.caption, QStringLiteral("Vellamund V2 - Both.txt"));
        QVERIFY(run.host.messages.isEmpty());
    }

    void emptyFile() {
        MemoryFileSource files;
        files.addFile(folder + "Empty.txt", "");
        const Run run(files, "Empty.txt");
        QCOMPARE(run.result.outcome, Outcome::loaded);
        QCOMPARE(run.table().ItemCount(), 0);
        QCOMPARE(run.table().CumFreq(0), 1.0);
        QCOMPARE(run.host.avail, (QStringList{equals, "Total\t0"}));
    }

    void yieldsOncePerLineAndOnceAfterTheFile() {
        MemoryFileSource files;
        files.addFile(folder + "Recon.txt", recon);
        const Run run(files, "Recon.txt");
        QCOMPARE(run.job.yields, 7 + 1);
    }

    void weightsMultiplyBeforeTheSingleRounding_data() {
        QTest::addColumn<QByteArray>("weight");
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<int>("frequency");
        QTest::newRow("0.5 by 3") << QByteArray("3") << QByteArray("0.5") << 2;
        QTest::newRow("0.5 by 1") << QByteArray("1") << QByteArray("0.5") << 0;
        QTest::newRow("weight rounds first") << QByteArray("1.5") << QByteArray("3") << 6;
        QTest::newRow("negative weight") << QByteArray("-2") << QByteArray("1.25") << -2;
        QTest::newRow("weight 0") << QByteArray("0") << QByteArray("1e400") << 0;
        QTest::newRow("beyond 32 bits")
            << QByteArray("2147483647") << QByteArray("2") << 2147483647;
    }
    void weightsMultiplyBeforeTheSingleRounding() {
        QFETCH(QByteArray, weight);
        QFETCH(QByteArray, number);
        QFETCH(int, frequency);
        MemoryFileSource files;
        files.addFile(folder + "N.txt", "Sub.txt," + weight.toStdString());
        files.addFile(folder + "Sub.txt", "Item," + number.toStdString());
        const Run run(files, "N.txt");
        QCOMPARE(run.table().ItemCount(), 1);
        QCOMPARE(run.table().ItemFreq(1), frequency);
    }

    void missingSubFileStopsTheExpansion_data() {
        QTest::addColumn<int>("kind"); // 0 missing, 1 a folder, 2 unreadable
        QTest::newRow("missing") << 0;
        QTest::newRow("a folder") << 1;
        QTest::newRow("unreadable") << 2;
    }
    void missingSubFileStopsTheExpansion() {
        QFETCH(int, kind);
        MemoryFileSource files;
        files.addFile(folder + "Three.txt", "A.txt,1\r\nB.txt,1\r\nC.txt,1\r\n");
        files.addFile(folder + "A.txt", "Alpha,2\r\n");
        if (kind == 1) {
            files.addOther(folder + "B.txt");
        } else if (kind == 2) {
            files.addUnreadable(folder + "B.txt");
        }
        files.addFile(folder + "C.txt", "Gamma,5\r\n");
        const Run run(files, "Three.txt");
        QCOMPARE(run.result.outcome, Outcome::loaded);
        QCOMPARE(run.host.messages, QStringList{missingText("B.txt")});
        QCOMPARE(run.entries(), QStringList{"Alpha\t2"});
        QCOMPARE(files.readCount(folder + "C.txt"), 0);
        QCOMPARE(run.host.avail.mid(run.host.avail.size() - 3),
                 (QStringList{"Alpha\t2", equals, "Total\t2"}));
        QCOMPARE(run.host.caption, QStringLiteral("Vellamund V2 - Three.txt"));
    }

    void nestedFileOfOneMissingLine() {
        MemoryFileSource files;
        files.addFile(folder + "One.txt", "Gone.txt,1\r\n");
        const Run run(files, "One.txt");
        QCOMPARE(run.host.messages, QStringList{missingText("Gone.txt")});
        QCOMPARE(run.host.avail,
                 (QStringList{nestedHeader, "Gone.txt\t1", resultsHeader, equals, "Total\t0"}));
        QCOMPARE(run.table().ItemCount(), 0);
        QCOMPARE(run.table().CumFreq(0), 1.0);
    }

    void subFileNamedTwiceIsReadOnce() {
        MemoryFileSource files;
        files.addFile(folder + "Twice.txt", "Heading\r\nA.txt,1\r\na.TXT,2\r\nA.txt,3\r\n");
        files.addFile(folder + "A.txt", "Alpha,1\r\n");
        files.addFile(folder + "a.TXT", "Beta,1\r\n");
        const Run run(files, "Twice.txt");
        QCOMPARE(files.readCount(folder + "A.txt"), 1);
        QCOMPARE(run.entries(), (QStringList{"Alpha\t1", "Beta\t2", "Alpha\t3"}));
        QCOMPARE(run.table().nameId(1), run.table().nameId(3));
    }

    void subFilesOwnNestedLinesAreEntries() {
        MemoryFileSource files;
        files.addFile(folder + "Top.txt", "Mid.txt,2");
        files.addFile(folder + "Mid.txt", "Deep.txt,4\r\nTank,1\r\n");
        files.addFile(folder + "Deep.txt", "Never,1");
        const Run run(files, "Top.txt");
        QCOMPARE(run.entries(), (QStringList{"Deep.txt\t8", "Tank\t2"}));
        QCOMPARE(files.readCount(folder + "Deep.txt"), 0);
    }

    void subFileNamesAreTakenAsWritten() {
        MemoryFileSource files;
        files.addFile(folder + "Top.txt", "more/Deep.txt,1\r\n../Up.txt,1\r\n");
        files.addFile(folder + "more/Deep.txt", "Deep,1");
        files.addFile(folder + "../Up.txt", "Up,1");
        const Run run(files, "Top.txt");
        QCOMPARE(run.entries(), (QStringList{"Deep\t1", "Up\t1"}));
    }

    void subFileNamesAsListsMadeOnWindowsWriteThem_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("found"); // the entry read, or the message's text
        QTest::newRow("as written") << QByteArray("Armor.txt") << "Tank\t1";
        QTest::newRow("other letter case") << QByteArray("ARMOR.txt") << "Tank\t1";
        QTest::newRow("backslash") << QByteArray("sub\\Deep.txt") << "Deep\t1";
        QTest::newRow("backslash, other case") << QByteArray("SUB\\deep.TXT") << "Deep\t1";
        QTest::newRow("exact name first") << QByteArray("Two/A.txt") << "Upper\t1";
        QTest::newRow("several case matches")
            << QByteArray("Two/a.TXT") << missingText("Two/a.TXT").section(u'|', 1);
        QTest::newRow("NUL in the name") << QByteArray("notalist\0.txt", 13)
                                         << QStringLiteral("notalist") + QChar(0) +
                                                QStringLiteral(".txt does not exist, so is "
                                                               "being ignored. Correct file to "
                                                               "use.");
        QTest::newRow("absolute, inside the folder") << QByteArray("/Armor.txt") << "Tank\t1";
        QTest::newRow("absolute, missing")
            << QByteArray("/etc/none.txt")
            << "/etc/none.txt is looked for in the list's folder, as /lists/etc/none.txt, which "
               "does not exist, so is being ignored. Correct file to use.";
    }
    void subFileNamesAsListsMadeOnWindowsWriteThem() {
        QFETCH(QByteArray, name);
        QFETCH(QString, found);
        MemoryFileSource files;
        files.addFile(folder + "N.txt", name.toStdString() + ",1\r\n");
        // A note after each entry, so that the sub-file's pass shows a percentage below 100.
        files.addFile(folder + "Armor.txt", "Tank,1\r\nNote\r\n");
        files.addFile(folder + "sub/Deep.txt", "Deep,1\r\nNote\r\n");
        files.addFile(folder + "Two/a.txt", "Lower,1\r\nNote\r\n");
        files.addFile(folder + "Two/A.txt", "Upper,1\r\nNote\r\n");
        files.addFile(folder + "notalist", "Secret,1\r\n");
        const Run run(files, "N.txt");
        QCOMPARE(run.result.outcome, Outcome::loaded);
        if (found.contains(QLatin1Char('\t'))) {
            QVERIFY(run.host.messages.isEmpty());
            QCOMPARE(run.entries(), QStringList{found});
            // Its bytes count towards the percentage, however its name was found.
            QVERIFY(run.host.captions.contains(QStringLiteral("Vellamund V2 - N.txt (100% done)")));
        } else {
            QCOMPARE(run.host.messages, QStringList{"File Not Found|" + found});
            QCOMPARE(run.table().ItemCount(), 0);
        }
    }

    void mixedFileLeavesNothingToDrawFrom() {
        MemoryFileSource files;
        files.addFile(folder + "Mixed.txt", "Armor.txt,1\r\nNote\r\nTank,3\r\n");
        files.addFile(folder + "Armor.txt", "Light tank,3\r\n");
        const Run run(files, "Mixed.txt");
        QCOMPARE(run.result.outcome, Outcome::rejected);
        QCOMPARE(run.table().ItemCount(), 0);
        QCOMPARE(run.table().rowForDraw(0.5), 0);
        QCOMPARE(run.host.messages,
                 QStringList{"File Error|This file appears to have both Nested and un-nested "
                             "references.\r\n\r\nPlease correct the problem before using."});
        QCOMPARE(run.host.avail, (QStringList{"Armor.txt\t1", "Tank\t3"}));
        QCOMPARE(run.host.caption, QStringLiteral("Vellamund V2 - Mixed.txt"));
        QVERIFY(run.host.availVisible);
        QCOMPARE(files.readCount(folder + "Armor.txt"), 0);
    }

    void extensionInAnyLetterCaseLoads() {
        MemoryFileSource files;
        files.addFile(folder + "ARMY.TXT", "Tank,3\r\n");
        const Run run(files, "ARMY.TXT");
        QCOMPARE(run.result.outcome, Outcome::loaded);
        QCOMPARE(run.entries(), QStringList{"Tank\t3"});
        QCOMPARE(run.host.caption, QStringLiteral("Vellamund V2 - ARMY.TXT"));
    }

    void passesOverWhatIsNotAReadableList_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("kind"); // 0 regular, 1 missing, 2 a folder or pipe, 3 unreadable
        QTest::newRow("not a list") << QByteArray("notes.doc") << 0;
        QTest::newRow("txt inside the name") << QByteArray("a.txt.bak") << 0;
        QTest::newRow("missing") << QByteArray("Gone.txt") << 1;
        QTest::newRow("folder") << QByteArray("Folder.txt") << 2;
        QTest::newRow("unreadable") << QByteArray("Locked.txt") << 3;
    }
    void passesOverWhatIsNotAReadableList() {
        QFETCH(QByteArray, name);
        QFETCH(int, kind);
        MemoryFileSource files;
        const std::string path = folder + name.toStdString();
        if (kind == 0) {
            files.addFile(path, "Tank,3\r\n");
        } else if (kind == 2) {
            files.addOther(path);
        } else if (kind == 3) {
            files.addUnreadable(path);
        }
        const Run run(files, name.toStdString());
        QCOMPARE(run.result.outcome, Outcome::unchanged);
        QVERIFY(!run.result.table);
        QVERIFY(run.host.events.isEmpty());
        QCOMPARE(run.host.appended, 0L);
        QCOMPARE(run.job.yields, 0);
    }

    void cancelDuringThePlainPass_data() {
        QTest::addColumn<int>("stopAt");
        for (int k = 1; k <= 8; ++k) { // seven lines, then the yield after the file
            QTest::newRow(qPrintable(QString::number(k))) << k;
        }
    }
    void cancelDuringThePlainPass() {
        QFETCH(int, stopAt);
        MemoryFileSource files;
        files.addFile(folder + "Recon.txt", recon);
        const Run run(files, "Recon.txt", stopAt);
        verifyCancelled(run);
        QCOMPARE(run.host.events.mid(run.host.events.size() - 3),
                 (QStringList{"clearAvail", "showAvail", "caption Vellamund V2"}));
    }

    void cancelDuringTheSubFiles_data() {
        QTest::addColumn<int>("stopAt");
        // 2 nested lines + 1, then 2 lines + 1 for each sub-file, then the yield after the
        // totals: 10 yields in all.
        for (int k = 1; k <= 10; ++k) {
            QTest::newRow(qPrintable(QString::number(k))) << k;
        }
    }
    void cancelDuringTheSubFiles() {
        QFETCH(int, stopAt);
        const MemoryFileSource files = ::nestedSample();
        const Run run(files, "Both.txt", stopAt);
        verifyCancelled(run);
    }

    void stoppingAfterTheLastYieldLoads() {
        const MemoryFileSource files = ::nestedSample();
        const Run run(files, "Both.txt", 11);
        QCOMPARE(run.result.outcome, Outcome::loaded);
        QCOMPARE(run.job.yields, 10);
    }

    void progressCaptions_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("progress");
        QTest::newRow("one line ending in CR LF")
            << QByteArray("Tank,1\r\n") << QStringList{"100% loaded)"};
        QTest::newRow("halves to even")
            << QByteArray("x\nx\nx\nx\nx\nx\nx\nx\n")
            << QStringList{"12% loaded)", "25% loaded)", "38% loaded)", "50% loaded)",
                           "62% loaded)", "75% loaded)", "88% loaded)", "100% loaded)"};
        QTest::newRow("unchanged percent is not written again")
            << QByteArray(300, '\n').prepend("a,1\r\n")
            << QStringList{"2% loaded)", "3% loaded)"}; // first few only
        QTest::newRow("byte-order mark counts")
            << QByteArray("\xEF\xBB\xBFTank,1") << QStringList{"100% loaded)"};
        QTest::newRow("UTF-16 counts what it becomes")
            << QByteArray::fromStdString(utf16Bytes(QStringLiteral("a,1\nb,2\n")))
            << QStringList{"50% loaded)", "100% loaded)"};
    }
    void progressCaptions() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, progress);
        MemoryFileSource files;
        files.addFile(folder + "P.txt", content.toStdString());
        const Run run(files, "P.txt");
        const QString prefix = QStringLiteral("Vellamund V2 - P.txt (");
        QStringList got;
        for (const QString& c : run.host.captions) {
            if (c.startsWith(prefix)) {
                got << c.mid(prefix.size());
            }
        }
        QCOMPARE(got.mid(0, progress.size()), progress);
        QCOMPARE(got.last(), QStringLiteral("100% loaded)"));
        QCOMPARE(got.removeDuplicates(), 0);
        QCOMPARE(run.host.captions.first(), QStringLiteral("Vellamund V2 - P.txt"));
        QCOMPARE(run.host.captions.last(), QStringLiteral("Vellamund V2 - P.txt"));
    }

    void utf16NestedFileFindsItsSubFilesAndEndsAtAHundred() {
        MemoryFileSource files;
        files.addFile(folder + "N.txt",
                      utf16Bytes(QStringLiteral("Caf\u00E9.txt,2\r\nB.txt,1\r\n")));
        files.addFile(folder + "Caf\xC3\xA9.txt",
                      utf16Bytes(QStringLiteral("Tank,3\r\nScout,1\r\n")));
        files.addFile(folder + "B.txt", utf16Bytes(QStringLiteral("\u6226\u8eca,5\r\n"), true));
        const Run run(files, "N.txt");
        QCOMPARE(run.entries(), (QStringList{"Tank\t6", "Scout\t2", "\u6226\u8eca\t5"}));
        QVERIFY(run.host.messages.isEmpty());
        const QString prefix = QStringLiteral("Vellamund V2 - N.txt (");
        QCOMPARE(run.host.captions.mid(run.host.captions.size() - 2),
                 (QStringList{prefix + "100% done)", "Vellamund V2 - N.txt"}));
    }

    void progressOfSubFilesIsDoneAgainstTheirTotalLength() {
        MemoryFileSource files;
        files.addFile(folder + "N.txt", "A.txt,1\r\nB.txt,1\r\nMissing.txt,1\r\n");
        files.addFile(folder + "A.txt", "a,1\r\n");           // 5 bytes
        files.addFile(folder + "B.txt", "bbbbbbbbbbb,1\r\n"); // 15 bytes; the missing one adds 0
        const Run run(files, "N.txt");
        const QString prefix = QStringLiteral("Vellamund V2 - N.txt (");
        QCOMPARE(run.host.captions,
                 (QStringList{"Vellamund V2 - N.txt", prefix + "27% loaded)",
                              prefix + "55% loaded)", prefix + "100% loaded)", prefix + "25% done)",
                              prefix + "100% done)", "Vellamund V2 - N.txt"}));
        QCOMPARE(run.host.messages, QStringList{missingText("Missing.txt")});
    }

    void textEncodings_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("first");
        QTest::newRow("Windows-1252")
            << QByteArray("Caf\xE9 \x96 tank,1\r\n") << QStringLiteral("Caf\u00E9 \u2013 tank\t1");
        QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9 \xE2\x80\x93 tank,1\r\n")
                               << QStringLiteral("Caf\u00E9 \u2013 tank\t1");
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBFScout car,10\r\n") << QStringLiteral("Scout car\t10");
        QTest::newRow("mark then Windows-1252")
            << QByteArray("\xEF\xBB\xBFScout \xE9,10") << QStringLiteral("Scout \u00E9\t10");
        const QString line = QStringLiteral("Caf\u00E9 \u2013 tank,1\r\n");
        QTest::newRow("UTF-16") << QByteArray::fromStdString(utf16Bytes(line))
                                << QStringLiteral("Caf\u00E9 \u2013 tank\t1");
        QTest::newRow("UTF-16 big-endian") << QByteArray::fromStdString(utf16Bytes(line, true))
                                           << QStringLiteral("Caf\u00E9 \u2013 tank\t1");
    }
    void textEncodings() {
        QFETCH(QByteArray, content);
        QFETCH(QString, first);
        MemoryFileSource files;
        files.addFile(folder + "E.txt", content.toStdString());
        const Run run(files, "E.txt");
        QCOMPARE(run.host.avail.first(), first);
        QCOMPARE(run.entries().first(), first);
    }

    void everyLineEndEndsALine_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("LF") << QByteArray("Scout car,10\nLight tank,6\n");
        QTest::newRow("CR") << QByteArray("Scout car,10\rLight tank,6");
        QTest::newRow("mixed") << QByteArray("Scout car,10\r\nLight tank,6\r");
    }
    void everyLineEndEndsALine() {
        QFETCH(QByteArray, content);
        MemoryFileSource files;
        files.addFile(folder + "L.txt", content.toStdString());
        const Run run(files, "L.txt");
        QCOMPARE(run.entries(), (QStringList{"Scout car\t10", "Light tank\t6"}));
    }

    void frequenciesClampedAndTotals64Bit() {
        MemoryFileSource files;
        files.addFile(folder + "Big.txt", "A,3e9\r\nB,2147483647\r\nC,&HFFFFFFFF\r\nD,-1e99\r\n");
        const Run run(files, "Big.txt");
        QCOMPARE(run.entries(), (QStringList{"A\t2147483647", "B\t2147483647", "C\t2147483647",
                                             "D\t-2147483648"}));
        QCOMPARE(run.table().TotalFreq(), std::int64_t{2147483647} * 3 - 2147483648);
        QCOMPARE(run.host.avail.last(), QStringLiteral("Total\t4294967293"));
    }

    void clampIsToldOnce_data() {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("sub"); // Sub.txt
        QTest::addColumn<QString>("at");     // where the clamp is told; none when empty
        QTest::newRow("the ends themselves")
            << QByteArray("A,2147483647\r\nB,-2147483648\r\n") << QByteArray() << QString();
        QTest::newRow("rounded first")
            << QByteArray("A,2147483647.4\r\nB,-2147483648.5\r\n") << QByteArray() << QString();
        QTest::newRow("the first of several")
            << QByteArray("A,5\r\nB,-3e9\r\nC,&HFFFFFFFF\r\n") << QByteArray() << "N.txt, line 2";
        QTest::newRow("Windows-1252")
            << QByteArray("Caf\xe9,3\r\nTh\xe9,1e10\r\n") << QByteArray() << "N.txt, line 2";
        QTest::newRow("a weight") << QByteArray("Sub.txt,3e9\r\n") << QByteArray("Tank,0\r\n")
                                  << "N.txt, line 1";
        QTest::newRow("a frequency times its weight")
            << QByteArray("Sub.txt,2147483647\r\n") << QByteArray("Jeep,1\r\nTank,2\r\n")
            << "Sub.txt, line 2";
        // The lines of a list named before come again from what its first reading kept.
        QTest::newRow("a list named again, beyond only at its second weight")
            << QByteArray("Sub.txt,1\r\nSub.txt,2\r\n") << QByteArray("Jeep,1\r\nTank,2e9\r\n")
            << "Sub.txt, line 2";
    }
    void clampIsToldOnce() {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, sub);
        QFETCH(QString, at);
        MemoryFileSource files;
        files.addFile(folder + "N.txt", chosen.toStdString());
        files.addFile(folder + "Sub.txt", sub.toStdString());
        const Run run(files, "N.txt");
        QCOMPARE(run.result.outcome, LoadOutcome::loaded);
        QCOMPARE(run.host.messages,
                 at.isEmpty() ? QStringList()
                              : QStringList{"Frequency Clamped|" + at +
                                            ": a frequency beyond 32 bits counts as 2147483647 "
                                            "(-2147483648 below zero), and so does any other."});
    }

    void newTableEveryLoad() {
        MemoryFileSource files;
        files.addFile(folder + "A.txt", "Tank,3\r\n");
        files.addFile(folder + "Mixed.txt", "x.txt,1\r\ny,1\r\n");
        const Run first(files, "A.txt");
        const Run second(files, "Mixed.txt");
        QCOMPARE(first.table().ItemCount(), 1); // still whole
        QCOMPARE(first.table().CumFreq(1), 1.0);
        QCOMPARE(second.table().ItemCount(), 0);
    }

    void eventsOfANestedLoad() {
        const MemoryFileSource files = ::nestedSample();
        EventHost host;
        StopAtJob job;
        loadUnitList(folder + "Both.txt", folder, host, job, files);
        QCOMPARE(host.events,
                 (QStringList{"started Both.txt", "Armor.txt=1", "Infantry.txt=2", "nested",
                              "Light tank=3", "Heavy tank=1", "Rifle squad=4", "Mortar team=4",
                              "total 12", "finished " + QString::number(int(Outcome::loaded))}));
    }

    void problemsNameTheFileAndTheLine_data() {
        QTest::addColumn<int>("subFile"); // -1 no sub-file B (a mixed file), 0 missing,
                                          // 1 a folder, 2 unreadable
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        using Kind = LoadProblem::Kind;
        QTest::newRow("missing") << 0 << int(Kind::missingSubFile) << "B.txt" << 3 << "";
        QTest::newRow("folder") << 1 << int(Kind::notRegularSubFile) << "B.txt" << 3 << "";
        QTest::newRow("unreadable")
            << 2 << int(Kind::unreadableSubFile) << "B.txt" << 3 << "Permission denied";
        QTest::newRow("mixed") << -1 << int(Kind::mixedFile) << "N.txt" << 4 << "";
    }
    void problemsNameTheFileAndTheLine() {
        QFETCH(int, subFile);
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, reason);
        MemoryFileSource files;
        files.addFile(folder + "N.txt", subFile < 0 ? "Heading\r\nA.txt,1\r\nB.txt,1\r\nTank,1\r\n"
                                                    : "Heading\r\nA.txt,1\r\nB.txt,1\r\n");
        files.addFile(folder + "A.txt", "Alpha,1\r\n");
        if (subFile == 1) {
            files.addOther(folder + "B.txt");
        } else if (subFile == 2) {
            files.addUnreadable(folder + "B.txt");
        }
        EventHost host;
        StopAtJob job;
        loadUnitList(folder + "N.txt", folder, host, job, files);
        QCOMPARE(host.problems.size(), std::size_t{1});
        const LoadProblem& p = host.problems.front();
        QCOMPARE(int(p.kind), kind);
        QCOMPARE(qs(p.file), file);
        QCOMPARE(p.line, std::size_t(line));
        QCOMPARE(qs(p.reason), reason);
        if (subFile >= 0) {
            QCOMPARE(p.lookedFor, folder + "B.txt");
        }
    }

    // Memory that runs out in a load ends it as one that kept nothing; the host hears so
    // after the load has let go of what it held.
    void memoryRunningOutEndsTheLoad() {
        class Exhausted final : public FileSource {
        public:
            MemoryFileSource inner;
            FileRead read(const std::string& path, std::size_t limit) const override {
                if (path == folder + "B.txt") {
                    throw std::bad_alloc();
                }
                return inner.read(path, limit);
            }
            std::uint64_t length(const std::string& path) const override {
                return inner.length(path);
            }
            FileResult<std::vector<FolderEntry>> list(const std::string& f) const override {
                return inner.list(f);
            }
        } files;
        files.inner.addFile(folder + "N.txt", "A.txt,1\r\nB.txt,1\r\n");
        files.inner.addFile(folder + "A.txt", "Alpha,1\r\n");
        EventHost host;
        StopAtJob job;
        const LoadResult r = loadUnitList(folder + "N.txt", folder, host, job, files);
        QCOMPARE(r.outcome, Outcome::outOfMemory);
        QVERIFY(!r.table); // the caller keeps the table it had
        QCOMPARE(
            host.events.mid(host.events.size() - 2),
            (QStringList{"problem", "finished " + QString::number(int(Outcome::outOfMemory))}));
        QCOMPARE(host.problems.front().kind, LoadProblem::Kind::outOfMemory);
        QCOMPARE(host.problems.front().file, std::string("N.txt"));

        // Before anything was shown: the problem alone.
        EventHost early;
        const LoadResult e = loadUnitList(folder + "B.txt", folder, early, job, files);
        QCOMPARE(e.outcome, Outcome::outOfMemory);
        QCOMPARE(early.events, QStringList{"problem"});
    }

    // Large UTF-8 files are read on several threads, ahead of the calls; a file that is
    // not UTF-8 is read line by line. Both must tell the host and the job the same things
    // at the same lines, cancelled or not, plain, mixed or nested, the table full or not.
    void readingInPartsTellsWhatReadingLineByLineTells_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("stopAt");
        QTest::addRow("CR LF") << "CR LF" << 150'000 << 0;
        QTest::addRow("LF") << "LF" << 150'000 << 0;
        QTest::addRow("CR") << "CR" << 150'000 << 0;
        QTest::addRow("every line end") << "mixed" << 150'000 << 0;
        QTest::addRow("cancelled") << "CR LF" << 150'000 << 97'531;
        QTest::addRow("mixed file") << "mixed file" << 150'000 << 0;
        QTest::addRow("sub-files") << "nested" << 150'000 << 0;
        QTest::addRow("sub-files cancelled") << "nested" << 150'000 << 200'003;
        QTest::addRow("sub-files beyond a full table") << "nested full" << 700'000 << 0;
    }
    void readingInPartsTellsWhatReadingLineByLineTells() {
        QFETCH(QString, kind);
        QFETCH(int, lines);
        QFETCH(int, stopAt);
        std::vector<std::string> ends{"\r\n"};
        if (kind == "LF") {
            ends = {"\n"};
        } else if (kind == "CR") {
            ends = {"\r"};
        } else if (kind != "CR LF") {
            ends = {"\r\n", "\n", "\r", "\r\n", "\n\r", "\r\r\n"};
        }
        const bool nested = kind.startsWith("nested");
        std::vector<Calls> seen;
        for (const char mark : {'Z', '\xFF'}) {
            MemoryFileSource files;
            const std::string odd = kind == "mixed file" ? "Armor.TXT,1" : "";
            files.addFile(folder + "Big.txt", bigList(lines, ends, mark, odd, lines / 3 * 2));
            if (nested) {
                files.addFile(folder + "Both.txt", "Big.txt,2\r\nBig.txt,0.5\r\n");
            }
            seen.push_back(callsOf(files, nested ? "Both.txt" : "Big.txt", stopAt));
        }
        QVERIFY(seen[0].calls.size() > 10);
        QCOMPARE(seen[0].calls, seen[1].calls);
        QCOMPARE(seen[0].rows, seen[1].rows);
        QCOMPARE(seen[0].yields, seen[1].yields);
    }

    // A sub-file named again is not read again, and the load tells the same as when each
    // name is a file of its own with the same lines: rows, percentages, problems.
    void subFileNamedAgainTellsWhatAnotherCopyTells_data() {
        QTest::addColumn<char>("mark");
        QTest::addColumn<int>("names");
        QTest::addColumn<int>("lines"); // of the sub-file
        QTest::addColumn<int>("notes"); // lines without an item after each line
        QTest::addColumn<bool>("wide"); // saved as UTF-16
        QTest::addRow("UTF-8") << 'Z' << 120 << 1'000 << 0 << false;
        QTest::addRow("Windows-1252") << '\xFF' << 120 << 1'000 << 0 << false;
        QTest::addRow("notes between the items") << 'Z' << 120 << 1'000 << 3 << false;
        QTest::addRow("notes, Windows-1252") << '\xFF' << 120 << 1'000 << 3 << false;
        QTest::addRow("UTF-16, in parts") << 'Z' << 30 << 40'000 << 1 << true;
        QTest::addRow("beyond a full table") << 'Z' << 3 << 400'000 << 0 << false;
    }
    void subFileNamedAgainTellsWhatAnotherCopyTells() {
        QFETCH(char, mark);
        QFETCH(int, names);
        QFETCH(int, lines);
        QFETCH(int, notes);
        QFETCH(bool, wide);
        std::string text;
        for (const char c : bigList(lines, {"\r\n", "\n", "\r"}, mark)) {
            text += c;
            for (int k = 0; c == '\n' && k < notes; ++k) {
                text += std::string("A note") + std::string(k * 7 % 23, '.') + "\n";
            }
        }
        if (wide) {
            text = utf16Bytes(QString::fromStdString(text));
        }
        const char* const weights[] = {"1", "2", "0.5", "3", "1.5"};
        MemoryFileSource one;
        MemoryFileSource many;
        std::string once;
        std::string copies;
        for (int i = 0; i < names; ++i) {
            char copy[16];
            std::snprintf(copy, sizeof copy, "S%04d.txt", i + 1);
            many.addFile(folder + copy, text);
            const std::string weight = weights[i % 5];
            once += "S0000.txt," + weight + "\r\n";
            copies += copy + ("," + weight) + "\r\n";
        }
        one.addFile(folder + "S0000.txt", text);
        one.addFile(folder + "Top.txt", once);
        many.addFile(folder + "Top.txt", copies);
        Calls named = callsOf(one, "Top.txt", 0);
        Calls copied = callsOf(many, "Top.txt", 0);
        QCOMPARE(one.readCount(folder + "S0000.txt"), 1);
        const QRegularExpression copyName(QStringLiteral("S\\d{4}\\.txt"));
        for (Calls* calls : {&named, &copied}) {
            calls->calls.replaceInStrings(copyName, QStringLiteral("S.txt"));
        }
        QVERIFY(named.calls.filter(QStringLiteral("progress")).size() > 50);
        if (std::int64_t{names} * lines > UnitTable::maxRows) {
            const int full = int(LoadProblem::Kind::tooManyItems);
            QVERIFY(!named.calls.filter(QStringLiteral("problem %1").arg(full)).isEmpty());
        }
        QCOMPARE(named.calls, copied.calls);
        QCOMPARE(named.rows, copied.rows);
    }

    // A large sub-file of one item named a hundred thousand times: read once, and gone
    // through without going through its lines each time.
    void oneSubFileNamedAHundredThousandTimes() {
        MemoryFileSource files;
        addSubFileNamedManyTimes(files, folder);
        const Calls run = callsOf(files, "Many.txt", 0);
        QCOMPARE(files.readCount(folder + "Big.txt"), 1);
        QCOMPARE(run.rows.size(), 100'000);
        QCOMPARE(run.rows.first(), QStringLiteral("Scout car=3#0"));
        QCOMPARE(run.rows.last(), QStringLiteral("Scout car=6#0"));
        QVERIFY(run.calls.contains(QStringLiteral("total 450000")));
        QStringList percents = run.calls.filter(QStringLiteral("progress"));
        percents = percents.mid(percents.indexOf(QStringLiteral("progress 1 1")));
        QCOMPARE(percents.size(), 100); // 1 to 100 of the sub-files, each once
        QCOMPARE(percents.last(), QStringLiteral("progress 100 1"));
    }

    void moreThanAMillionEntries() {
        std::string content;
        content.reserve(5'000'010);
        for (int i = 0; i < UnitTable::maxRows + 2; ++i) {
            content += "x,1\n";
        }
        MemoryFileSource files;
        files.addFile(folder + "Huge.txt", std::move(content));
        const Run run(files, "Huge.txt");
        QCOMPARE(run.result.outcome, Outcome::loaded);
        QCOMPARE(run.table().ItemCount(), UnitTable::maxRows);
        QCOMPARE(run.table().TotalFreq(), std::int64_t{UnitTable::maxRows});
        QCOMPARE(run.host.avail.size(), UnitTable::maxRows + 2);
        QCOMPARE(run.host.avail.last(), QStringLiteral("Total\t1000000"));
        QCOMPARE(run.host.messages, QStringList{"Too Many Items|This list has more than 1,000,000 "
                                                "items.\r\n\r\nThe first 1,000,000 have been "
                                                "loaded; the rest were left out."});
        QCOMPARE(run.host.caption, QStringLiteral("Vellamund V2 - Huge.txt"));
        QCOMPARE(run.job.yields, UnitTable::maxRows + 3);
    }
};

QTEST_APPLESS_MAIN(TestTableLoader)
#include "test_table_loader.moc"
