// vellamund-roll, run as a separate process the way scripts run it.
#include "roller_process.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>

// The address and thread sanitizers reserve far more address space than a limit for the
// roller allows.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VLM_UNDER_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VLM_UNDER_SANITIZER
#endif
#endif

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using roller_test::Result;
using roller_test::roll;
using roller_test::samples;

QByteArray lines(const QList<QByteArray>& list, const QByteArray& end = "\n") {
    QByteArray text;
    for (const QByteArray& line : list) {
        text += line + end;
    }
    return text;
}

const QByteArray equalsLine(90, '=');

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Why the roller cannot be run with its address space limited here; nothing when it can.
const char* noAddressSpaceLimit() {
#if defined(VLM_UNDER_SANITIZER)
    return "the sanitizers need far more address space than the limit leaves";
#elif !defined(Q_OS_UNIX)
    return "the address-space limit is set with POSIX calls";
#else
    return nullptr;
#endif
}

// Sets up a roller process to run with at most `megabytes` of address space.
std::function<void(QProcess&)> withAddressSpace(int megabytes) {
#ifdef Q_OS_UNIX
    const rlim_t bytes = rlim_t(megabytes) << 20;
    return [bytes](QProcess& process) {
        process.setChildProcessModifier([bytes] {
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    };
#else
    static_cast<void>(megabytes);
    return {};
#endif
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void draws_data();
    void draws();
    void drawLimits_data();
    void drawLimits();
    void count_data();
    void count();
    void sameSeedSameOutput_data();
    void sameSeedSameOutput();
    void differentSeedsDiffer();
    void sortedIsTheRollInOrder();
    void grouped();
    void failures_data();
    void failures();
    void unusableFiles_data();
    void unusableFiles();
    void listingTooLarge();
    void writeErrors_data();
    void writeErrors();
    void odds_data();
    void odds();
    void oddsAgreeWithTheDraws();
    void check_data();
    void check();
    void checkAgreesWithTheRoll();
    void listsMadeOnWindowsLoadAndCheckAlike();
    void memoryRunsOut_data();
    void memoryRunsOut();
    void hugeNameUnderAMemoryLimit_data();
    void hugeNameUnderAMemoryLimit();
    void clampSaidOnce();
    void helpAndVersion();

    void listsMadeOnWindows();
};

void TestCli::table_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");

    const QList<QByteArray> plain = {"Scout car\t10",    "Light tank\t6",        "Smith, John\t3",
                                     "  Mortar team\t2", "Engine hit (crit)\t1", equalsLine,
                                     "Total\t22"};
    QTest::newRow("plain") << QStringList{"--table", "Plain.txt"} << lines(plain);
    QTest::newRow("plain, CR LF") << QStringList{"--table", "--crlf", "Plain.txt"}
                                  << lines(plain, "\r\n");
    QTest::newRow("nested")
        << QStringList{"--table", "Nested.txt"}
        << lines({" == Nested file consiting of: ===============", "Armor.txt\t1",
                  "Infantry.txt\t2",
                  " == Results of nested file: =================", "Light tank\t3", "Heavy tank\t1",
                  "Rifle squad\t4", "Mortar team\t4", equalsLine, "Total\t12"});
    // Sub-files come from FILE's folder, not from the working directory.
    QTest::newRow("nested, from elsewhere")
        << QStringList{"--table", samples + "/Nested.txt"}
        << lines({" == Nested file consiting of: ===============", "Armor.txt\t1",
                  "Infantry.txt\t2",
                  " == Results of nested file: =================", "Light tank\t3", "Heavy tank\t1",
                  "Rifle squad\t4", "Mortar team\t4", equalsLine, "Total\t12"});
}

void TestCli::table() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    const Result r = roll(args);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

void TestCli::draws_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // A has 1 of 4: draws up to and including 0.25 select it, a draw of 0 too.
    QTest::newRow("file") << QStringList{"--draws", "Draws.txt", "AB.txt"} << QByteArray()
                          << QByteArray("A\nA\nB\n");
    QTest::newRow("standard input")
        << QStringList{"--draws", "-", "AB.txt"} << QByteArray("0\r\n0.25\r\n0.2500001\r\n")
        << QByteArray("A\nA\nB\n");
    QTest::newRow("grouped") << QStringList{"--draws=-", "-g", "AB.txt"}
                             << QByteArray("0.9\n0.1\n0.5\n") << QByteArray("1 x A\n2 x B\n");
    QTest::newRow("none") << QStringList{"--draws", "-", "AB.txt"} << QByteArray() << QByteArray();
}

