// Where the program keeps its settings and starts: a portable folder as always, an
// installed program in the user's configuration folder and its shared data; and a file
// given on the command line.
#include "output/shown_text.h"
#include "window/program_places.h"
#include "window_fixture.h"

#include <QListWidget>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An installed program: bin/ that cannot be written, share/vellamund/ with the samples,
// and a home of its own.
struct Installed {
    QTemporaryDir root;
    QString bin() const { return root.filePath(QStringLiteral("usr/bin")); }
    QString share() const { return root.filePath(QStringLiteral("usr/share/vellamund/")); }
    QString config() const { return root.filePath(QStringLiteral("home/.config/vellamund/")); }

    Installed() {
        QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
        QDir(root.path()).mkpath(QStringLiteral("usr/share/vellamund"));
        QDir(root.path()).mkpath(QStringLiteral("home"));
        QDir(root.path()).mkpath(QStringLiteral("lists/Mine"));
        const QDir data(QStringLiteral(VLM_DATA_DIR));
        for (const QString& name : data.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            QFile::copy(data.filePath(name), share() + name);
        }
        QFile::setPermissions(bin(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        qputenv("HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~Installed() {
        QFile::setPermissions(bin(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
    }
};

} // namespace

class TestStartPlaces : public QObject {
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
    void portableFolderKeepsEverything();
    void installedKeepsSettingsInTheConfigFolder();
    void fileFromTheCommandLine_data();
    void fileFromTheCommandLine();
};

void TestStartPlaces::decision_data() {
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("lastExists");
    QTest::addColumn<bool>("shared"); // ../share/vellamund beside the program folder
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("start");
    const QString config = QStringLiteral("/home/u/.config/vellamund/");
    const QString share = QStringLiteral("/opt/share/vellamund/");
    QTest::newRow("portable: all in its own folder, stored folder or not")
        << true << "/x"
        << "/lists" << true << true << "/opt/vlm/"
        << "/opt/vlm/"
        << "/opt/vlm/";
    QTest::newRow("installed, first run") << false << ""
                                          << "" << false << true << config << share << share;
    QTest::newRow("installed, XDG_CONFIG_HOME set")
        << false << "/cfg"
        << "" << false << true << "/cfg/vellamund/" << share << share;
    QTest::newRow("installed, a relative XDG_CONFIG_HOME is ignored")
        << false << "cfg"
        << "" << false << true << config << share << share;
    QTest::newRow("installed, the folder used last")
        << false << ""
        << "/lists/Mine" << true << true << config << share << "/lists/Mine/";
    QTest::newRow("installed, the folder used last is gone")
        << false << ""
        << "/lists/Gone" << false << true << config << share << share;
    QTest::newRow("a portable folder that cannot be written keeps its help beside it")
        << false << ""
        << "" << false << false << config << "/opt/bin/"
        << "/opt/bin/";
}

void TestStartPlaces::decision() {
    QFETCH(bool, writable);
    QFETCH(QString, xdg);
    QFETCH(QString, last);
    QFETCH(bool, lastExists);
    QFETCH(bool, shared);
    QFETCH(QString, settings);
    QFETCH(QString, help);
    QFETCH(QString, start);
    vlm::PlaceFacts facts;
    facts.programFolder = writable ? QStringLiteral("/opt/vlm") : QStringLiteral("/opt/bin");
    facts.programFolderWritable = writable;
    facts.xdgConfigHome = xdg;
    facts.home = QStringLiteral("/home/u");
    facts.lastFolder = last;
    facts.lastFolderExists = lastExists;
    facts.sharedDataExists = shared;
    const vlm::ProgramPlaces places = vlm::decidePlaces(facts);
    QCOMPARE(places.installed, !writable);
    QCOMPARE(places.settingsFolder, settings);
    QCOMPARE(places.helpFolder, help);
    QCOMPARE(places.startFolder, start);
}

void TestStartPlaces::portableFolderKeepsEverything() {
    WindowFixture f;
    const vlm::ProgramPlaces places = vlm::findProgramPlaces(f.dir.path());
    const QString own = QDir(f.dir.path()).absolutePath() + QLatin1Char('/');
    QVERIFY(!places.installed);
    QCOMPARE(places.settingsFolder, own);
    QCOMPARE(places.startFolder, own);
    vlm::VLM w(places, f.desktop, f.random, [] { return std::uint64_t{1}; });
    w.openFolder(QDir::tempPath());
    w.close();
    // Beside the program, "Position" alone, as always.
    const QByteArray saved = f.readFile(QStringLiteral("VLM.ini"));
    QVERIFY(saved.startsWith("[Position]\r\n"));
    QVERIFY(!saved.contains("[Folders]"));
}

void TestStartPlaces::installedKeepsSettingsInTheConfigFolder() {
#ifdef Q_OS_WIN
    QSKIP("the Windows package is a portable folder: its settings stay beside the program");
#endif
    Installed install;
#ifndef _WIN32
    if (::geteuid() != 0) {
        // The real look at the folder; the super-user may write anywhere, so below the
        // folder is taken as read-only, as it is for everyone else.
        QVERIFY(vlm::findProgramPlaces(install.bin()).installed);
    }
#endif
    const auto installedPlaces = [&install] {
        return vlm::decidePlaces(vlm::gatherPlaceFacts(install.bin(), false));
    };
    FakeDesktop desktop;
    ScriptedRandom random;
    const auto seeds = [] { return std::uint64_t{1}; };
    const QString mine = install.root.filePath(QStringLiteral("lists/Mine"));
    {
        const vlm::ProgramPlaces places = installedPlaces();
        QVERIFY(places.installed);
        QCOMPARE(places.settingsFolder, install.config());
        vlm::VLM w(places, desktop, random, seeds);
        // The first run starts among the samples, and its help is there too.
        QCOMPARE(w.folderPath(), install.share());
        w.readmemenu_Click();
        QCOMPARE(desktop.editorPaths, QStringList{install.share() + QStringLiteral("readme.txt")});
        w.show();
        w.resize(700, 500);
        w.openFolder(mine);
        w.close();
    }
    const QByteArray saved = readAll(install.config() + QStringLiteral("VLM.ini"));
    QVERIFY2(saved.startsWith("[Folders]\r\nLast=" + QFile::encodeName(mine) + "/\r\n"),
             saved.constData());
    QVERIFY(saved.contains("[Position]\r\nWindowState=0\r\n"));
    QVERIFY(!QFile::exists(install.bin() + QStringLiteral("/VLM.ini")));
    {
        // The next start restores the window and opens where the last one was left.
        vlm::VLM w(installedPlaces(), desktop, random, seeds);
        QCOMPARE(w.folderPath(), mine + QLatin1Char('/'));
        QCOMPARE(w.size(), QSize(700, 500));
    }
    QVERIFY(QDir(mine).removeRecursively());
    {
        vlm::VLM w(installedPlaces(), desktop, random, seeds);
        QCOMPARE(w.folderPath(), install.share());
    }
    // XDG_CONFIG_HOME moves the settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(install.root.filePath(QStringLiteral("xdg"))));
    QCOMPARE(installedPlaces().settingsFolder,
             install.root.filePath(QStringLiteral("xdg/vellamund/")));
    qunsetenv("XDG_CONFIG_HOME");
}

namespace {

// A path as a person would write it on this system: '/' becomes '\' on Windows.
QByteArray written(QByteArray path) {
#ifdef Q_OS_WIN
    path.replace('/', '\\');
#endif
    return path;
}

} // namespace

void TestStartPlaces::fileFromTheCommandLine_data() {
    // "<dir>" is the fixture folder as the system writes it; a path without it is given
    // from the fixture folder as the working folder.
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QString>("folder"); // the folder that opens, relative to the fixture
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("message");
    const QByteArray tanks("Other/Tanks.txt");
    const QByteArray spaced("Folder With Spaces/\xd0\x9c\xd0\xbe\xd0\xb9 Lista \xc3\xa9.txt");
    QTest::newRow("a list in another folder")
        << written("<dir>/" + tanks) << "Other/" << QByteArray("Tanks.txt") << 2 << "";
    QTest::newRow("a nested list finds its sub-lists beside it")
        << written("<dir>/Other/Nested.txt") << "Other/" << QByteArray("Nested.txt") << 2 << "";
    QTest::newRow("relative to the working folder")
        << written("Other/Nested.txt") << "Other/" << QByteArray("Nested.txt") << 2 << "";
    QTest::newRow("blanks and letters of any script")
        << written("<dir>/" + spaced) << "Folder With Spaces/" << spaced.mid(19) << 3 << "";
    QTest::newRow("a folder") << written("<dir>/Other") << "Other/" << QByteArray() << 0 << "";
    QTest::newRow("a folder with a separator at its end")
        << written("<dir>/Other/") << "Other/" << QByteArray() << 0 << "";
    QTest::newRow("a file that is not there")
        << written("<dir>/Other/Missing.txt") << "Other/" << QByteArray() << 0
        << "File Not Found|<dir>/Other/Missing.txt does not exist, so is being ignored. Correct "
           "file to use.";
    QTest::newRow("a mixed list: the loader's own message")
        << written("<dir>/Other/Mixed.txt") << "Other/" << QByteArray("Mixed.txt") << 0
        << "File Error|This file appears to have both Nested and un-nested references.\r\n\r\n"
           "Please correct the problem before using.";
#ifdef Q_OS_WIN
    QTest::newRow("both separators")
        << QByteArray("<dir>\\Other/Nested.txt") << "Other/" << QByteArray("Nested.txt") << 2 << "";
    QTest::newRow("drive-relative: the drive's working folder")
        << QByteArray("<drive>Other\\Nested.txt") << "Other/" << QByteArray("Nested.txt") << 2
        << "";
    QTest::newRow("UNC-like, the long form") << QByteArray("\\\\?\\<dir>\\Other\\Nested.txt")
                                             << "Other/" << QByteArray("Nested.txt") << 2 << "";
#else
    QTest::newRow("a name that is not UTF-8") << QByteArray("<dir>/Other/caf\xe9.txt") << "Other/"
                                              << QByteArray("caf\xe9.txt") << 2 << "";
#endif
}

void TestStartPlaces::fileFromTheCommandLine() {
    QFETCH(QByteArray, given);
    QFETCH(QString, folder);
    QFETCH(QByteArray, chosen);
    QFETCH(int, items);
    QFETCH(QString, message);
    WindowFixture f;
    for (const char* sub : {"Other", "Folder With Spaces"}) {
        QDir(f.dir.path()).mkdir(QString::fromLatin1(sub));
    }
    const QByteArray tanks("Tiger,3\r\nPanther,2\r\n");
    // The fixture folder holds no Tanks.txt: a nested list that looked for its sub-lists in
    // the working folder would find none.
    f.writeRawFile("Other/Tanks.txt", tanks);
    f.writeRawFile("Other/Nested.txt", "Tanks.txt,1\r\n");
    f.writeRawFile("Other/Mixed.txt", "Tanks.txt,1\r\nRifles,2\r\n");
    f.writeRawFile("Folder With Spaces/\xd0\x9c\xd0\xbe\xd0\xb9 Lista \xc3\xa9.txt",
                   "A,1\r\nB,2\r\nC,3\r\n");
#ifndef Q_OS_WIN
    f.writeRawFile("Other/caf\xe9.txt", tanks);
#endif
    const QByteArray dir = QDir::toNativeSeparators(f.dir.path()).toUtf8();
    given.replace("<dir>", dir).replace("<drive>", dir.left(2));
    const QString before = QDir::currentPath();
    QDir::setCurrent(f.dir.path());
    vlm::VLM& w = f.open();
    w.show();
    w.chooseFile(given);
    QDir::setCurrent(before);
    QCOMPARE(w.folderPath(), f.path(folder));
    auto* files = f.find<QListWidget>("File1");
    const QListWidgetItem* current = files->currentItem();
    QCOMPARE(current && current->isSelected() ? current->data(Qt::UserRole).toByteArray()
                                              : QByteArray(),
             chosen);
    QCOMPARE(w.table().ItemCount(), items);
    if (message.isEmpty()) {
        QVERIFY(f.desktop.messages.isEmpty());
        QCOMPARE(w.windowTitle(), chosen.isEmpty()
                                      ? QStringLiteral("Vellamund V2")
                                      : QStringLiteral("Vellamund V2 - ") + vlm::shownText(chosen));
    } else {
        QCOMPARE(f.desktop.messages.size(), 1);
        QCOMPARE(f.desktop.messages[0].title + u'|' + f.desktop.messages[0].text,
                 message.replace(QStringLiteral("<dir>/Other/"),
                                 QString::fromUtf8(written(dir + "/Other/"))));
    }
    QVERIFY(!w.busy());
}

QTEST_MAIN(TestStartPlaces)
#include "test_start_places.moc"
