// Files no one would write on purpose, read from a real folder: huge, binary, not text,
// nested in knots, changing under the loader. Each must load, or be passed over, without
// a crash, a hang or a broken table, and with the message where one is due.
#include "base/file_source.h"
#include "loader_test_support.h"
#include "memory_file_source.h"
#include "table/table_loader.h"
#include "table/text_encoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <map>
#include <string>

using namespace vlm;
using namespace vlm::test;
using Outcome = LoadResult::Outcome;

namespace {

const QString tooMany = QStringLiteral("Too Many Items|This list has more than 1,000,000 items."
                                       "\r\n\r\nThe first 1,000,000 have been loaded; the rest "
                                       "were left out.");

QString missing(const QString& name) {
    return QStringLiteral("File Not Found|") + name +
           QStringLiteral(" does not exist, so is being ignored. Correct file to use.");
}

// A host for big loads: keeps the count and the last lines of Avail, and checks every line
// as it comes instead of storing a million of them.
class CountingHost final : public ShownLoadHost {
public:
    void setCaption(std::string_view text) override {
        caption = qs(text);
        const qsizetype open = caption.lastIndexOf(QStringLiteral(" ("));
        if (open >= 0 && caption.endsWith(QLatin1Char(')'))) {
            maxPercent = std::max(maxPercent, caption.mid(open + 2).section(u'%', 0, 0).toInt());
        }
    }
    void clearAvail() override {
        lines = 0;
        last.clear();
    }
    void appendAvail(std::string_view line) override {
        ++lines;
        longest = std::max(longest, line.size());
        allUtf8 = allUtf8 && isValidUtf8(line);
        if (line.size() < 1000) {
            last << qs(line);
        } else {
            last << QStringLiteral("(%1 bytes)").arg(line.size());
        }
        if (last.size() > 3) {
            last.removeFirst();
        }
    }
    void insertAvailAtTop(std::string_view line) override { appendAvail(line); }
    void setAvailVisible(bool shown) override { availVisible = shown; }
    void clearSelected() override {}
    void showMessage(std::string_view title, std::string_view text) override {
        messages << qs(title) + QStringLiteral("|") + qs(text);
    }

    QString caption;
    QStringList last; // the last three lines, long ones by their length
    QStringList messages;
    long lines = 0;
    std::size_t longest = 0;
    int maxPercent = 0;
    bool allUtf8 = true;
    bool availVisible = true;
};

// What every loaded table must be, whatever the file.
void verifySound(const UnitTable& table) {
    const std::int32_t n = table.ItemCount();
    QVERIFY(n >= 0 && n <= UnitTable::maxRows);
    QCOMPARE(table.CumFreq(n), 1.0);
    for (std::int32_t row = 0; row <= n; ++row) {
        QVERIFY(!std::isnan(table.CumFreq(row)));
    }
    for (const double draw : {0.0, 0.3, 0.999999}) {
        const std::int32_t row = table.rowForDraw(draw);
        QVERIFY(n == 0 ? row == 0 : row >= 1 && row <= n);
    }
}

// A folder of its own on disk.
struct Folder {
    QTemporaryDir dir;
    std::string path() const { return dir.path().toStdString() + "/"; }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    LoadResult load(const QString& name, CountingHost& host) const {
        UninterruptedJob job;
        const DiskFileSource files;
        return loadUnitList(path() + name.toStdString(), path(), host, job, files);
    }
};

// A folder whose files change between the loader's look at their length and the reading.
class ChangingFiles final : public FileSource {
public:
    MemoryFileSource inner;
    std::map<std::string, std::string> onRead; // what a read finds instead