void TestCli::draws() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const Result r = roll(args, samples, input);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

void TestCli::drawLimits_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("generator"); // a program writing draws without end
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    const QStringList fromInput = {"--draws", "-", "-g", "AB.txt"};
    const QByteArray tryHelp = "Try 'vellamund-roll --help' for more information.\n";
    const QByteArray tooMany = "vellamund-roll: --draws: standard input: more than 1000000 draws\n";
    QTest::newRow("the limit") << fromInput << QStringList()
                               << QByteArray("0.5\n").repeated(1000000) << 0
                               << QByteArray("1000000 x B\n") << QByteArray();
    QTest::newRow("one past it") << fromInput << QStringList()
                                 << QByteArray("0.5\n").repeated(1000001) << 2 << QByteArray()
                                 << tooMany + tryHelp;
    // The input arrives in blocks of 64 KB: byte 65535 ends the first.
    const QByteArray to65532 = QByteArray("0.25\r\n").repeated(2) +   // A
                               QByteArray("0.5\r\n").repeated(13104); // B
    QTest::newRow("CR LF across two blocks")
        << fromInput << QStringList() << to65532 + "0.5\r\n0.75\r\n"
        << 0 << QByteArray("2 x A\n13106 x B\n") << QByteArray();
    QTest::newRow("a line across two blocks")
        << fromInput << QStringList() << to65532 + "0.125\r\n"
        << 0 << QByteArray("3 x A\n13104 x B\n") << QByteArray();
    // A line holds at most 1,000 bytes, the first one's byte-order mark not counted.
    const QByteArray longest = "0." + QByteArray(998, '0');
    const QByteArray tooLong =
        "vellamund-roll: --draws: standard input: line 1: longer than 1000 bytes, so not a draw "
        "in [0, 1)\n" +
        tryHelp;
    QTest::newRow("1,000 bytes") << fromInput << QStringList() << longest + "\n"
                                 << 0 << QByteArray("1 x A\n") << QByteArray();
    QTest::newRow("1,000 bytes after a mark")
        << fromInput << QStringList() << "\xEF\xBB\xBF" + longest + "\n"
        << 0 << QByteArray("1 x A\n") << QByteArray();
    QTest::newRow("1,001 bytes") << fromInput << QStringList() << longest + "0\n"
                                 << 2 << QByteArray() << tooLong;
    // Endless inputs end at the first draw past the limit, or at the first bad line.
    QTest::newRow("endless draws") << fromInput << QStringList{"yes", "0.5"} << QByteArray() << 2
                                   << QByteArray() << tooMany + tryHelp;
    QTest::newRow("endless bad lines")
        << fromInput << QStringList{"yes", "half"} << QByteArray() << 2 << QByteArray()
        << "vellamund-roll: --draws: standard input: line 1: 'half' is not a draw in [0, 1)\n" +
               tryHelp;
    QTest::newRow("endless line")
        << QStringList{"--draws", "/dev/zero", "AB.txt"} << QStringList() << QByteArray() << 2
        << QByteArray()
        << "vellamund-roll: --draws: /dev/zero: line 1: longer than 1000 bytes, so not a draw "
           "in [0, 1)\n" +
               tryHelp;
}

void TestCli::drawLimits() {
#ifndef Q_OS_UNIX
    QSKIP("the endless inputs are POSIX programs and devices");
#else
    QFETCH(QStringList, args);
    QFETCH(QStringList, generator);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QProcess writer;
    const auto fromWriter = [&writer, &generator](QProcess& roller) {
        if (!generator.isEmpty()) {
            writer.setStandardOutputProcess(&roller);
            writer.start(generator.first(), generator.mid(1));
        }
#ifndef VLM_UNDER_SANITIZER
        // A roller that kept reading would fail here at 1 GB, not take the machine's memory.
        roller.setChildProcessModifier([] {
            const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
            setrlimit(RLIMIT_AS, &limit);
        });
#endif
    };
    const Result r = roll(args, samples, input, fromWriter);
    writer.kill();
    writer.waitForFinished();
    QCOMPARE(r.err, err);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out, out);
#endif
}

void TestCli::count_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("selections");

    QTest::newRow("default") << QString() << 10;
    QTest::newRow("half to even, down") << "2.5" << 2;
    QTest::newRow("half to even, up") << "3.5" << 4;
    QTest::newRow("words after the number") << "12 units" << 12;
    QTest::newRow("no number") << "many" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("clamped") << "2e6" << 1000000;
}

