#include "base/file_source.h"
#include "loader_test_support.h"
#include "table/table_loader.h"

#include <QtTest>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <fstream>
#include <string>

using namespace vlm;
using namespace vlm::test;

namespace {

const std::string fixtures = std::string(VLM_FIXTURES) + "/";

LoadResult load(const std::string& path, const std::string& folder, RecordingHost& host) {
    StopAtJob job;
    const DiskFileSource disk;
    return loadUnitList(path, folder, host, job, disk);
}

// A large list: two million lines, about 40 MB.
std::string largeList() {
    std::string out;
    out.reserve(std::size_t{42} << 20);
    for (int i = 0; i < 2'000'000; ++i) {
        out += "Unit " + std::to_string(std::int64_t{i} * 7919 % 2'000'000) + " of a list,";
        out += std::to_string(i % 97 + 1) + "\r\n";
    }
    return out;
}

// A job that never stops at an element, and counts how often a load waits on it: during
// the read and the split of a large file. It asks to stop at its `stopAt`-th wait (0:
// never).
class WaitingJob final : public Job {
public:
    explicit WaitingJob(int stopAt) : Job(1 << 30), stopAt_(stopAt) {}
    bool cancelled() const override { return stopped_; }
    bool idle() override {
        ++waits;
        stopped_ = stopped_ || waits == stopAt_;
        return stopped_;
    }
    int waits = 0;

protected:
    bool poll() override { return stopped_; }

private:
    int stopAt_;
    bool stopped_ = false;
};

// The host calls of a load, the percentages as numbers.
class CallHost final : public LoaderHost {
public:
    void loadStarted(std::string_view) override { calls << QStringLiteral("started"); }
    void entriesRead(const EntryBlock&) override {
        if (calls.isEmpty() || calls.last() != QStringLiteral("entries")) {
            calls << QStringLiteral("entries");
        }
    }
    void nestedFileFound() override { calls << QStringLiteral("nested"); }
    void progress(int percent, Pass) override {
        calls << QStringLiteral("progress");
        percents << percent;
    }
    void problem(const LoadProblem&) override { calls << QStringLiteral("problem"); }
    void totalReached(std::int64_t) override { calls << QStringLiteral("total"); }
    void loadFinished(LoadOutcome outcome) override {
        calls << QStringLiteral("finished %1").arg(int(outcome));
    }
    QStringList calls;
    QList<int> percents;
};

void writeBytes(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromUtf8(path.c_str()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

} // namespace

class TestDiskFileSource : public QObject {
    Q_OBJECT

private slots:
    void regularFile() {
        const DiskFileSource disk;
        const std::string path = fixtures + "recon.txt";
        QCOMPARE(disk.length(path), std::uint64_t{117});
        const FileRead content = disk.read(path, 117);
        QVERIFY(content.ok());
        QCOMPARE(content->size(), std::size_t{117});
        QCOMPARE(content->substr(0, 6), std::string("Recon "));
        QVERIFY(disk.read(path, 116).failedAs(FileError::tooLarge));
    }

    void onlyRegularFilesAreRead_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::newRow("missing") << QString::fromStdString(fixtures + "none.txt")
                                 << int(FileError::missing);
        QTest::newRow("under a file")
            << QString::fromStdString(fixtures + "recon.txt/x.txt") << int(FileError::missing);
        QTest::newRow("folder") << QString::fromStdString(fixtures + "folder.txt")
                                << int(FileError::notRegularFile);
#ifdef _WIN32
        // Device names count in any folder and with any extension.
        QTest::newRow("device") << QStringLiteral("NUL") << int(FileError::notRegularFile);
        QTest::newRow("console") << QString::fromStdString(fixtures + "con.txt")
                                 << int(FileError::notRegularFile);
        QTest::newRow("port") << QString::fromStdString(fixtures + "COM1.txt")
                              << int(FileError::notRegularFile);
        QTest::newRow("device namespace")
            << QStringLiteral("\\\\.\\pipe\\List.txt") << int(FileError::notRegularFile);
#else
        QTest::newRow("device") << QStringLiteral("/dev/null") << int(FileError::notRegularFile);
#endif
    }
    void onlyRegularFilesAreRead() {
        QFETCH(QString, path);
        QFETCH(int, kind);
        const DiskFileSource disk;
        const FileRead read = disk.read(path.toStdString(), 1000);
        QVERIFY(!read);
        QCOMPARE(int(read.error().kind), kind);
        QCOMPARE(disk.length(path.toStdString()), std::uint64_t{0});
    }

    void pipeNeverHangs() {
#ifdef _WIN32
        QSKIP("Windows keeps no pipes among files (devices are tested with the other kinds)");
#else
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string folder = dir.path().toStdString() + "/";
        const std::string pipe = folder + "Pipe.txt";
        QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
        const DiskFileSource disk;
        QVERIFY(disk.read(pipe, 1000).failedAs(FileError::notRegularFile));

        RecordingHost host;
        QCOMPARE(load(pipe, folder, host).outcome, LoadResult::Outcome::unchanged);
        QVERIFY(host.events.isEmpty());

        // As a sub-file it is one that is not there.
        QFile nested(dir.filePath(QStringLiteral("N.txt")));
        QVERIFY(nested.open(QIODevice::WriteOnly));
        nested.write("Pipe.txt,1\r\n");
        nested.close();
        RecordingHost host2;
        const LoadResult r = load(folder + "N.txt", folder, host2);
        QCOMPARE(r.outcome, LoadResult::Outcome::loaded);
        QCOMPARE(host2.messages, QStringList{"File Not Found|Pipe.txt does not exist, so is being "
                                             "ignored. Correct file to use."});
#endif
    }

    void unreadableFileChangesNothing() {
#ifdef _WIN32
        QSKIP("chmod sets no access rights on Windows");
#else
        if (::geteuid() == 0) {
            QSKIP("permissions do not stop the superuser from reading");
        }
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/Locked.txt";
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Tank,1\r\n");
        file.close();
        QCOMPARE(::chmod(path.c_str(), 0), 0);
        RecordingHost host;
        QCOMPARE(load(path, dir.path().toStdString() + "/", host).outcome,
                 LoadResult::Outcome::unchanged);
        QVERIFY(host.events.isEmpty());
#endif
    }

    // A list made on Windows names its sub-files as that system finds them.
    void subFilesFoundAsWindowsFindsThem() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QVERIFY(folder.mkdir(QStringLiteral("Parts")));
        const auto write = [&folder](const QString& name, const QByteArray& content) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        write(QStringLiteral("Armor.txt"), "Tank,1\r\n");
        write(QStringLiteral("Parts/Deep.txt"), "Deep,2\r\n");
        write(QStringLiteral("N.txt"), "armor.TXT,1\r\nparts\\DEEP.txt,1\r\n");
        RecordingHost host;
        const std::string path = folder.filePath(QStringLiteral("N.txt")).toStdString();
        const LoadResult r = load(path, dir.path().toStdString() + "/", host);
        QVERIFY(host.messages.isEmpty());
        QCOMPARE(r.table->ItemCount(), 2);
        QCOMPARE(r.table->TotalFreq(), std::int64_t{3});
    }

