// Which text editor opens a file, and how it is started: never this program, never
// through an opener that may hand the file back to it, a terminal editor in a terminal
// window, and on Windows Notepad when the file type's program is missing or fails.
#include "platform/desktop_entries.h"
#include "platform/editor_choice.h"
#include "platform/program_start.h"
#include "platform/qt_desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

Q_DECLARE_METATYPE(vlm::EditorFacts::System)

namespace {

using Strings = std::vector<std::string>;
using System = vlm::EditorFacts::System;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

vlm::DesktopEntry entry(const char* id, const char* exec, bool terminal = false) {
    vlm::DesktopEntry made;
    made.id = id;
    made.exec = exec;
    made.terminal = terminal;
    return made;
}

// A machine whose programs are the keys, found at the values.
std::function<std::string(std::string_view)> programs(std::map<std::string, std::string> found) {
    return [found](std::string_view name) {
        const auto at = found.find(std::string(name));
        return at == found.end() ? std::string() : at->second;
    };
}

QString shown(const std::vector<vlm::EditorLaunch>& launches) {
    QStringList lines;
    for (const vlm::EditorLaunch& launch : launches) {
        if (launch.kind == vlm::EditorLaunch::Kind::fileTypeHandler) {
            lines << QStringLiteral("<file type's program>");
            continue;
        }
        QStringList words;
        for (const std::string& word : launch.arguments) {
            words << QString::fromStdString(word);
        }
        lines << words.join(u' ');
    }
    return lines.join(QStringLiteral(" | "));
}

} // namespace

class TestEditorChoice : public QObject {
    Q_OBJECT

private slots:
    void execLine_data();
    void execLine();
    void desktopEntryFile();
    void applicationsForAType();
    void launches_data();
    void launches();
    void triedInTurn();
    void programsStartWithTheirArgumentsAsGiven();
#ifndef Q_OS_WIN
    void aDesktopWhoseOnlyTextProgramIsThisOne();
#endif
};

void TestEditorChoice::execLine_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("arguments"); // empty: refused
    QTest::newRow("a file code") << "gedit %U" << QStringList{"gedit", "F"};
    QTest::newRow("no file code: the file last")
        << "mousepad --new" << QStringList{"mousepad", "--new", "F"};
    QTest::newRow("other codes give nothing, %% is %")
        << "ed %i %c --x=100%% %k %f" << QStringList{"ed", "--x=100%", "F"};
    QTest::newRow("one file for two codes") << "ed %f %F" << QStringList{"ed", "F"};
    QTest::newRow("a code inside a word") << "ed --file=%f" << QStringList{"ed", "--file=F"};
    QTest::newRow("quotes and their escapes")
        << R"("/opt/My Editor/ed" "a \"b\" \$c \\d" %f)"
        << QStringList{"/opt/My Editor/ed", R"(a "b" $c \d)", "F"};
    QTest::newRow("a quote not closed") << "\"ed %f" << QStringList{};
    QTest::newRow("empty") << "  " << QStringList{};
}

void TestEditorChoice::execLine() {
    QFETCH(QString, exec);
    QFETCH(QStringList, arguments);
    const auto got = vlm::execArguments(exec.toStdString(), "F");
    QStringList words;
    for (const std::string& word : got.value_or(Strings{})) {
        words << QString::fromStdString(word);
    }
    QCOMPARE(words, arguments);
}

void TestEditorChoice::desktopEntryFile() {
    const auto read = vlm::parseDesktopEntry("# comment\n"
                                             "[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=Ed\n"
                                             "Exec = ed\\s--x \\\\\"q\\\" %f\n"
                                             "Terminal=true\n"
                                             "MimeType=text/plain;text/x-c;\n"
                                             "[Desktop Action New]\n"
                                             "Exec=other\n"
                                             "Hidden=true\n");
    QVERIFY(read);
    QCOMPARE(read->exec, std::string("ed --x \\\"q\\\" %f"));
    QVERIFY(read->terminal);
    QVERIFY(!read->hidden);
    QCOMPARE(read->mimeTypes, (Strings{"text/plain", "text/x-c"}));
    QVERIFY(!vlm::parseDesktopEntry("[Desktop Entry]\nType=Link\nURL=x\n"));
    QVERIFY(!vlm::parseDesktopEntry("[Other]\nExec=x\n"));
}

