#include "base/file_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace vlm;
using Kind = FolderEntry::Kind;

namespace {

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// What a read gave, for comparing: its bytes, or a word that no content here is.
std::string bytesOf(const FileRead& read) {
    return read ? *read : std::string("(not read)");
}

} // namespace

class TestFileAccess : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        folder_ = dir_->path().toStdString() + "/";
    }

    void readsWholeRegularFile() {
        const std::string content("a\0b\r\nc", 6); // with a NUL byte
        writeFile(folder_ + "List.txt", content);
        const FileRead read = readFile(folder_ + "List.txt", 6);
        QVERIFY(read.ok());
        QCOMPARE(*read, content);
#ifndef _WIN32
        // Through a link, as the file it names.
        QCOMPARE(::symlink("List.txt", (folder_ + "Link.txt").c_str()), 0);
        QCOMPARE(bytesOf(readFile(folder_ + "Link.txt", 100)), content);
#endif
    }

    void reasons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "none.txt" << int(FileError::missing) << "";
        QTest::newRow("under a file") << "List.txt/x.txt" << int(FileError::missing) << "";
        QTest::newRow("folder") << "Folder.txt" << int(FileError::notRegularFile) << "";
        QTest::newRow("one byte over") << "List.txt" << int(FileError::tooLarge) << "";
#ifndef _WIN32
        QTest::newRow("pipe") << "Pipe.txt" << int(FileError::notRegularFile) << "";
        QTest::newRow("link loop")
            << "Loop.txt" << int(FileError::unreadable) << "Too many levels of symbolic links";
#endif
    }
    void reasons() {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, reason);
        writeFile(folder_ + "List.txt", "12345");
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("Folder.txt")));
#ifndef _WIN32
        QCOMPARE(::mkfifo((folder_ + "Pipe.txt").c_str(), 0600), 0); // never opened: no hang
        QCOMPARE(::symlink("Loop.txt", (folder_ + "Loop.txt").c_str()), 0);