void TestCli::count() {
    QFETCH(QString, count);
    QFETCH(int, selections);
    QStringList args = {"-g", "AB.txt"};
    if (!count.isNull()) {
        args.prepend("--count=" + count);
    }
    const Result r = roll(args);
    QCOMPARE(r.exitCode, 0);
    int sum = 0;
    for (const QByteArray& line : r.out.split('\n')) {
        sum += line.left(std::max<qsizetype>(0, line.indexOf(" x "))).toInt();
    }
    QCOMPARE(sum, selections);
}

void TestCli::sameSeedSameOutput_data() {
    QTest::addColumn<QStringList>("args");
    // Plain.txt holds a crit item, so the dice must repeat as well.
    QTest::newRow("plain") << QStringList{"--seed", "42", "-n", "500", "Plain.txt"};
    QTest::newRow("grouped") << QStringList{"--seed=18446744073709551615", "-g", "-n", "500",
                                            "Plain.txt"};
    QTest::newRow("listed draws") << QStringList{"--seed", "7", "--draws", "Late.txt", "Plain.txt"};
}

void TestCli::sameSeedSameOutput() {
    QFETCH(QStringList, args);
    const Result first = roll(args);
    const Result second = roll(args);
    QCOMPARE(first.exitCode, 0);
    QVERIFY(!first.out.isEmpty());
    QCOMPARE(second.out, first.out);
    QVERIFY(first.out.contains(" crits)"));
}

void TestCli::differentSeedsDiffer() {
    const Result a = roll({"--seed", "1", "-n", "1000", "Plain.txt"});
    const Result b = roll({"--seed", "2", "-n", "1000", "Plain.txt"});
    QCOMPARE(a.exitCode, 0);
    QCOMPARE(a.out.count('\n'), 1000);
    QVERIFY(a.out != b.out);
    // Without a seed every run draws afresh.
    QVERIFY(roll({"-n", "1000", "Plain.txt"}).out != roll({"-n", "1000", "Plain.txt"}).out);
}

void TestCli::sortedIsTheRollInOrder() {
    const Result drawn = roll({"--seed", "9", "-n", "300", "Nested.txt"});
    const Result sorted = roll({"--seed", "9", "-n", "300", "-s", "Nested.txt"});
    QList<QByteArray> expected = drawn.out.split('\n');
    expected.removeLast();
    QVERIFY(expected != QList<QByteArray>(expected.size(), expected.first()));
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sorted.out, lines(expected));
}

void TestCli::grouped() {
    const Result r = roll({"-g", "-n", "1000", "Plain.txt"});
    QCOMPARE(r.exitCode, 0);
    const QRegularExpression groupLine(QStringLiteral("^(\\d+) x (.+)$"));
    const QRegularExpression critLine(QStringLiteral("^Engine hit \\((\\d+) crits\\)$"));
    int sum = 0;
    QStringList names;
    for (const QByteArray& line : r.out.split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        const auto match = groupLine.match(QString::fromUtf8(line));
        QVERIFY2(match.hasMatch(), line.constData());
        const int members = match.captured(1).toInt();
        sum += members;
        names << match.captured(2);
        if (const auto crit = critLine.match(match.captured(2)); crit.hasMatch()) {
            QVERIFY(crit.captured(1).toInt() <= 3 * members);
        }
    }
    QCOMPARE(sum, 1000);
    QCOMPARE(names.size(), 5); // each of the five items once, in sorted order
    QStringList inOrder = names;
    std::sort(inOrder.begin(), inOrder.end());
    QCOMPARE(names, inOrder);
}