// Defaults, then added associations, then every entry that lists the type; removed
// associations and hidden entries left out; the first entry of an id wins.
void TestEditorChoice::applicationsForAType() {
    QTemporaryDir root;
    const auto at = [&root](const char* path) { return root.filePath(QString::fromLatin1(path)); };
    const QByteArray head = "[Desktop Entry]\nType=Application\nExec=x %f\n";
    QVERIFY(writeFile(at("config/mimeapps.list"),
                      "[Default Applications]\ntext/plain=missing.desktop;b.desktop\n"
                      "[Added Associations]\ntext/plain=removed.desktop;c.desktop;\n"
                      "[Removed Associations]\ntext/plain=removed.desktop;\n"));
    QVERIFY(writeFile(at("config/gnome-mimeapps.list"),
                      "[Default Applications]\ntext/plain=a.desktop\n"));
    QVERIFY(writeFile(at("home/applications/b.desktop"), head + "MimeType=text/plain;\n"));
    QVERIFY(writeFile(at("home/applications/sub/d.desktop"), head + "MimeType=text/plain;\n"));
    QVERIFY(writeFile(at("system/applications/a.desktop"), head));
    QVERIFY(writeFile(at("system/applications/c.desktop"), head));
    QVERIFY(writeFile(at("system/applications/removed.desktop"), head + "MimeType=text/plain\n"));
    QVERIFY(writeFile(at("system/applications/hidden.desktop"),
                      head + "MimeType=text/plain\nHidden=true\n"));
    QVERIFY(
        writeFile(at("system/applications/e.desktop"), head + "MimeType=text/html;text/plain\n"));
    QVERIFY(writeFile(at("system/applications/f.desktop"), head + "MimeType=text/html\n"));
    QVERIFY(writeFile(at("system/applications/sub-d.desktop"),
                      head + "MimeType=text/plain\n")); // shadowed by sub/d.desktop
    vlm::XdgFolders folders;
    folders.config = {at("config").toStdString()};
    folders.data = {at("home").toStdString(), at("system").toStdString()};
    folders.desktops = {"gnome"};
    QStringList ids;
    for (const vlm::DesktopEntry& found : vlm::applicationsFor("text/plain", folders)) {
        ids << QString::fromStdString(found.id);
    }
    QCOMPARE(ids,
             (QStringList{"a.desktop", "b.desktop", "c.desktop", "sub-d.desktop", "e.desktop"}));
}

void TestEditorChoice::launches_data() {
    QTest::addColumn<System>("system");
    QTest::addColumn<QString>("visual");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QList<vlm::DesktopEntry>>("entries");
    QTest::addColumn<QString>("expected");
    using Entries = QList<vlm::DesktopEntry>;
    const Entries none;
    QTest::newRow("Windows: the file type's program, then Notepad")
        << System::windows << ""
        << ""
        << "C:\\Apps\\Ed.exe" << none << "<file type's program> | C:\\Windows\\notepad.exe F";
    QTest::newRow("Windows: no program for the type") << System::windows << ""
                                                      << ""
                                                      << "" << none << "C:\\Windows\\notepad.exe F";
    QTest::newRow("Windows: the type's program is this one")
        << System::windows << ""
        << ""
        << "C:\\Programs\\VELLAMUND.EXE" << none << "C:\\Windows\\notepad.exe F";
    QTest::newRow("$VISUAL, then $EDITOR, then the desktop's")
        << System::freeDesktop << "gedit --new-window"
        << "kate"
        << "" << Entries{entry("mousepad.desktop", "mousepad %F")}
        << "/usr/bin/gedit --new-window F | /usr/bin/kate F | /usr/bin/mousepad F";
    QTest::newRow("a terminal editor runs in a terminal window")
        << System::freeDesktop << ""
        << "vim -p"
        << "" << Entries{entry("vim.desktop", "vim %F", true)}
        << "/usr/bin/x-terminal-emulator -e /usr/bin/vim -p F | "
           "/usr/bin/x-terminal-emulator -e /usr/bin/vim F";
    QTest::newRow("$VISUAL's words split as a shell would")
        << System::freeDesktop << "'/opt/My Ed/writer' -x\\ y \"a \\\"b\\\" 'c'\" 'd\\e'"
        << ""
        << "" << none << "/opt/My Ed/writer -x y a \"b\" 'c' d\\e F";
    QTest::newRow("emacs in a terminal only when told so")
        << System::freeDesktop << "emacs -nw"
        << "emacs"
        << "" << none << "/usr/bin/x-terminal-emulator -e /usr/bin/emacs -nw F | /usr/bin/emacs F";
    QTest::newRow("never this program, by name or as itself, nor an opener")
        << System::freeDesktop << "vellamund"
        << "/opt/vlm/bin/list-roller"
        << ""
        << Entries{entry("vellamund.desktop", "gedit %f"),
                   entry("other.desktop", "\"/opt/vlm/bin/list-roller\" %f"),
                   entry("open.desktop", "xdg-open %u"), entry("gedit.desktop", "gedit %U")}
        << "/usr/bin/gedit F";
    QTest::newRow("programs that are not there, or an entry whose TryExec is not")
        << System::freeDesktop << "nosuch"
        << "\"unclosed"
        << ""
        << Entries{entry("ghost.desktop", "ghost %f"),
                   [] {
                       vlm::DesktopEntry tried = entry("tried.desktop", "gedit %f");
                       tried.tryExec = "ghost";
                       return tried;
                   }()}
        << "";
    QTest::newRow("macOS: the system's text editor after the variables")
        << System::mac << ""
        << "kate"
        << "" << none << "/usr/bin/kate F | /usr/bin/open -t F";
}