    // A nested file written in Windows-1252 naming a file whose name has the same bytes,
    // as unpacked from an old archive: the name is shown converted, the file is found.
    void subFileNamedInTheBytesOfAnotherCodePage() {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        const std::string name = "Caf\xe9.txt";
        std::ofstream(folder + name, std::ios::binary) << "Tea,3\r\n";
        std::ofstream(folder + "N.txt", std::ios::binary) << name + ",1\r\n";
        RecordingHost host;
        const LoadResult r = load(folder + "N.txt", folder, host);
        QVERIFY2(host.messages.isEmpty(), qPrintable(host.messages.join(u'\n')));
        QCOMPARE(r.table->ItemCount(), 1);
        QCOMPARE(host.avail.at(1), QString::fromUtf8("Caf\xc3\xa9.txt\t1")); // shown as é
    }

    // The system reads a name only up to a NUL byte: such a name names no file, not the
    // file named by its first part.
    void subFileNameWithNulNamesNoFile() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QFile secret(folder.filePath(QStringLiteral("notalist")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("Secret,1\r\n");
        secret.close();
        QFile nested(folder.filePath(QStringLiteral("N.txt")));
        QVERIFY(nested.open(QIODevice::WriteOnly));
        nested.write(QByteArray("notalist\0.txt,1\r\n", 17));
        nested.close();
        RecordingHost host;
        const LoadResult r = load(folder.filePath(QStringLiteral("N.txt")).toStdString(),
                                  dir.path().toStdString() + "/", host);
        QCOMPARE(r.table->ItemCount(), 0);
        QCOMPARE(host.messages.size(), 1);
        QVERIFY(host.messages.first().startsWith(QStringLiteral("File Not Found|notalist")));
    }

    void samplesFromDisk() {
        RecordingHost plain;
        const LoadResult r = load(fixtures + "recon.txt", fixtures, plain);
        QCOMPARE(r.table->ItemCount(), 5);
        QCOMPARE(r.table->TotalFreq(), std::int64_t{22});
        QCOMPARE(plain.caption, QStringLiteral("Vellamund V2 - recon.txt"));

        RecordingHost nested;
        const std::string folder = fixtures + "nested/";
        const LoadResult n = load(folder + "Both.txt", folder, nested);
        QCOMPARE(n.table->ItemCount(), 4);
        QCOMPARE(n.table->TotalFreq(), std::int64_t{12});
        QCOMPARE(nested.avail.last(), QStringLiteral("Total\t12"));
    }

    // Lists as they come from Windows: a Ctrl-Z byte inside (it ends nothing), a name
    // outside every 8-bit code page, and a nested list naming its sub-file with a
    // backslash, which separates folders there. They load on Windows as on Linux.
    // A large file is read and split into lines a few megabytes at a time, and the load
    // waits on the job between them: its percentage rises from the start, and Cancel is
    // seen during the read and during the split.
    void largeFileShowsItsReadAndSplit() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string folder = dir.path().toStdString() + "/";
        const std::string list = largeList();
        writeBytes(folder + "Large.txt", list);
        const DiskFileSource disk;

        CallHost host;
        WaitingJob job(0);
        QCOMPARE(loadUnitList(folder + "Large.txt", folder, host, job, disk).outcome,
                 LoadOutcome::loaded);
        // Every piece of 4 MB read waits once, every part split at least once more.
        QVERIFY2(job.waits >= int(2 * list.size() / (std::size_t{4} << 20)),
                 qPrintable(QString::number(job.waits)));
        QVERIFY2(host.percents.first() <= 3, qPrintable(QString::number(host.percents.first())));
        QCOMPARE(host.percents.last(), 100);
        for (qsizetype i = 1; i < host.percents.size(); ++i) {
            QVERIFY(host.percents[i] > host.percents[i - 1]);
        }
        // Before any line is told, the read and the split are a good part of the way.
        const qsizetype firstEntries = host.calls.indexOf(QStringLiteral("entries"));
        QVERIFY(host.calls.mid(0, firstEntries).count(QStringLiteral("progress")) >= 10);
    }