void TestCli::failures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    const QByteArray tryHelp = "Try 'vellamund-roll --help' for more information.\n";
    QTest::newRow("missing sub-file is a warning")
        << QStringList{"Broken.txt"} << 0
        << QByteArray("File Not Found: Ghost.txt does not exist, so is being ignored. "
                      "Correct file to use.\n");
    QTest::newRow("mixed file")
        << QStringList{"Mixed.txt"} << 1
        << QByteArray("File Error: This file appears to have both Nested and un-nested "
                      "references.  Please correct the problem before using.\n"
                      "vellamund-roll: Mixed.txt: not loaded\n");
    QTest::newRow("mixed file, table") << QStringList{"--table", "Mixed.txt"} << 1
                                       << QByteArray("File Error: This file appears to have "
                                                     "both Nested and un-nested references.  "
                                                     "Please correct the problem before using."
                                                     "\nvellamund-roll: Mixed.txt: not loaded\n");
    QTest::newRow("no such file") << QStringList{"Nope.txt"} << 1
                                  << QByteArray("vellamund-roll: Nope.txt: no such file\n");
    QTest::newRow("folder") << QStringList{".."} << 1
                            << QByteArray("vellamund-roll: ..: not a regular file\n");
    QTest::newRow("not a list") << QStringList{"Data.csv"} << 1
                                << QByteArray("vellamund-roll: Data.csv: not a unit list (.txt)\n");
    QTest::newRow("check, no such file") << QStringList{"--check", "Nope.txt"} << 1
                                         << QByteArray("vellamund-roll: Nope.txt: no such file\n");
    QTest::newRow("no file") << QStringList{"-g"} << 2
                             << "vellamund-roll: no FILE given\n" + tryHelp;
    QTest::newRow("two files") << QStringList{"AB.txt", "Plain.txt"} << 2
                               << "vellamund-roll: more than one FILE given: 'Plain.txt'\n" +
                                      tryHelp;
    QTest::newRow("unknown option") << QStringList{"--shuffle", "AB.txt"} << 2
                                    << "vellamund-roll: unknown option '--shuffle'\n" + tryHelp;
    QTest::newRow("unknown short option")
        << QStringList{"-sx", "AB.txt"} << 2 << "vellamund-roll: unknown option '-x'\n" + tryHelp;
    QTest::newRow("count without value") << QStringList{"AB.txt", "-n"} << 2
                                         << "vellamund-roll: option -n needs a value\n" + tryHelp;
    QTest::newRow("value on a flag") << QStringList{"--sort=yes", "AB.txt"} << 2
                                     << "vellamund-roll: option --sort takes no value\n" + tryHelp;
    QTest::newRow("seed not a number")
        << QStringList{"--seed", "x1", "AB.txt"} << 2
        << "vellamund-roll: --seed needs an unsigned 64-bit number, not 'x1'\n" + tryHelp;
    QTest::newRow("seed negative")
        << QStringList{"--seed", "-1", "AB.txt"} << 2
        << "vellamund-roll: --seed needs an unsigned 64-bit number, not '-1'\n" + tryHelp;
    QTest::newRow("seed beyond 64 bits")
        << QStringList{"--seed", "18446744073709551616", "AB.txt"} << 2
        << "vellamund-roll: --seed needs an unsigned 64-bit number, not "
           "'18446744073709551616'\n" +
               tryHelp;
    QTest::newRow("two modes") << QStringList{"--table", "--odds", "AB.txt"} << 2
                               << "vellamund-roll: --table and --odds cannot be combined\n" +
                                      tryHelp;
    QTest::newRow("two formats") << QStringList{"--csv", "--json", "AB.txt"} << 2
                                 << "vellamund-roll: --csv and --json cannot be combined\n" +
                                        tryHelp;
    QTest::newRow("draws and count")
        << QStringList{"--draws", "Draws.txt", "-n", "3", "AB.txt"} << 2
        << "vellamund-roll: --draws and --count cannot be combined: the draws give the "
           "count\n" +
               tryHelp;
    QTest::newRow("draws and odds")
        << QStringList{"--odds", "--draws", "Draws.txt", "AB.txt"} << 2
        << "vellamund-roll: --draws cannot be combined with --odds\n" + tryHelp;
    QTest::newRow("draw of 1") << QStringList{"--draws", "OutOfRange.txt", "AB.txt"} << 2
                               << "vellamund-roll: --draws: OutOfRange.txt: line 2: '1' is not "
                                  "a draw in [0, 1)\n" +
                                      tryHelp;
    QTest::newRow("draws file missing")
        << QStringList{"--draws", "Nope", "AB.txt"} << 2
        << "vellamund-roll: --draws: cannot read 'Nope'\n" + tryHelp;
    // Usage errors come before the file is looked at.
    QTest::newRow("draws bad, file missing")
        << QStringList{"--draws", "OutOfRange.txt", "Nope.txt"} << 2
        << "vellamund-roll: --draws: OutOfRange.txt: line 2: '1' is not a draw in [0, 1)\n" +
               tryHelp;
}

void TestCli::failures() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    const Result r = roll(args);
    QCOMPARE(r.err, err);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out.isEmpty(), exitCode != 0);
}

void TestCli::unusableFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("folder named like a list")
        << "Folder.txt" << QByteArray("vellamund-roll: Folder.txt: not a regular file\n");
    QTest::newRow("pipe") << "Pipe.txt"
                          << QByteArray("vellamund-roll: Pipe.txt: not a regular file\n");
    QTest::newRow("unreadable") << "Locked.txt"
                                << QByteArray("vellamund-roll: Locked.txt: cannot be read\n");
}