void TestEditorChoice::launches() {
    QFETCH(System, system);
    QFETCH(QString, visual);
    QFETCH(QString, editor);
    QFETCH(QString, handler);
    QFETCH(QList<vlm::DesktopEntry>, entries);
    QFETCH(QString, expected);
    vlm::EditorFacts facts;
    facts.system = system;
    facts.visual = visual.toStdString();
    facts.editor = editor.toStdString();
    facts.fileTypeHandler = handler.toStdString();
    facts.textApplications.assign(entries.begin(), entries.end());
    facts.ownProgram =
        system == System::windows ? "C:\\Programs\\Vellamund.exe" : "/opt/vlm/bin/list-roller";
    facts.findProgram = programs({{"gedit", "/usr/bin/gedit"},
                                  {"kate", "/usr/bin/kate"},
                                  {"mousepad", "/usr/bin/mousepad"},
                                  {"vim", "/usr/bin/vim"},
                                  {"emacs", "/usr/bin/emacs"},
                                  {"x-terminal-emulator", "/usr/bin/x-terminal-emulator"},
                                  {"xterm", "/usr/bin/xterm"},
                                  {"xdg-open", "/usr/bin/xdg-open"},
                                  {"vellamund", "/usr/bin/vellamund"},
                                  {"/opt/vlm/bin/list-roller", "/opt/vlm/bin/list-roller"},
                                  {"/opt/My Ed/writer", "/opt/My Ed/writer"},
                                  {"notepad.exe", "C:\\Windows\\notepad.exe"}});
    QCOMPARE(shown(vlm::editorLaunches(facts, "F")), expected);
}

// The first launch that starts ends the tries; when none does, nothing is said here (the
// command that asked says so).
void TestEditorChoice::triedInTurn() {
    const std::vector<vlm::EditorLaunch> launches{
        {vlm::EditorLaunch::Kind::fileTypeHandler, {}},
        {vlm::EditorLaunch::Kind::program, {"notepad.exe", "F"}},
        {vlm::EditorLaunch::Kind::program, {"never"}}};
    for (const int starts : {0, 1, -1}) {
        int tried = 0;
        const bool started = vlm::startFirst(
            launches, [&tried, starts](const vlm::EditorLaunch&) { return tried++ == starts; });
        QCOMPARE(started, starts >= 0);
        QCOMPARE(tried, starts >= 0 ? starts + 1 : 3);
    }
}

