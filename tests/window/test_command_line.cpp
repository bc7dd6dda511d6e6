// The window program's command line: its options, read before any window exists, and
// what the window does with the names it is given.
#include "window/program_options.h"
#include "window_fixture.h"

#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>

Q_DECLARE_METATYPE(vlm::ProgramOptions::Kind)

namespace {

using Kind = vlm::ProgramOptions::Kind;

std::vector<std::string> words(const QStringList& list) {
    std::vector<std::string> result;
    for (const QString& word : list) {
        result.push_back(word.toStdString());
    }
    return result;
}

// The environment of this run without a display: the program must not need one.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void theProgramItself_data();
    void theProgramItself();
    void inTheUsersLanguage();
    void namesGiven_data();
    void namesGiven();
    void theHelpFileIsShownNeverHandedOn();
};

void TestCommandLine::options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text"); // the error, or how the printed text begins
    QTest::addColumn<QStringList>("given");
    QTest::newRow("nothing") << QStringList{} << Kind::open << "" << QStringList{};
    QTest::newRow("a list") << QStringList{"Armor.txt"} << Kind::open << ""
                            << QStringList{"Armor.txt"};
    QTest::newRow("help") << QStringList{"--help"} << Kind::print << "Usage: vellamund "
                          << QStringList{};
    QTest::newRow("-h, after a name")
        << QStringList{"Armor.txt", "-h"} << Kind::print << "Usage: vellamund " << QStringList{};
    QTest::newRow("version") << QStringList{"--version"} << Kind::print
                             << "vellamund " VLM_VERSION_TEXT "\n"
                             << QStringList{};
    QTest::newRow("an unknown option") << QStringList{"--verbose", "Armor.txt"} << Kind::usageError
                                       << "unknown option '--verbose'" << QStringList{};
    QTest::newRow("an unknown option with a value") << QStringList{"--size=3"} << Kind::usageError
                                                    << "unknown option '--size'" << QStringList{};
    QTest::newRow("Qt's options are not taken")
        << QStringList{"-platform", "xcb"} << Kind::usageError << "unknown option '-platform'"
        << QStringList{};
    QTest::newRow("a value for an option that takes none")
        << QStringList{"--version=2"} << Kind::usageError << "option --version takes no value"
        << QStringList{};
    QTest::newRow("-- before a name that begins with -")
        << QStringList{"--", "-x.txt", "--help"} << Kind::open << ""
        << QStringList{"-x.txt", "--help"};
    QTest::newRow("a lone - is a name") << QStringList{"-"} << Kind::open << "" << QStringList{"-"};
    QTest::newRow("two names: both kept, for the window to say so")
        << QStringList{"a.txt", "b.txt"} << Kind::open << "" << QStringList{"a.txt", "b.txt"};
}

void TestCommandLine::options() {
    QFETCH(QStringList, arguments);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, given);
    const vlm::ProgramOptions read = vlm::readProgramOptions(words(arguments));
    QCOMPARE(read.kind, kind);
    if (kind == Kind::print) {
        QVERIFY2(QString::fromStdString(read.text).startsWith(text), read.text.c_str());
    } else {
        QCOMPARE(QString::fromStdString(read.text), text);
    }
    QCOMPARE(read.given, words(given));
}

// Help, version and usage errors come from the program itself and open no window: without
// a display to open one on, the run still ends at once.
void TestCommandLine::theProgramItself_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QByteArray("vellamund " VLM_VERSION_TEXT "\n") << QByteArray();
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QByteArray(vlm::programHelpText().data(),
                                          qsizetype(vlm::programHelpText().size()))
                            << QByteArray();
    QTest::newRow("an unknown option")
        << QStringList{"--nope"} << 2 << QByteArray()
        << QByteArray("vellamund: unknown option '--nope'\n"
                      "Try 'vellamund --help' for more information.\n");
}

void TestCommandLine::theProgramItself() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QProcess program;
    QProcessEnvironment environment = withoutDisplay();
    // In English, whatever the language of this run.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VLM_WINDOW_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(program.readAllStandardOutput(), out);
    QCOMPARE(program.readAllStandardError(), err);
}

