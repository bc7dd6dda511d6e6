// Where the program keeps its settings and starts: a portable folder as always, an
// installed program in the user's configuration folder and its shared data; and a file
// given on the command line.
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

void TestStartPlaces::fileFromTheCommandLine_data() {
    QTest::addColumn<QByteArray>("given"); // relative to the fixture folder
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    QTest::newRow("a list in another folder")
        << QByteArray("Other/Tanks.txt") << "Vellamund V2 - Tanks.txt"
        << "";
    QTest::newRow("a name that is not UTF-8")
        << QByteArray("Other/caf\xe9.txt") << "Vellamund V2 - caf\u00e9.txt"
        << "";
    QTest::newRow("a file that is not there")
        << QByteArray("Other/Missing.txt") << "Vellamund V2"
        << "File Not Found|Other/Missing.txt does not exist, so is being ignored. Correct file "
           "to use.";
    QTest::newRow("a mixed list: the loader's own message")
        << QByteArray("Other/Mixed.txt") << "Vellamund V2 - Mixed.txt"
        << "File Error|This file appears to have both Nested and un-nested references.\r\n\r\n"
           "Please correct the problem before using.";
}

void TestStartPlaces::fileFromTheCommandLine() {
    QFETCH(QByteArray, given);
    QFETCH(QString, caption);
    QFETCH(QString, message);
#ifdef Q_OS_WIN
    if (given.contains('\xe9')) {
        QSKIP("Windows stores names as UTF-16: no name there is other than UTF-8");
    }
#endif
    WindowFixture f;
    QDir(f.dir.path()).mkdir(QStringLiteral("Other"));
    for (const auto& [name, content] :
         {std::pair{QByteArray("Tanks.txt"), QByteArray("Tiger,3\r\nPanther,2\r\n")},
          std::pair{QByteArray("caf\xe9.txt"), QByteArray("Tiger,3\r\nPanther,2\r\n")},
          std::pair{QByteArray("Mixed.txt"), QByteArray("Tanks.txt,1\r\nRifles,2\r\n")}}) {
        f.writeRawFile("Other/" + name, content);
    }
    vlm::VLM& w = f.open();
    w.show();
    w.chooseFile(QFile::encodeName(f.dir.path()) + '/' + given);
    QCOMPARE(w.windowTitle(), caption);
    if (message.isEmpty()) {
        QVERIFY(f.desktop.messages.isEmpty());
        // In its folder, chosen there as a click would, and loaded.
        QCOMPARE(w.folderPath(), f.path(QStringLiteral("Other/")));
        auto* files = f.find<QListWidget>("File1");
        QVERIFY(files->currentItem() && files->currentItem()->isSelected());
        QCOMPARE(files->currentItem()->data(Qt::UserRole).toByteArray(), given.mid(6));
        QCOMPARE(w.table().ItemCount(), 2);
    } else {
        QCOMPARE(f.desktop.messages.size(), 1);
        const QString expected = message.replace(
            QStringLiteral("Other/"), QDir::toNativeSeparators(f.path(QStringLiteral("Other/"))));
        QCOMPARE(f.desktop.messages[0].title + u'|' + f.desktop.messages[0].text, expected);
    }
    QVERIFY(!w.busy());
}

QTEST_MAIN(TestStartPlaces)
#include "test_start_places.moc"