// The real start: the program gets its arguments byte for byte, and one that is not there
// is reported as not started.
void TestEditorChoice::programsStartWithTheirArgumentsAsGiven() {
    QTemporaryDir dir;
    QVERIFY(!vlm::startProgram({dir.filePath(QStringLiteral("no-such-program")).toStdString()}));
    QVERIFY(!vlm::startProgram({}));
#ifdef Q_OS_WIN
    // A name with a blank and a letter outside the ANSI code page.
    const QString from = dir.filePath(QStringLiteral("my \u0442\u0430\u043d\u043a.txt"));
    QVERIFY(writeFile(from, "A,1\r\n"));
    const QString made = dir.filePath(QStringLiteral("copied"));
    const std::string shell = vlm::findProgram("cmd.exe");
    QVERIFY(!shell.empty());
    QVERIFY(vlm::startProgram({shell, "/c", "copy", QDir::toNativeSeparators(from).toStdString(),
                               QDir::toNativeSeparators(made).toStdString()}));
#else
    // A name that is not UTF-8, and one a shell would have taken apart.
    const QByteArray from = QFile::encodeName(dir.path()) + "/caf\xe9 $(x) \"a\".txt";
    const QByteArray to = QFile::encodeName(dir.path()) + "/copied";
    FILE* file = std::fopen(from.constData(), "wb");
    QVERIFY(file);
    std::fputs("A,1\r\n", file);
    std::fclose(file);
    const std::string copy = vlm::findProgram("cp");
    QVERIFY(!copy.empty());
    QVERIFY(vlm::startProgram({copy, from.toStdString(), to.toStdString()}));
    const QString made = QFile::decodeName(to);
#endif
    // The program runs on its own: its work shows in a while.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(made), 10000);
#ifndef Q_OS_WIN
    // QTemporaryDir removes through QString names and would leave it behind.
    std::remove(from.constData());
#endif
}

#ifndef Q_OS_WIN
// A desktop where text files open in this program, as a careless default makes it: the
// editor must be found elsewhere, or not at all, and never be this program again.
void TestEditorChoice::aDesktopWhoseOnlyTextProgramIsThisOne() {
    QTemporaryDir root;
    const auto at = [&root](const char* path) { return root.filePath(QString::fromLatin1(path)); };
    const QByteArray self = QFile::encodeName(QString::fromStdString(vlm::ownProgram()));
    QVERIFY(writeFile(at("config/mimeapps.list"),
                      "[Default Applications]\ntext/plain=vellamund.desktop;mine.desktop\n"));
    QVERIFY(writeFile(at("data/applications/vellamund.desktop"),
                      "[Desktop Entry]\nType=Application\nExec=vellamund %f\n"
                      "MimeType=text/plain;\n"));
    QVERIFY(writeFile(at("data/applications/mine.desktop"),
                      "[Desktop Entry]\nType=Application\nExec=\"" + self + "\" %f\n"));
    QVERIFY(writeFile(at("data/applications/opener.desktop"),
                      "[Desktop Entry]\nType=Application\nExec=xdg-open %u\n"
                      "MimeType=text/plain;\n"));
    const QList<QPair<const char*, QByteArray>> environment{
        {"XDG_CONFIG_HOME", QFile::encodeName(at("config"))},
        {"XDG_CONFIG_DIRS", QFile::encodeName(at("none"))},
        {"XDG_DATA_HOME", QFile::encodeName(at("data"))},
        {"XDG_DATA_DIRS", QFile::encodeName(at("none"))},
        {"VISUAL", self},
        {"EDITOR", "xdg-open"}};
    QList<QPair<const char*, QByteArray>> before;
    for (const auto& [name, value] : environment) {
        before.push_back({name, qgetenv(name)});
        qputenv(name, value);
    }
    const QByteArray file = QFile::encodeName(at("notes.txt"));
    const std::vector<vlm::EditorLaunch> launches =
        vlm::editorLaunches(vlm::systemEditorFacts(file.toStdString()), file.toStdString());
    vlm::QtDesktop desktop;
    const bool opened = desktop.openInEditor(file);
    // Then an editor of its own: that one is started, with the file.
    QVERIFY(writeFile(at("bin/myedit"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$1.seen\"\n"));
    QFile::setPermissions(at("bin/myedit"), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY(writeFile(at("data/applications/myedit.desktop"),
                      "[Desktop Entry]\nType=Application\nExec=\"" +
                          QFile::encodeName(at("bin/myedit")) + "\" %f\nMimeType=text/plain;\n"));
    const bool openedAfter = desktop.openInEditor(file);
    for (const auto& [name, value] : before) {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    QCOMPARE(shown(launches), QString());
    QVERIFY(!opened);
    QVERIFY(openedAfter);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(at("notes.txt.seen")), 10000);
    QFile seen(at("notes.txt.seen"));
    QVERIFY(seen.open(QIODevice::ReadOnly));
    QCOMPARE(seen.readAll(), file);
}
#endif

QTEST_MAIN(TestEditorChoice)
#include "test_editor_choice.moc"