    void largeFileStopsWhileReadOrSplit_data() {
        QTest::addColumn<int>("stopAt"); // < 0: that many waits into the split
        QTest::newRow("in the read") << 1;
        QTest::newRow("later in the read") << 4;
        QTest::newRow("in the split") << -3;
    }
    void largeFileStopsWhileReadOrSplit() {
        QFETCH(int, stopAt);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string folder = dir.path().toStdString() + "/";
        const std::string list = largeList();
        writeBytes(folder + "Large.txt", list);
        if (stopAt < 0) {
            const auto pieces = (list.size() + (std::size_t{4} << 20) - 1) / (std::size_t{4} << 20);
            stopAt = static_cast<int>(pieces) - stopAt;
        }
        const DiskFileSource disk;
        CallHost host;
        WaitingJob job(stopAt);
        const LoadResult r = loadUnitList(folder + "Large.txt", folder, host, job, disk);
        QCOMPARE(r.outcome, LoadOutcome::cancelled);
        QCOMPARE(r.table->ItemCount(), 0);
        QCOMPARE(job.waits, stopAt);
        QCOMPARE(host.calls.first(), QStringLiteral("started"));
        QCOMPARE(host.calls.last(), QStringLiteral("finished %1").arg(int(LoadOutcome::cancelled)));
        QVERIFY(!host.calls.contains(QStringLiteral("entries")));
    }

    void listsMadeOnWindows() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        const std::string folder = dir.path().toStdString() + "/";
        const std::string tank = "\xd0\xa2\xd0\xb0\xd0\xbd\xd0\xba.txt"; // Танк.txt
        writeBytes(folder + tank, "T-72,1\r\n\x1aT-80,5\r\n");
        writeBytes(folder + "sub/List.txt", "Scout,2\r\n");
#ifdef _WIN32
        const std::string sub = "sub\\List.txt";
#else
        const std::string sub = "sub/List.txt";
#endif
        writeBytes(folder + "All.txt", tank + ",1\r\n" + sub + ",1\r\n");

        RecordingHost plain;
        const LoadResult r = load(folder + tank, folder, plain);
        QCOMPARE(r.outcome, LoadResult::Outcome::loaded);
        QCOMPARE(r.table->ItemCount(), 2);
        QCOMPARE(r.table->TotalFreq(), std::int64_t{6});
        QCOMPARE(plain.caption, QStringLiteral("Vellamund V2 - ") + qs(tank));

        RecordingHost nested;
        const LoadResult n = load(folder + "All.txt", folder, nested);
        QCOMPARE(n.outcome, LoadResult::Outcome::loaded);
        QCOMPARE(nested.messages, QStringList());
        QCOMPARE(n.table->ItemCount(), 3);
    }
};

QTEST_APPLESS_MAIN(TestDiskFileSource)
#include "test_disk_file_source.moc"