void TestCli::unusableFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (name == "Folder.txt") {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (name == "Pipe.txt") {
#ifdef Q_OS_WIN
        QSKIP("Windows keeps no pipes among files");
#endif
        QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
    } else {
        writeFile(path, "A,1\n");
        QFile::setPermissions(path, QFileDevice::Permissions());
        if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            QSKIP("running with rights that read any file");
        }
    }
    for (const QString& mode : {QString("--table"), QString("--check"), QString("--odds")}) {
        const Result r = roll({mode, name}, dir.path());
        QCOMPARE(r.err, err);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
    }
}

void TestCli::listingTooLarge() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("Huge.txt"), QByteArray(4 << 20, 'N') + ",1\n");
    const Result refused = roll({"-n", "300", "Huge.txt"}, dir.path());
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QByteArray());
    QVERIFY(refused.err.contains("larger than 1 GB"));
    // Grouped it is one line.
    const Result grouped = roll({"-g", "-n", "300", "Huge.txt"}, dir.path());
    QCOMPARE(grouped.exitCode, 0);
    QVERIFY(grouped.out.startsWith("300 x NNN"));
}

enum class Output { devFull, fileOf64K, closedPipe };
Q_DECLARE_METATYPE(Output)

void TestCli::writeErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Output>("output");
    QTest::addColumn<int>("error"); // errno of the failed write, 0 for none

    const QStringList many = {"-n", "100000", "AB.txt"}; // 200,000 bytes
    QTest::newRow("device full") << many << Output::devFull << ENOSPC;
    QTest::newRow("device full, help") << QStringList{"--help"} << Output::devFull << ENOSPC;
    QTest::newRow("device full, table")
        << QStringList{"--table", "Plain.txt"} << Output::devFull << ENOSPC;
    QTest::newRow("file cut at 64 KB") << many << Output::fileOf64K << EFBIG;
    QTest::newRow("file of 64 KB, output fits")
        << QStringList{"-n", "1000", "AB.txt"} << Output::fileOf64K << 0;
    QTest::newRow("closed pipe, SIGPIPE ignored") << many << Output::closedPipe << EPIPE;
    QTest::newRow("closed pipe, one line")
        << QStringList{"-n", "1", "AB.txt"} << Output::closedPipe << EPIPE;
}