void TestCommandLine::inTheUsersLanguage() {
#ifdef Q_OS_WIN
    QSKIP("the language of a Windows user is not the environment's");
#else
    QProcessEnvironment environment = withoutDisplay();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VLM_WINDOW_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.readAllStandardOutput().startsWith("Aufruf: vellamund [DATEI.txt | ORDNER]\n"));
    program.start(QStringLiteral(VLM_WINDOW_PROGRAM), {QStringLiteral("--n\u00f6")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("vellamund: unbekannte Option '--n\u00f6'\n"
                            "Mehr dazu mit 'vellamund --help'.\n"));
#endif
}

void TestCommandLine::namesGiven_data() {
    QTest::addColumn<QStringList>("given"); // from the fixture folder as the working folder
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("messages"); // title, then text
    QTest::newRow("a name that begins with -")
        << QStringList{"-dashed.txt"} << "Vellamund V2 - -dashed.txt" << QStringList{};
    QTest::newRow("a file that is not a unit list: its folder, and why")
        << QStringList{"Notes/notes.md"} << "Vellamund V2"
        << QStringList{"Not a Unit List",
                       "Notes/notes.md is not a unit list (a .txt file), so it is not "
                       "opened."};
    QTest::newRow("a second name: the first is opened, and the rest are said")
        << QStringList{"Armor.txt", "Infantry.txt", "-dashed.txt"} << "Vellamund V2 - Armor.txt"
        << QStringList{"One File at a Time",
                       "Vellamund opens one file at a time: Armor.txt.\r\n\r\n"
                       "Not opened: Infantry.txt, -dashed.txt."};
}

void TestCommandLine::namesGiven() {
    QFETCH(QStringList, given);
    QFETCH(QString, caption);
    QFETCH(QStringList, messages);
    WindowFixture f;
    f.writeFile(QStringLiteral("-dashed.txt"), "Edge,1\r\n");
    QDir(f.dir.path()).mkdir(QStringLiteral("Notes"));
    f.writeFile(QStringLiteral("Notes/notes.md"), "Tiger,1\r\n");
    vlm::VLM& w = f.open();
    w.show();
    QByteArrayList paths;
    for (const QString& name : given) {
        paths << QFile::encodeName(QDir::toNativeSeparators(name));
    }
    const QString before = QDir::currentPath();
    QDir::setCurrent(f.dir.path());
    w.openGiven(paths);
    QDir::setCurrent(before);
    QCOMPARE(w.windowTitle(), caption);
    QStringList shown;
    for (const FakeDesktop::Shown& message : f.desktop.messages) {
        shown << message.title << message.text;
    }
    for (QString& text : messages) {
        text = QDir::toNativeSeparators(text);
    }
    QCOMPARE(shown, messages);
    if (given.first().startsWith(QLatin1String("Notes"))) {
        QCOMPARE(w.folderPath(), f.path(QStringLiteral("Notes/")));
        QCOMPARE(w.table().ItemCount(), 0);
    }
}

// The desktop may have started this program for the help file: it is shown here, on
// every system, and given to no other program.
void TestCommandLine::theHelpFileIsShownNeverHandedOn() {
    WindowFixture f;
    QDir(f.dir.path()).mkdir(QStringLiteral("Docs"));
    f.writeFile(QStringLiteral("Docs/README.TXT"), "Help,1\r\n");
    vlm::VLM& w = f.open();
    w.show();
    const QByteArray path = QFile::encodeName(f.path(QStringLiteral("Docs/README.TXT")));
    w.openGiven({path});
    const QList<vlm::HelpWindow*> shown = w.findChildren<vlm::HelpWindow*>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->path(), path);
    QVERIFY(f.desktop.editorPaths.isEmpty());
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(w.folderPath(), f.path(QStringLiteral("Docs/")));
    QCOMPARE(w.table().ItemCount(), 0);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2"));
}

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