    std::uint64_t length(const std::string& path) const override { return inner.length(path); }
    FileResult<std::vector<FolderEntry>> list(const std::string& folder) const override {
        return inner.list(folder);
    }
    FileRead read(const std::string& path, std::size_t limit) const override {
        const auto it = onRead.find(path);
        if (it != onRead.end()) {
            return it->second;
        }
        return inner.read(path, limit);
    }
};

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT

private slots:
    void oneLineOfFiftyMegabytes_data() {
        QTest::addColumn<bool>("comma");
        QTest::newRow("no comma") << false;
        QTest::newRow("comma at the end") << true;
    }
    void oneLineOfFiftyMegabytes() {
        QFETCH(bool, comma);
        constexpr qsizetype size = 50 << 20;
        QByteArray line(size, 'x');
        if (comma) {
            line.replace(size - 2, 2, ",3");
        }
        Folder folder;
        folder.write(QStringLiteral("Line.txt"), line);
        CountingHost host;
        const LoadResult r = folder.load(QStringLiteral("Line.txt"), host);
        QCOMPARE(r.outcome, Outcome::loaded);
        verifySound(*r.table);
        QCOMPARE(r.table->ItemCount(), comma ? 1 : 0);
        QCOMPARE(host.last.last(), comma ? QStringLiteral("Total\t3") : QStringLiteral("Total\t0"));
        if (comma) {
            QCOMPARE(r.table->ItemName(1).size(), std::size_t(size - 2));
            QCOMPARE(host.longest, std::size_t(size)); // the name, a tab and the 3
        }
        QCOMPARE(host.maxPercent, 100);
        QVERIFY(host.messages.isEmpty());
    }

    void binaryFileWithNulBytes() {
        // Every byte value, NUL most of all, among commas and line ends.
        QByteArray bytes;
        std::uint32_t x = 12345;
        for (int i = 0; i < 200000; ++i) {
            x = x * 1103515245U + 12345U;
            const auto byte = static_cast<char>(x >> 24);
            bytes += (i % 5 == 0) ? '\0' : (i % 97 == 0 ? ',' : byte);
        }
        bytes += "\r\n";
        bytes.append("A\0B,7", 5);
        Folder folder;
        folder.write(QStringLiteral("Binary.txt"), bytes);
        CountingHost host;
        const LoadResult r = folder.load(QStringLiteral("Binary.txt"), host);
        verifySound(*r.table);
        QVERIFY(host.allUtf8); // read as Windows-1252, shown as UTF-8
        QVERIFY(r.table->ItemCount() > 100);
        const std::int32_t n = r.table->ItemCount();
        QVERIFY(r.table->ItemName(n) == std::string_view("A\0B", 3)); // NUL is a character
        QCOMPARE(r.table->ItemFreq(n), 7);
    }

    void twoMillionItemLines() {
        QByteArray bytes;
        bytes.reserve(30'000'000);
        for (int i = 1; i <= 2'000'000; ++i) {
            bytes += "Unit ";
            bytes += QByteArray::number(i);
            bytes += ",2\r\n";
        }
        Folder folder;
        folder.write(QStringLiteral("Huge.txt"), bytes);
        bytes.clear();
        CountingHost host;
        const LoadResult r = folder.load(QStringLiteral("Huge.txt"), host);
        QCOMPARE(r.outcome, Outcome::loaded);
        verifySound(*r.table);
        QCOMPARE(r.table->ItemCount(), UnitTable::maxRows);
        QVERIFY(r.table->ItemName(UnitTable::maxRows) == "Unit 1000000");
        QCOMPARE(r.table->TotalFreq(), std::int64_t{2} * UnitTable::maxRows);
        QCOMPARE(host.lines, UnitTable::maxRows + 2);
        QCOMPARE(host.last.last(), QStringLiteral("Total\t2000000"));
        QCOMPARE(host.messages, QStringList{tooMany});
        QCOMPARE(host.caption, QStringLiteral("Vellamund V2 - Huge.txt"));
    }

