#include "base/file_access.h"
#include "settings/ini_file.h"
#include "settings/vlm_bas.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace vlm;

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The folder holds exactly these names: nothing half-written left behind.
void verifyFolderHolds(const QTemporaryDir& dir, QStringList names) {
    QStringList found =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    found.sort();
    names.sort();
    QCOMPARE(found, names);
}

QByteArray junk(qsizetype size) {
    std::mt19937 generator(7);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(generator() & 0xff);
    }
    return bytes;
}

const char* const kFirstSaveKeys[][2] = {
    {"WindowState", "0"}, {"Left", "0"},   {"Top", "0"},     {"Width", "9600"},
    {"Height", "6345"},   {"Div", "3312"}, {"SortOpt", "0"}, {"GroupOpt", "0"},
};

} // namespace

class TestVlmBas : public QObject {
    Q_OBJECT

private slots:
    void init();

    void formatGeneralNumber_data();
    void formatGeneralNumber();

    void atomicWriteCreatesAndReplaces();
    void atomicWriteKeepsPermissionBits();
    void atomicWriteFailures_data();
    void atomicWriteFailures();
    void atomicWriteInReadOnlyFolder();
    void atomicWriteFailingMidwayLeavesOldFile();
    void readWholeFileOnlyReadsRegularFiles();

    void freshFolderReadsDefaultsAndFirstSaveWritesEightKeys();
    void readsThirtyTwoBitValuesFromTheFile();
    void settingsFileIsAFolder();
    void junkFileReadsDefaultsAndKeepsItsBytes();
    void tooLargeFileIsLeftAlone();
    void writeToMissingFolderFails();
    void twoSavesAtOnceNeverMix();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString ini_;
    std::string folder_;
};

void TestVlmBas::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    folder_ = dir_->path().toStdString() + "/";
    ini_ = dir_->filePath(QStringLiteral("VLM.ini"));
}

void TestVlmBas::formatGeneralNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("width") << 9600.0 << "9600";
    QTest::newRow("separator") << 3312.0 << "3312";
    QTest::newRow("negative") << -15.0 << "-15";
    QTest::newRow("fraction") << 1234.5 << "1234.5";
    QTest::newRow("negative fraction") << -0.25 << "-0.25";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("wide screen") << 57600.0 << "57600";
    QTest::newRow("large integral, no exponent") << 100000000.0 << "100000000";
    // Single precision: what the window holds, not the double it was computed in.
    QTest::newRow("one tenth") << 0.1 << "0.1";
    QTest::newRow("rounded to single") << 16777217.0 << "16777216";
}

void TestVlmBas::formatGeneralNumber() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(vlm::formatGeneralNumber(value)), expected);
}

void TestVlmBas::atomicWriteCreatesAndReplaces() {
    const std::string path = ini_.toStdString();
    const QByteArray first("one\0two\r\n", 9); // with a NUL byte
    QVERIFY(writeFileAtomically(path, view(first)));
    QCOMPARE(readBytes(ini_), first);
    QVERIFY(writeFileAtomically(path, "second"));
    QCOMPARE(readBytes(ini_), QByteArray("second"));
    QVERIFY(writeFileAtomically(path, ""));
    QCOMPARE(readBytes(ini_), QByteArray());
    verifyFolderHolds(*dir_, {QStringLiteral("VLM.ini")});
}

void TestVlmBas::atomicWriteKeepsPermissionBits() {
#ifdef _WIN32
    QSKIP("Windows files have no permission bits (ReplaceFileW keeps their access rights)");
#else
    writeBytes(ini_, "old");
    QCOMPARE(::chmod(ini_.toLocal8Bit().constData(), 0604), 0);
    QVERIFY(writeFileAtomically(ini_.toStdString(), "new"));
    struct stat info {};
    QCOMPARE(::stat(ini_.toLocal8Bit().constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0604u);
    QCOMPARE(readBytes(ini_), QByteArray("new"));
#endif
}

void TestVlmBas::atomicWriteFailures_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << "missing/VLM.ini"
                                    << "No such file or directory";
    QTest::newRow("target is a folder") << "sub"
                                        << "Is a directory";
#ifdef _WIN32
    // Windows reports a path through a file as a path that is not there.
    QTest::newRow("folder is a file") << "VLM.ini/x"
                                      << "No such file or directory";
#else
    QTest::newRow("folder is a file") << "VLM.ini/x"
                                      << "Not a directory";
#endif
}

