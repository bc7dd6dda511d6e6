#include "base/file_access.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace vlm;
using Status = FileRead::Status;
using Kind = FolderEntry::Kind;

namespace {

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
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
        QCOMPARE(read.bytes, content);
        QVERIFY(read.reason.empty());
        // Through a link, as the file it names.
        QCOMPARE(::symlink("List.txt", (folder_ + "Link.txt").c_str()), 0);
        QCOMPARE(readFile(folder_ + "Link.txt", 100).bytes, content);
    }

    void reasons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "none.txt" << int(Status::missing) << "";
        QTest::newRow("under a file") << "List.txt/x.txt" << int(Status::missing) << "";
        QTest::newRow("folder") << "Folder.txt" << int(Status::notRegularFile) << "";
        QTest::newRow("pipe") << "Pipe.txt" << int(Status::notRegularFile) << "";
        QTest::newRow("one byte over") << "List.txt" << int(Status::tooLarge) << "";
        QTest::newRow("link loop")
            << "Loop.txt" << int(Status::unreadable) << "Too many levels of symbolic links";
    }
    void reasons() {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, reason);
        writeFile(folder_ + "List.txt", "12345");
        QCOMPARE(::mkdir((folder_ + "Folder.txt").c_str(), 0700), 0);
        QCOMPARE(::mkfifo((folder_ + "Pipe.txt").c_str(), 0600), 0); // never opened: no hang
        QCOMPARE(::symlink("Loop.txt", (folder_ + "Loop.txt").c_str()), 0);
        const FileRead read = readFile(folder_ + name.toStdString(), 4);
        QCOMPARE(int(read.status), status);
        QCOMPARE(QString::fromStdString(read.reason), reason);
        QVERIFY(read.bytes.empty());
    }

    void devicesAreNotRead() {
        QCOMPARE(readFile("/dev/zero", 100).status, Status::notRegularFile);
    }

    void listsRawNamesWithTheirKinds() {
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
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::string folder_;
};

QTEST_APPLESS_MAIN(TestFileAccess)
#include "test_file_access.moc"