void TestCli::writeErrors() {
#ifndef Q_OS_UNIX
    QSKIP("the outputs are set up with POSIX calls");
#else
    QFETCH(QStringList, args);
    QFETCH(Output, output);
    QFETCH(int, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto setUp = [&](QProcess& process) {
        switch (output) {
        case Output::devFull:
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
            break;
        case Output::fileOf64K:
            // A disk that fills up after 64 KB: the write past it fails.
            process.setStandardOutputFile(dir.filePath(QStringLiteral("out.txt")));
            process.setChildProcessModifier([] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{65536, 65536};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
            break;
        case Output::closedPipe:
            // Standard output is a pipe whose reader has gone.
            process.setChildProcessModifier([] {
                std::signal(SIGPIPE, SIG_IGN);
                int ends[2];
                if (pipe(ends) == 0) {
                    close(ends[0]);
                    dup2(ends[1], STDOUT_FILENO);
                    close(ends[1]);
                }
            });
            break;
        }
    };
    const Result r = roll(args, samples, {}, setUp);
    if (error == 0) {
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
    } else {
        QCOMPARE(r.err, "vellamund-roll: write error: " + QByteArray(std::strerror(error)) + "\n");
        QCOMPARE(r.exitCode, 1);
    }
#endif
}

void TestCli::odds_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("nested sample")
        << QByteArray() << QStringList{"Nested.txt"}
        << lines({"Mortar team\t33.3333%\t3.33", "Rifle squad\t33.3333%\t3.33",
                  "Light tank\t25.0000%\t2.50", "Heavy tank\t8.3333%\t0.83"});
    // Running maximum: a negative row takes nothing and holds the next rows back.
    QTest::newRow("negative and zero")
        << QByteArray("Neg,-1\nNil,0\nC,3\nD,1\n") << QStringList{"-n", "3"}
        << lines({"C\t66.6667%\t2.00", "D\t33.3333%\t1.00", "Neg\t0.0000%\t0.00",
                  "Nil\t0.0000%\t0.00"});
    // Row B lies below the maximum so far: no draw reaches it first.
    QTest::newRow("held back") << QByteArray("A,2\nN,-1\nB,1\nC,2\n") << QStringList{}
                               << lines({"A\t50.0000%\t5.00", "C\t50.0000%\t5.00",
                                         "B\t0.0000%\t0.00", "N\t0.0000%\t0.00"});
    // A fraction above 1 gives its row every draw; the rows after it get none.
    QTest::newRow("beyond one") << QByteArray("B,3\nA,-1\n") << QStringList{}
                                << lines({"B\t100.0000%\t10.00", "A\t0.0000%\t0.00"});
    // Rows of the same text add up; equal chances come in ordinal order.
    QTest::newRow("same text twice")
        << QByteArray("b,1\nA,2\nb,1\na,2\n") << QStringList{"--count", "1000000"}
        << lines({"A\t33.3333%\t333333.33", "a\t33.3333%\t333333.33", "b\t33.3333%\t333333.33"});
    QTest::newRow("total 0: the last row") << QByteArray("X,0\nY,0\n") << QStringList{}
                                           << lines({"Y\t100.0000%\t10.00", "X\t0.0000%\t0.00"});
    QTest::newRow("empty") << QByteArray("heading\n") << QStringList{} << QByteArray();
    QTest::newRow("CR LF") << QByteArray("A,1\n") << QStringList{"--crlf"}
                           << QByteArray("A\t100.0000%\t10.00\r\n");
}

void TestCli::odds() {
    QFETCH(QByteArray, list);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    QString workingDir = samples;
    if (!list.isEmpty()) {
        writeFile(dir.filePath("List.txt"), list);
        workingDir = dir.path();
        args << "List.txt";
    }
    const Result r = roll(QStringList{"--odds"} + args, workingDir);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

// The odds and the roll must follow one rule: a fine grid of draws lands on each item
// as often as its chance says.
void TestCli::oddsAgreeWithTheDraws() {
    QTemporaryDir dir;
    writeFile(dir.filePath("List.txt"), "A,2\nN,-1\nB,1\nC,2\nA,1\nZ,0\nC,3\n");
    const Result odds = roll({"--odds", "-n", "1000", "List.txt"}, dir.path());
    QByteArray grid;
    for (int k = 0; k < 1000; ++k) {
        grid += QByteArray::number((k + 0.5) / 1000.0, 'g', 17) + "\n";
    }
    const Result drawn = roll({"--draws", "-", "-g", "List.txt"}, dir.path(), grid);
    QCOMPARE(drawn.exitCode, 0);
    QMap<QByteArray, int> counts;
    for (const QByteArray& line : drawn.out.split('\n')) {
        if (const qsizetype x = line.indexOf(" x "); x > 0) {
            counts[line.mid(x + 3)] = line.left(x).toInt();
        }
    }
    int items = 0;
    for (const QByteArray& line : odds.out.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3) {
            ++items;
            QVERIFY2(std::abs(fields[2].toDouble() - counts.value(fields[0])) <= 1.0, line);
        }
    }
    QCOMPARE(items, 5);
}

void TestCli::check_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("clean") << "Clean.txt" << QByteArray();
    QTest::newRow("plain")
        << "Plain.txt"
        << lines({"Plain.txt:2: no number after the last comma: frequency 0",
                  "Plain.txt:3: frequency 0: never drawn", "Plain.txt:4: negative frequency -2",
                  "Plain.txt:5: frequency 1000000000000 is beyond 32 bits: clamped to 2147483647",
                  "Plain.txt:6: not valid UTF-8: the file is read as Windows-1252",
                  "Plain.txt:7: duplicate item text 'Zero' (first at Plain.txt:3)"});
    QTest::newRow("nested")
        << "Nested.txt"
        // Sub.txt on line 3 comes after the stop, so it is not read again; the last
        // entry (Nothing) takes every draw when the total is 0, so it is not "never drawn".
        << lines({"Nested.txt:2: sub-file 'Gone.txt' does not exist: the load stops here, "
                  "leaving out the sub-files from here on",
                  "Nested.txt:4: sub-file 'Also gone.txt' does not exist",
                  "Nested.txt: the frequencies add up to 0: every draw selects the last item",
                  "Sub.txt:1: names another list ('Other.txt'), which is not expanded: it is "
                  "an item",
                  "Sub.txt:1: frequency 0: never drawn"});
    // Every draw selects B, the last entry, as the roller does with a total of 0.
    QTest::newRow("zero total")
        << "ZeroTotal.txt"
        << lines({"ZeroTotal.txt:1: frequency 0: never drawn",
                  "ZeroTotal.txt: the frequencies add up to 0: every draw selects the last item"});
    // P.txt, after the missing sub-file, is left out of the table and of its total.
    QTest::newRow("sub-files after a missing one")
        << "Stop.txt"
        << lines({"Stop.txt:2: sub-file 'Gone.txt' does not exist: the load stops here, leaving "
                  "out the sub-files from here on",
                  "Stop.txt: the frequencies add up to 0: every draw selects the last item"});
    QTest::newRow("mixed") << "Mixed.txt"
                           << lines({"Mixed.txt:2: mixed file: a plain item, while line 1 names "
                                     "a sub-file: the file is rejected"});
    QTest::newRow("empty") << "Empty.txt"
                           << lines({"Empty.txt: no items: the total is 0 and nothing can be "
                                     "drawn"});
}

