// Where the program keeps its settings and starts, decided by how it was laid down: a
// portable folder as always, an installed program in the user's settings folder and its
// shared data, whoever runs it; and a file given on the command line.
#include "output/shown_text.h"
#include "platform/user_folders.h"
#include "window/program_places.h"
#include "window_fixture.h"

#include <QListWidget>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An installed program as each system lays it down, in folders its user may write (as
// root may, or an install under ~/.local): bin/ beside share/vellamund/ with the samples,
// or on Windows the installer's marker file and the samples beside the program; and a home
// of its own.
struct Installed {
    QTemporaryDir root;
#ifdef Q_OS_WIN
    QString bin() const {
        return root.filePath(QStringLiteral("Programs/Vellamund"));
    }
    QString samples() const {
        return bin() + QLatin1Char('/');
    }
    QString settings() const {
        return root.filePath(QStringLiteral("Roaming/Vellamund/"));
    }
#else
    QString bin() const {
        return root.filePath(QStringLiteral("usr/bin"));
    }
    QString samples() const {
        return root.filePath(QStringLiteral("usr/share/vellamund/"));
    }
    QString settings() const {
        return root.filePath(QStringLiteral("home/.config/vellamund/"));
    }
#endif

    Installed() {
        for (const QString& folder : {bin(), samples(), root.filePath(QStringLiteral("home")),
                                      root.filePath(QStringLiteral("lists/Mine"))}) {
            QDir().mkpath(folder);
        }
        const QDir data(QStringLiteral(VLM_DATA_DIR));
        for (const QString& name : data.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            QFile::copy(data.filePath(name), samples() + name);
        }
#ifdef Q_OS_WIN
        QFile(QDir(bin()).filePath(QString::fromLatin1(vlm::kInstalledMarker)))
            .open(QIODevice::WriteOnly);
        qputenv("APPDATA",
                QDir::toNativeSeparators(root.filePath(QStringLiteral("Roaming"))).toUtf8());
#else
        qputenv("HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
        qunsetenv("XDG_CONFIG_HOME");
#endif
    }
};

} // namespace

class TestStartPlaces : public QObject {
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
    void userSettingsFolder_data();
    void userSettingsFolder();
    void portableFolderKeepsEverything();
    void installedKeepsSettingsInTheUserFolder();
    void fileFromTheCommandLine_data();
    void fileFromTheCommandLine();
};

void TestStartPlaces::decision_data() {
    QTest::addColumn<bool>("share");  // ../share/vellamund/ beside the program's folder
    QTest::addColumn<bool>("marker"); // the Windows installer's marker beside the program
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("last"); // the folder used last, when it is still there
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("start");
    const QString own = QStringLiteral("/opt/vlm/bin/");
    const QString user = QStringLiteral("/home/u/.config/vellamund/");
    const QString share = QStringLiteral("/opt/vlm/share/vellamund/");
    QTest::newRow("portable: readme.txt and all beside the program")
        << false << false << true << "/lists" << own << own << own;
    QTest::newRow("a package, run by its user")
        << true << false << false << "" << user << share << share;
    QTest::newRow("a package, run by root, who may write /usr/bin")
        << true << false << true << "" << user << share << share;
    QTest::newRow("installed under ~/.local, which its user may write")
        << true << false << true << "" << user << share << share;
    QTest::newRow("installed: the folder used last")
        << true << false << false << "/lists/Mine" << user << share << "/lists/Mine/";
    QTest::newRow("the Windows installer: help and samples beside the program")
        << false << true << true << "" << user << own << own;
    QTest::newRow("the Windows installer: the folder used last")
        << false << true << false << "/lists/Mine" << user << own << "/lists/Mine/";
    QTest::newRow("a portable folder that cannot be written: settings with the user")
        << false << false << false << "" << user << own << own;
}