#endif
        const FileRead read = readFile(folder_ + name.toStdString(), 4);
        QVERIFY(!read);
        QCOMPARE(int(read.error().kind), status);
        QCOMPARE(QString::fromStdString(read.error().reason), reason);
    }

    // Every call gives its value or says why in the same words: nothing there, not a
    // regular file, or the system's reason.
    void everyCallSaysWhy() {
        const std::string missing = folder_ + "none/List.txt";
        QVERIFY(readFile(missing, 10).failedAs(FileError::missing));
        QVERIFY(regularFileLength(missing).failedAs(FileError::missing));
        QVERIFY(openForReading(missing).failedAs(FileError::missing));
        QVERIFY(listFolder(folder_ + "none").failedAs(FileError::missing));
        const FileResult<void> written = writeFileAtomically(missing, "x");
        QVERIFY(written.failedAs(FileError::unreadable));
        QCOMPARE(written.error().reason, std::string("No such file or directory"));

        writeFile(folder_ + "List.txt", "12345");
        QCOMPARE(regularFileLength(folder_ + "List.txt").value_or(0), std::uint64_t{5});
        QVERIFY(regularFileLength(folder_).failedAs(FileError::notRegularFile));
        const FileResult<std::FILE*> stream = openForReading(folder_ + "List.txt");
        QVERIFY(stream);
        std::fclose(*stream);
        const FileResult<void> onFolder =
            writeFileAtomically(folder_.substr(0, folder_.size() - 1), "x");
        QVERIFY(onFolder.failedAs(FileError::unreadable));
        QCOMPARE(onFolder.error().reason, std::string("Is a directory"));
    }

    void devicesAreNotRead() {
#ifdef _WIN32
        QVERIFY(readFile("CON", 100).failedAs(FileError::notRegularFile));
        QVERIFY(readFile(folder_ + "con.txt", 100).failedAs(FileError::notRegularFile));
#else
        QVERIFY(readFile("/dev/zero", 100).failedAs(FileError::notRegularFile));
#endif
    }

    void listsRawNamesWithTheirKinds() {
#ifdef _WIN32
        QSKIP("Windows stores names as UTF-16, never as raw bytes, and has no pipes among "
              "files; namesBeyondTheCodePage covers its listing");
#else
        const std::string latin1Name = "caf\xe9.txt"; // not valid UTF-8
        writeFile(folder_ + latin1Name, "x,1\r\n");
        QCOMPARE(::mkdir((folder_ + "sub").c_str(), 0700), 0);
        QCOMPARE(::mkfifo((folder_ + "pipe").c_str(), 0600), 0);
        QCOMPARE(::symlink(latin1Name.c_str(), (folder_ + "to-file").c_str()), 0);
        QCOMPARE(::symlink("sub", (folder_ + "to-folder").c_str()), 0);
        QCOMPARE(::symlink("nowhere", (folder_ + "dangling").c_str()), 0);

        const auto entries = listFolder(folder_);
        QVERIFY(entries);
        std::map<std::string, Kind> kinds;
        for (const FolderEntry& e : *entries) {
            kinds[e.name] = e.kind;
        }
        const std::map<std::string, Kind> expected = {
            {latin1Name, Kind::regularFile}, {"sub", Kind::folder},       {"pipe", Kind::other},
            {"to-file", Kind::regularFile},  {"to-folder", Kind::folder}, {"dangling", Kind::other},
        };
        QVERIFY(kinds == expected);
        QVERIFY(!listFolder(folder_ + "missing/"));
        QVERIFY(!listFolder(folder_ + latin1Name));
#endif
    }

    // Bytes as stored, both ways: a Ctrl-Z does not end the file and no CR is added before
    // an LF (what a text-mode stream on Windows would do).
    void bytesAsStored() {
        const std::string content = "Tank,1\r\n\x1a\r\nScout,5\n\x1a";
        QVERIFY(writeFileAtomically(folder_ + "List.txt", content));
        QFile file(QString::fromStdString(folder_ + "List.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(content.data(), qsizetype(content.size())));
        QCOMPARE(bytesOf(readFile(folder_ + "List.txt", 100)), content);
    }

    // A name outside every 8-bit code page: written, read, listed and seen by others under
    // that very name (not as question marks or mojibake).
    void namesBeyondTheCodePage() {
        const std::string name = "\xd0\xa2\xd0\xb0\xd0\xbd\xd0\xba.txt"; // Танк.txt
        QVERIFY(writeFileAtomically(folder_ + name, "T-72,3\r\n"));
        QVERIFY(QFile::exists(dir_->filePath(QString::fromUtf8(name.c_str()))));
        QVERIFY(pathExists(folder_ + name));
        QCOMPARE(bytesOf(readFile(folder_ + name, 100)), std::string("T-72,3\r\n"));
        QVERIFY(QDir(dir_->path())
                    .mkdir(QString::fromUtf8("\xd0\xbf\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0")));

        const auto entries = listFolder(folder_);
        QVERIFY(entries);
        std::map<std::string, Kind> kinds;
        for (const FolderEntry& e : *entries) {
            kinds[e.name] = e.kind;
        }
        const std::map<std::string, Kind> expected = {
            {name, Kind::regularFile}, {"\xd0\xbf\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0", Kind::folder}};
        QVERIFY(kinds == expected);
    }

    void backslashSeparatesOnWindows() {
#ifndef _WIN32
        QSKIP("a backslash is part of a name outside Windows");
#else
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("sub")));
        std::string folder = folder_;
        std::replace(folder.begin(), folder.end(), '/', '\\');
        QVERIFY(writeFileAtomically(folder + "sub\\List.txt", "A,1\r\n"));
        QCOMPARE(bytesOf(readFile(folder_ + "sub/List.txt", 100)), std::string("A,1\r\n"));
        QCOMPARE(bytesOf(readFile(folder + "sub\\List.txt", 100)), std::string("A,1\r\n"));
        const auto entries = listFolder(folder + "sub\\");
        QVERIFY(entries && entries->size() == 1 && entries->front().name == "List.txt");
#endif
    }

    void laterSaveRemovesStaleTemporaries() {
        const std::string ini = folder_ + "VLM.ini";
        writeFile(ini, "old");
        // Left by saves that were killed midway, and by one that runs now (this test's
        // parent is alive); and one of another file, and one of no pid.
        const std::string dead = folder_ + ".VLM.ini.tmp-2147483647-0-12";
#ifdef _WIN32
        const auto running = QCoreApplication::applicationPid(); // this test itself
#else
        const auto running = ::getppid();
#endif
        const std::string alive = folder_ + ".VLM.ini.tmp-" + std::to_string(running) + "-3-4";
        const std::string other = folder_ + ".Other.ini.tmp-2147483647-0-12";
        const std::string odd = folder_ + ".VLM.ini.tmp-x";
        for (const std::string& path : {dead, alive, other, odd}) {
            writeFile(path, "half");
        }
        QVERIFY(writeFileAtomically(ini, "new"));
        QCOMPARE(bytesOf(readFile(ini, 100)), std::string("new"));
        QVERIFY(readFile(dead, 100).failedAs(FileError::missing));
        for (const std::string& kept : {alive, other, odd}) {
            QVERIFY2(readFile(kept, 100).ok(), kept.c_str());
        }
    }

    void linkedFileIsReplacedAndTheLinkStays() {
#ifdef _WIN32
        QSKIP("making a symbolic link takes rights on Windows that a user seldom has");
#else
        QCOMPARE(::mkdir((folder_ + "real").c_str(), 0700), 0);
        writeFile(folder_ + "real/settings.ini", "old");
        QCOMPARE(::symlink("real/settings.ini", (folder_ + "VLM.ini").c_str()), 0);
        // A link to a link, and a link to a file not there yet.
        QCOMPARE(::symlink("VLM.ini", (folder_ + "Again.ini").c_str()), 0);
        QCOMPARE(::symlink("real/later.ini", (folder_ + "Later.ini").c_str()), 0);

        QVERIFY(writeFileAtomically(folder_ + "Again.ini", "new"));
        QVERIFY(writeFileAtomically(folder_ + "Later.ini", "made"));
        for (const char* link : {"VLM.ini", "Again.ini", "Later.ini"}) {
            struct stat info {};
            QCOMPARE(::lstat((folder_ + link).c_str(), &info), 0);
            QVERIFY2(S_ISLNK(info.st_mode), link);
        }
        QCOMPARE(bytesOf(readFile(folder_ + "real/settings.ini", 100)), std::string("new"));
        QCOMPARE(bytesOf(readFile(folder_ + "real/later.ini", 100)), std::string("made"));
        const auto left = listFolder(folder_ + "real");
        QVERIFY(left);
        QCOMPARE(left->size(), std::size_t{2}); // no temporary beside them
#endif
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::string folder_;
};

QTEST_APPLESS_MAIN(TestFileAccess)
#include "test_file_access.moc"