    void notValidUtf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("first");
        // One bad sequence anywhere makes the whole file Windows-1252.
        QTest::newRow("lone continuation byte")
            << QByteArray("Caf\xC3\xA9,1\r\n\x80,2\r\n") << QStringLiteral("Caf\u00C3\u00A9\t1");
        QTest::newRow("cut-off sequence at the end")
            << QByteArray("Tank,1\r\nCaf\xC3") << QStringLiteral("Tank\t1");
        QTest::newRow("overlong slash")
            << QByteArray("a\xC0\xAF,1") << QStringLiteral("a\u00C0\u00AF\t1");
        QTest::newRow("surrogate")
            << QByteArray("\xED\xA0\x80,1") << QStringLiteral("\u00ED\u00A0\u20AC\t1");
        QTest::newRow("beyond U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80,1") << QStringLiteral("\u00F4\u0090\u20AC\u20AC\t1");
        QTest::newRow("undefined code points")
            << QByteArray("\x81\x8D\x8F\x90\x9D,1")
            << QStringLiteral("\u0081\u008D\u008F\u0090\u009D\t1");
    }
    void notValidUtf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, first);
        Folder folder;
        folder.write(QStringLiteral("Bad.txt"), bytes);
        CountingHost host;
        const LoadResult r = folder.load(QStringLiteral("Bad.txt"), host);
        verifySound(*r.table);
        QVERIFY(host.allUtf8);
        QVERIFY(r.table->ItemCount() >= 1);
        const auto name = r.table->ItemName(1);
        QCOMPARE(qs(name) + QStringLiteral("\t") + QString::number(r.table->ItemFreq(1)), first);
    }

    void nestedKnots_data() {
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<QStringList>("entries"); // name and frequency of each row
        QTest::addColumn<QStringList>("messages");
        // Inside a sub-file a nested line is an entry, so naming oneself cannot recurse.
        QTest::newRow("names itself")
            << QByteArray("Self.txt,2\r\n") << QStringList{"Self.txt\t4"} << QStringList{};
        QTest::newRow("names a folder")
            << QByteArray("A.txt,1\r\nDir.txt,1\r\nA.txt,1\r\n") << QStringList{"Tank\t3"}
            << QStringList{missing("Dir.txt")};
        // A name may lead anywhere below or beside the folder, as written.
        QTest::newRow("names ../")
            << QByteArray("../Beside/B.txt,2\r\n") << QStringList{"Boat\t10"} << QStringList{};
        QTest::newRow("names ../ that is not there")
            << QByteArray("A.txt,1\r\n../Gone.txt,1\r\n") << QStringList{"Tank\t3"}
            << QStringList{missing("../Gone.txt")};
    }
    void nestedKnots() {
        QFETCH(QByteArray, main);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, messages);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Lists/Dir.txt")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Beside")));
        const QString lists = root.filePath(QStringLiteral("Lists"));
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write(lists + QStringLiteral("/A.txt"), "Tank,3\r\n");
        write(root.filePath(QStringLiteral("Beside/B.txt")), "Boat,5\r\n");
        write(lists + QStringLiteral("/Self.txt"), main);
        CountingHost host;
        UninterruptedJob job;
        const DiskFileSource files;
        const std::string folder = lists.toStdString() + "/";
        const LoadResult r = loadUnitList(folder + "Self.txt", folder, host, job, files);
        QCOMPARE(r.outcome, Outcome::loaded);
        verifySound(*r.table);
        QStringList got;
        for (std::int32_t row = 1; row <= r.table->ItemCount(); ++row) {
            got << qs(r.table->ItemName(row)) + QStringLiteral("\t") +
                       QString::number(r.table->ItemFreq(row));
        }
        QCOMPARE(got, entries);
        QCOMPARE(host.messages, messages);
    }

    void aHundredThousandSubFiles_data() {
        QTest::addColumn<bool>("exist");
        QTest::newRow("most missing") << false;
        QTest::newRow("all there") << true;
    }
    void aHundredThousandSubFiles() {
        QFETCH(bool, exist);
        constexpr int subFiles = 100'000;
        constexpr int distinct = 500; // each named 200 times
        Folder folder;
        QByteArray main;
        for (int i = 0; i < subFiles; ++i) {
            main += "S" + QByteArray::number(i % distinct) + ".txt,1\r\n";
        }
        folder.write(QStringLiteral("Main.txt"), main);
        for (int i = 0; i < (exist ? distinct : 3); ++i) {
            folder.write(QStringLiteral("S%1.txt").arg(i),
                         "Unit " + QByteArray::number(i) + ",1\r\n");
        }
        CountingHost host;
        const LoadResult r = folder.load(QStringLiteral("Main.txt"), host);
        QCOMPARE(r.outcome, Outcome::loaded);
        verifySound(*r.table);
        QCOMPARE(r.table->ItemCount(), exist ? subFiles : 3);
        QCOMPARE(host.messages,
                 exist ? QStringList{} : QStringList{missing(QStringLiteral("S3.txt"))});
        QCOMPARE(host.last.last(), QStringLiteral("Total\t%1").arg(exist ? subFiles : 3));
        QCOMPARE(host.lines, subFiles + 2 + (exist ? subFiles : 3) + 2);
        QVERIFY(host.maxPercent <= 100);
    }

    // Sub-file lengths are taken before any is read; by the time one is read it may have
    // grown, shrunk or gone.
    void subFilesChangeWhileTheNestedFileLoads_data() {
        QTest::addColumn<QByteArray>("found"); // what reading B.txt finds
        QTest::addColumn<int>("rows");
        QTest::newRow("grown") << QByteArray("Boat,1\r\n").repeated(50) << 51;
        QTest::newRow("shrunk to nothing") << QByteArray() << 1;
    }
    void subFilesChangeWhileTheNestedFileLoads() {
        QFETCH(QByteArray, found);
        QFETCH(int, rows);
        ChangingFiles files;
        files.inner.addFile("/l/N.txt", "A.txt,1\r\nB.txt,1\r\n");
        files.inner.addFile("/l/A.txt", "Tank,1\r\n");
        files.inner.addFile("/l/B.txt", "Boat,1\r\n");
        files.onRead["/l/B.txt"] = found.toStdString();
        CountingHost host;
        UninterruptedJob job;
        const LoadResult r = loadUnitList("/l/N.txt", "/l/", host, job, files);
        verifySound(*r.table);
        QCOMPARE(r.table->ItemCount(), rows);
        QVERIFY(host.messages.isEmpty());
        QVERIFY2(host.maxPercent <= 100, qPrintable(QString::number(host.maxPercent)));
        QCOMPARE(host.caption, QStringLiteral("Vellamund V2 - N.txt"));
    }

    void subFileGoneBeforeItIsRead() {
        MemoryFileSource files;
        files.addFile("/l/N.txt", "A.txt,1\r\nB.txt,1\r\n");
        files.addFile("/l/A.txt", "Tank,1\r\n");
        files.addUnreadable("/l/B.txt"); // there when measured, gone when read
        CountingHost host;
        UninterruptedJob job;
        const LoadResult r = loadUnitList("/l/N.txt", "/l/", host, job, files);
        QCOMPARE(r.table->ItemCount(), 1);
        QCOMPARE(host.messages, QStringList{missing(QStringLiteral("B.txt"))});
    }

    // Beyond 256 MB a file is not read (a file of gigabytes would exhaust memory); the
    // files here are sparse, so they take no room on the disk.
    void filesTooLargeToRead() {
        Folder folder;
        for (const QString& name : {QStringLiteral("Huge.txt"), QStringLiteral("Edge.txt")}) {
            QFile file(folder.dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(name == QLatin1String("Huge.txt") ? (256 << 20) + 1 : 256 << 20));
        }
        folder.write(QStringLiteral("N.txt"), "Edge.txt,1\r\nHuge.txt,1\r\nEdge.txt,1\r\n");
        CountingHost plain;
        QCOMPARE(folder.load(QStringLiteral("Huge.txt"), plain).outcome, Outcome::unchanged);
        const QString tooLarge = QStringLiteral("File Too Large|Huge.txt is larger than 256 MB, so "
                                                "is being ignored.");
        QCOMPARE(plain.messages, QStringList{tooLarge});
        QCOMPARE(plain.lines, 0);
        // At the limit a file is still read; past it the expansion stops, as at a missing one.
        CountingHost nested;
        const LoadResult r = folder.load(QStringLiteral("N.txt"), nested);
        QCOMPARE(r.outcome, Outcome::loaded);
        QCOMPARE(r.table->ItemCount(), 0); // 256 MB of NUL bytes: no comma
        QCOMPARE(nested.messages, QStringList{tooLarge});
        QCOMPARE(nested.last.last(), QStringLiteral("Total\t0"));
    }

    // A file whose length says nothing of its content, as the kernel's own files: it is
    // read to its end all the same.
    void fileLongerThanItsLength() {
#ifdef _WIN32
        QSKIP("needs a file whose stated length is 0 and a symbolic link to it (/proc)");
#endif
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("Mounts.txt"));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mountinfo"), link));
        const DiskFileSource files;
        QCOMPARE(files.length(link.toStdString()), std::uint64_t{0});
        CountingHost host;
        UninterruptedJob job;
        const std::string folder = dir.path().toStdString() + "/";
        const LoadResult r = loadUnitList(link.toStdString(), folder, host, job, files);
        QCOMPARE(r.outcome, Outcome::loaded);
        verifySound(*r.table);
        QVERIFY(r.table->ItemCount() > 0); // its mount options hold commas
        QVERIFY(host.maxPercent <= 100);
    }
};

QTEST_APPLESS_MAIN(TestHostileFiles)
#include "test_hostile_files.moc"