void TestStartPlaces::decision() {
    QFETCH(bool, share);
    QFETCH(bool, marker);
    QFETCH(bool, writable);
    QFETCH(QString, last);
    QFETCH(QString, settings);
    QFETCH(QString, help);
    QFETCH(QString, start);
    vlm::PlaceFacts facts;
    facts.programFolder = QStringLiteral("/opt/vlm/bin");
    facts.sharedDataExists = share;
    facts.installedMarker = marker;
    facts.programFolderWritable = writable;
    facts.userSettingsFolder = QStringLiteral("/home/u/.config/vellamund");
    facts.lastFolder = last;
    facts.lastFolderExists = !last.isEmpty();
    const vlm::ProgramPlaces places = vlm::decidePlaces(facts);
    QCOMPARE(places.installed, settings != places.programFolder);
    QCOMPARE(places.settingsFolder, settings);
    QCOMPARE(places.helpFolder, help);
    QCOMPARE(places.startFolder, start);
    // A folder used last that is gone is passed over.
    facts.lastFolderExists = false;
    QCOMPARE(vlm::decidePlaces(facts).startFolder, help);
}

void TestStartPlaces::userSettingsFolder_data() {
    QTest::addColumn<QString>("variable"); // XDG_CONFIG_HOME, or APPDATA on Windows
    QTest::addColumn<QString>("folder");   // "~" for the home folder
#ifdef Q_OS_WIN
    QTest::newRow("APPDATA") << "C:\\Users\\u\\AppData\\Roaming"
                             << "C:/Users/u/AppData/Roaming/Vellamund/";
    QTest::newRow("no APPDATA") << ""
                                << "~/AppData/Roaming/Vellamund/";
#else
    QTest::newRow("XDG_CONFIG_HOME not set") << ""
                                             << "~/.config/vellamund/";
    QTest::newRow("XDG_CONFIG_HOME set") << "/cfg"
                                         << "/cfg/vellamund/";
    QTest::newRow("a relative XDG_CONFIG_HOME is ignored") << "cfg"
                                                           << "~/.config/vellamund/";
#endif
}

void TestStartPlaces::userSettingsFolder() {
    QFETCH(QString, variable);
    QFETCH(QString, folder);
#ifdef Q_OS_WIN
    const char* name = "APPDATA";
#else
    const char* name = "XDG_CONFIG_HOME";
#endif
    const QByteArray before = qgetenv(name);
    qputenv(name, variable.toUtf8());
    const QString found = vlm::userSettingsFolder();
    qputenv(name, before);
    QCOMPARE(found, folder.replace(QStringLiteral("~"), QDir::homePath()));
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

void TestStartPlaces::installedKeepsSettingsInTheUserFolder() {
    Installed install;
    FakeDesktop desktop;
    ScriptedRandom random;
    const auto seeds = [] { return std::uint64_t{1}; };
    const QString mine = install.root.filePath(QStringLiteral("lists/Mine"));
    {
        // Installed by its layout, though its folder can be written.
        const vlm::ProgramPlaces places = vlm::findProgramPlaces(install.bin());
        QVERIFY(places.installed);
        QCOMPARE(places.settingsFolder, install.settings());
        QCOMPARE(places.helpFolder, install.samples());
        vlm::VLM w(places, desktop, random, seeds);
        // The first run starts among the samples.
        QCOMPARE(w.folderPath(), install.samples());
        w.show();
        w.resize(700, 500);
        w.openFolder(mine);
        w.close();
    }
    const QByteArray saved = readAll(install.settings() + QStringLiteral("VLM.ini"));
    QVERIFY2(saved.startsWith("[Folders]\r\nLast=" + QFile::encodeName(mine) + "/\r\n"),
             saved.constData());
    QVERIFY(saved.contains("[Position]\r\nWindowState=0\r\n"));
    QVERIFY(!QFile::exists(install.bin() + QStringLiteral("/VLM.ini")));
    {
        // The next start restores the window and opens where the last one was left.
        vlm::VLM w(vlm::findProgramPlaces(install.bin()), desktop, random, seeds);
        QCOMPARE(w.folderPath(), mine + QLatin1Char('/'));
        QCOMPARE(w.size(), QSize(700, 500));
    }
    QVERIFY(QDir(mine).removeRecursively());
    {
        vlm::VLM w(vlm::findProgramPlaces(install.bin()), desktop, random, seeds);
        QCOMPARE(w.folderPath(), install.samples());
    }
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