void TestVlmBas::atomicWriteFailures() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    writeBytes(ini_, "keep me");
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("sub")));
    const FileResult<void> written =
        writeFileAtomically(dir_->filePath(target).toStdString(), "new");
    QVERIFY(!written);
    QCOMPARE(QString::fromStdString(written.error().reason), reason);
    QCOMPARE(readBytes(ini_), QByteArray("keep me"));
    verifyFolderHolds(*dir_, {QStringLiteral("VLM.ini"), QStringLiteral("sub")});
    QVERIFY(QDir(dir_->filePath(QStringLiteral("sub"))).isEmpty());
}

void TestVlmBas::atomicWriteInReadOnlyFolder() {
#ifdef _WIN32
    QSKIP("chmod cannot make a folder read-only on Windows");
#else
    writeBytes(ini_, "keep me");
    const QByteArray folder = QFile::encodeName(dir_->path());
    QCOMPARE(::chmod(folder.constData(), 0555), 0);
    const bool bypassed = ::access(folder.constData(), W_OK) == 0; // root writes anyway
    const FileResult<void> written = writeFileAtomically(ini_.toStdString(), "new");
    const bool vlmWritten = VlmBas(folder_).WriteSetting("Position", "Top", "1");
    QCOMPARE(::chmod(folder.constData(), 0755), 0);
    if (bypassed) {
        QSKIP("permission bits do not stop this user from writing");
    }
    QVERIFY(!written);
    QVERIFY(!vlmWritten);
    QCOMPARE(QString::fromStdString(written.error().reason), QStringLiteral("Permission denied"));
    QCOMPARE(readBytes(ini_), QByteArray("keep me"));
    verifyFolderHolds(*dir_, {QStringLiteral("VLM.ini")});
#endif
}