void TestCli::check() {
    QFETCH(QString, file);
    QFETCH(QByteArray, expected);
    const Result r = roll({"--check", file}, QStringLiteral(VLM_FIXTURES "/check"));
    QCOMPARE(r.out, expected);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, expected.isEmpty() ? 0 : 1);
}

void TestCli::checkAgreesWithTheRoll() {
    // What --check says of these lists is what rolling them does.
    const QString folder = QStringLiteral(VLM_FIXTURES "/check");
    QCOMPARE(roll({"-n", "50", "-g", "ZeroTotal.txt"}, folder).out, QByteArray("50 x B\n"));
    QCOMPARE(roll({"-n", "50", "-g", "Stop.txt"}, folder).out, QByteArray("50 x Z\n"));
}

void TestCli::listsMadeOnWindowsLoadAndCheckAlike() {
    // armor.TXT is Armor.txt, parts\Deep.txt is Parts/Deep.txt.
    const QString folder = QStringLiteral(VLM_FIXTURES "/windows");
    const Result checked = roll({"--check", "Lists.txt"}, folder);
    QCOMPARE(checked.out, QByteArray());
    QCOMPARE(checked.exitCode, 0);
    const Result table = roll({"--table", "Lists.txt"}, folder);
    QCOMPARE(table.err, QByteArray());
    QVERIFY2(table.out.contains("Tank\t1\nDeep\t4\n"), table.out.constData());

    // Written in Windows-1252, naming a file whose name has those bytes.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray name = "Caf\xe9.txt";
    // Made by its bytes: such a name does not pass through a QString unchanged.
    std::ofstream(QFile::encodeName(dir.path()).toStdString() + "/" + name.toStdString(),
                  std::ios::binary)
        << "Tea,3\r\n";
    writeFile(dir.filePath("N.txt"), name + ",1\r\n");
    const Result check = roll({"--check", "N.txt"}, dir.path());
    QCOMPARE(check.out, QByteArray("N.txt:1: not valid UTF-8: the file is read as Windows-1252\n"));
    const Result loaded = roll({"--table", "N.txt"}, dir.path());
    QCOMPARE(loaded.err, QByteArray());
    QVERIFY2(loaded.out.contains("\nTea\t3\n"), loaded.out.constData());
}

void TestCli::memoryRunsOut_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("megabytes"); // of address space
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("said");
    // Its sub-files add up to 280 GB, far more than memory; what is kept is a table of
    // a million entries.
    QTest::newRow("sub-file named 60,000 times")
        << QStringList{"-n", "1", "Nested.txt"} << 1500 << 0 << QByteArray("Too Many Items: ");
    // Below what the load needs even on one thread: with no helper threads, and so none
    // of their stacks in the address space, 100 MB was room enough for it.
    QTest::newRow("load") << QStringList{"-n", "1", "Big.txt"} << 60 << 1
                          << QByteArray("Not Enough Memory: Big.txt needs more memory than is "
                                        "free, so it was not loaded.\n"
                                        "vellamund-roll: Big.txt: not loaded\n");
    QTest::newRow("check") << QStringList{"--check", "Big.txt"} << 40 << 1
                           << QByteArray("vellamund-roll: out of memory\n");
    // Where a load of it fits, so does its check.
    QTest::newRow("check in a load's room")
        << QStringList{"--check", "Big.txt"} << 250 << 1 << QByteArray();
}

void TestCli::memoryRunsOut() {
    if (const char* why = noAddressSpaceLimit()) {
        QSKIP(why);
    }
    QFETCH(QStringList, args);
    QFETCH(int, megabytes);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, said);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray sub;
    for (int i = 0; i < 250'000; ++i) {
        sub += "Sub unit " + QByteArray::number(i) + ",1\r\n";
    }
    writeFile(dir.filePath("Sub.txt"), sub);
    writeFile(dir.filePath("Nested.txt"), QByteArray("Sub.txt,1\r\n").repeated(60'000));
    QByteArray big;
    for (int i = 0; i < 2'000'000; ++i) {
        big += "Unit " + QByteArray::number(i) + ",1\r\n";
    }
    writeFile(dir.filePath("Big.txt"), big);

    const Result r = roll(args, dir.path(), {}, withAddressSpace(megabytes));
    QCOMPARE(r.exitCode, exitCode); // never an abort
    QVERIFY2(r.err.startsWith(said), r.err.constData());
    if (said.isEmpty()) {
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, QByteArray("Big.txt: more than 1000000 items: the rest are left out\n"));
    }
}