// A write that fails after the temporary file exists: the file-size limit stops it even
// for a user whom permission bits do not stop.
void TestVlmBas::atomicWriteFailingMidwayLeavesOldFile() {
#ifdef _WIN32
    QSKIP("Windows has no file-size limit to make a write fail midway");
#else
    writeBytes(ini_, "keep me");
    struct rlimit old {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult<void> written =
        writeFileAtomically(ini_.toStdString(), std::string(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    QVERIFY(!written);
    QCOMPARE(QString::fromStdString(written.error().reason), QStringLiteral("File too large"));
    QCOMPARE(readBytes(ini_), QByteArray("keep me"));
    verifyFolderHolds(*dir_, {QStringLiteral("VLM.ini")});
#endif
}

void TestVlmBas::readWholeFileOnlyReadsRegularFiles() {
    const std::string base = folder_;
    QVERIFY(!readFile(base + "missing", 100).ok());
    QVERIFY(!readFile(base, 100).ok());
#ifndef _WIN32
    QCOMPARE(::mkfifo((base + "pipe").c_str(), 0600), 0);
    QVERIFY(!readFile(base + "pipe", 100).ok()); // returns at once, nobody writes to it
#endif

    const QByteArray content("a\0b\r\nc", 6); // with a NUL byte
    writeBytes(ini_, content);
    QCOMPARE(readFile(ini_.toStdString(), 6).value_or("(not read)"), std::string(view(content)));
    QVERIFY(!readFile(ini_.toStdString(), 5).ok());
}

void TestVlmBas::freshFolderReadsDefaultsAndFirstSaveWritesEightKeys() {
    const VlmBas settings(folder_);
    QCOMPARE(QString::fromStdString(settings.settingsPath()), ini_);
    QCOMPARE(settings.ReadSetting("Position", "Width", 9600), 9600);
    QVERIFY(!QFile::exists(ini_)); // reading never creates the file

    for (const auto& [key, value] : kFirstSaveKeys) {
        QVERIFY(settings.WriteSetting("Position", key, value));
    }
    const QByteArray expected("[Position]\r\nWindowState=0\r\nLeft=0\r\nTop=0\r\nWidth=9600\r\n"
                              "Height=6345\r\nDiv=3312\r\nSortOpt=0\r\nGroupOpt=0\r\n");
    QCOMPARE(readBytes(ini_), expected);
    for (const auto& [key, value] : kFirstSaveKeys) {
        QVERIFY(settings.WriteSetting("Position", key, value));
    }
    QCOMPARE(readBytes(ini_), expected);
    QCOMPARE(settings.ReadSetting("Position", "Height", -1), 6345);
    verifyFolderHolds(*dir_, {QStringLiteral("VLM.ini")});
}

void TestVlmBas::readsThirtyTwoBitValuesFromTheFile() {
    writeBytes(ini_, "[Position]\nLeft=-28800\nWidth=40000\nHeight=1e9\nTop=5000000000\n");
    const VlmBas settings(folder_);
    QCOMPARE(settings.ReadSetting("Position", "Left", 0), -28800);
    QCOMPARE(settings.ReadSetting("Position", "Width", 9600), 40000);
    QCOMPARE(settings.ReadSetting("Position", "Height", 6345), 1);
    QCOMPARE(settings.ReadSetting("Position", "Top", 7), 0);
    QCOMPARE(settings.ReadSetting("Position", "Div", 3312), 3312);
}

void TestVlmBas::settingsFileIsAFolder() {
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("VLM.ini")));
    const VlmBas settings(folder_);
    QCOMPARE(settings.ReadSetting("Position", "Width", 9600), 9600);
    QVERIFY(!settings.WriteSetting("Position", "Width", "9600"));
    QVERIFY(QFileInfo(ini_).isDir());
    QVERIFY(QDir(ini_).isEmpty());
    verifyFolderHolds(*dir_, {QStringLiteral("VLM.ini")});
}

void TestVlmBas::junkFileReadsDefaultsAndKeepsItsBytes() {
    const QByteArray content = junk(10 * 1000 * 1000);
    writeBytes(ini_, content);
    const VlmBas settings(folder_);
    QCOMPARE(settings.ReadSetting("Position", "Width", 9600), 9600);
    QVERIFY(settings.WriteSetting("Position", "Width", "9600"));
    const QByteArray after = readBytes(ini_);
    QVERIFY(after.startsWith(content));
    QCOMPARE(settings.ReadSetting("Position", "Width", 0), 9600);
}

void TestVlmBas::tooLargeFileIsLeftAlone() {
    writeBytes(ini_, "[Position]\r\nWidth=1\r\n");
    QVERIFY(QFile::resize(ini_, static_cast<qint64>(VlmBas::kFileLimit) + 1)); // sparse
    const VlmBas settings(folder_);
    QCOMPARE(settings.ReadSetting("Position", "Width", 9600), 9600);
    QVERIFY(!settings.WriteSetting("Position", "Width", "2"));
    QCOMPARE(QFileInfo(ini_).size(), static_cast<qint64>(VlmBas::kFileLimit) + 1);
    QVERIFY(readBytes(ini_).startsWith("[Position]\r\nWidth=1\r\n"));
    verifyFolderHolds(*dir_, {QStringLiteral("VLM.ini")});
}

void TestVlmBas::writeToMissingFolderFails() {
    const VlmBas settings(folder_ + "gone/");
    QCOMPARE(settings.ReadSetting("Position", "Width", 9600), 9600);
    QVERIFY(!settings.WriteSetting("Position", "Width", "9600"));
    verifyFolderHolds(*dir_, {});
}

void TestVlmBas::twoSavesAtOnceNeverMix() {
    // Two programs closing at the same moment, over and over: whenever the file is read
    // it holds all the values of the one or all those of the other.
    const VlmBas settings(folder_);
    const char* const keys[] = {"WindowState", "Left", "Top", "Width", "Height", "Div"};
    std::atomic<int> running{2};
    const auto save = [&](const std::string& value) {
        std::vector<Setting> entries;
        for (const char* key : keys) {
            entries.push_back({"Position", key, value});
        }
        for (int round = 0; round < 300; ++round) {
            settings.WriteSettings(entries);
        }
        --running;
    };
    std::thread first(save, "15");
    std::thread second(save, "30");
    QSet<QString> mixtures;
    int reads = 0;
    while (running > 0) {
        const QByteArray bytes = readBytes(ini_);
        QSet<std::int32_t> values;
        for (const char* key : keys) {
            values << iniReadInt(view(bytes), "Position", key, -1);
        }
        if (!bytes.isEmpty() && values.size() > 1) {
            mixtures << QString::fromLatin1(bytes);
        }
        ++reads;
    }
    first.join();
    second.join();
    QVERIFY2(mixtures.isEmpty(), qPrintable(QStringList(mixtures.values()).join(u'|')));
    QVERIFY(reads > 0);
}

QTEST_APPLESS_MAIN(TestVlmBas)
#include "test_vlm_bas.moc"