void TestCli::hugeNameUnderAMemoryLimit_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out"); // when it is not the one line of the listing
    // The line goes out as it stands, never copied.
    QTest::newRow("listing") << QStringList{"-n", "1", "Long.txt"} << 0 << QByteArray();
    // The load fits, the document does not: it says so.
    QTest::newRow("--json") << QStringList{"--json", "-n", "1", "Long.txt"} << 1
                            << QByteArray("{\"file\":\"Long.txt\",\"messages\":[],"
                                          "\"error\":\"out of memory\"}\n");
}

// A name of 100 MB selected once, with room for about three copies of it.
void TestCli::hugeNameUnderAMemoryLimit() {
    if (const char* why = noAddressSpaceLimit()) {
        QSKIP(why);
    }
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray name(100'000'000, 'L');
    writeFile(dir.filePath("Long.txt"), name + ",1\r\n");
    const Result r = roll(args, dir.path(), {}, withAddressSpace(350));
    QCOMPARE(r.exitCode, exitCode); // never an abort
    if (exitCode == 0) {
        QCOMPARE(r.err, QByteArray());
        QVERIFY(r.out == name + '\n');
    } else {
        QCOMPARE(r.err, QByteArray("vellamund-roll: out of memory\n"));
        QCOMPARE(r.out, out);
    }
}

// A roll from frequencies beyond 32 bits says once that they were clamped, on standard
// error and in the document's messages.
void TestCli::clampSaidOnce() {
    QTemporaryDir dir;
    writeFile(dir.filePath("Big.txt"), "Tank,3e9\r\nJeep,1\r\nGun,-1e99\r\n");
    const QByteArray said = "Frequency Clamped: Big.txt, line 1: a frequency beyond 32 bits "
                            "counts as 2147483647 (-2147483648 below zero), and so does any other.";
    const Result r = roll({"-n", "5", "Big.txt"}, dir.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, said + '\n');
    const Result json = roll({"--json", "-n", "5", "Big.txt"}, dir.path());
    QCOMPARE(json.exitCode, 0);
    QVERIFY2(json.out.contains("\"messages\":[\"" + said + "\"]"), json.out.constData());
}

void TestCli::helpAndVersion() {
    const Result version = roll({"--version"});
    QCOMPARE(version.out, QByteArray("vellamund-roll 2.0.0\n"));
    QCOMPARE(version.exitCode, 0);
    const Result help = roll({"-h"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("Usage: vellamund-roll [OPTIONS] FILE\n"));
    for (const char* option : {"--count", "--sort", "--group", "--seed", "--draws", "--table",
                               "--odds", "--check", "--crlf", "--help", "--version"}) {
        QVERIFY2(help.out.contains(option), option);
    }
}

// A Ctrl-Z inside a list, a name outside every 8-bit code page given on the command line,
// a nested list naming its sub-file with a backslash (a separator on Windows), and --crlf
// giving exactly CR LF: the output is the same bytes on Windows as on Linux.
void TestCli::listsMadeOnWindows() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString tank = QString::fromUtf8("\xd0\xa2\xd0\xb0\xd0\xbd\xd0\xba.txt"); // Танк.txt
    writeFile(dir.filePath(tank), "T-72,1\r\n\x1aT-80,5\r\n");
    writeFile(dir.filePath(QStringLiteral("sub/List.txt")), "Scout,2\r\n");
#ifdef Q_OS_WIN
    const QByteArray sub = "sub\\List.txt";
#else
    const QByteArray sub = "sub/List.txt";
#endif
    writeFile(dir.filePath(QStringLiteral("All.txt")), tank.toUtf8() + ",1\r\n" + sub + ",1\r\n");

    const Result r = roll({QStringLiteral("--table"), QStringLiteral("--crlf"), tank}, dir.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, lines({"T-72\t1", "\x1aT-80\t5", QByteArray(90, '='), "Total\t6"}, "\r\n"));

    const Result n = roll({QStringLiteral("--table"), QStringLiteral("All.txt")}, dir.path());
    QCOMPARE(n.exitCode, 0);
    QCOMPARE(n.err, QByteArray());
    QVERIFY(n.out.endsWith("Scout\t2\n" + QByteArray(90, '=') + "\nTotal\t8\n"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
