// Copy, Print, the Help and File menu commands and the Combine builder, driven through
// the window's buttons, menus and keys.
#include "base/file_source.h"
#include "base/job.h"
#include "output/about_command.h"
#include "output/combine_command.h"
#include "output/print_command.h"
#include "shown_load_host.h"
#include "table/list_texts.h"
#include "table/table_loader.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <functional>
#include <system_error>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Triggers a menu item the way its click does, after checking that it can be clicked.
void trigger(WindowFixture& f, const char* name) {
    auto* action = f.find<QAction>(name);
    QVERIFY2(action && action->isEnabled(), name);
    action->trigger();
}

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

// Selects File1's entries by name, in the order given.
void selectFiles(WindowFixture& f, const QStringList& names) {
    auto* files = f.find<QListWidget>("File1");
    files->clearSelection();
    for (const QString& name : names) {
        const auto found = files->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        found.first()->setSelected(true);
    }
}

QStringList titles(const QList<FakeDesktop::Shown>& shown) {
    QStringList result;
    for (const FakeDesktop::Shown& box : shown) {
        result << box.title;
    }
    return result;
}

const QString doneText = QStringLiteral(
    "Notepad will now open the Combine file. If you would like to change the\r\n"
    "probability of using each file, change the 1 at the end of each line to\r\n"
    "the frequency desired.\r\n\r\n"
    "When done, Save the file. You will then be able to use it for selections.\r\n\r\n"
    "Please note that for the probabilities to properly match the the numbers\r\n"
    "after each text file in the listing, each of the individual files should\r\n"
    "should have the same total number of selections.");

// What a load shows, for reading a Combine file back.
class RecordingHost final : public vlm::test::ShownLoadHost {
public:
    QStringList avail;
    QStringList messages;
    void setCaption(std::string_view) override {}
    void clearAvail() override { avail.clear(); }
    void appendAvail(std::string_view line) override {
        avail << QString::fromUtf8(line.data(), qsizetype(line.size()));
    }
    void insertAvailAtTop(std::string_view line) override {
        avail.prepend(QString::fromUtf8(line.data(), qsizetype(line.size())));
    }
    void setAvailVisible(bool) override {}
    void clearSelected() override {}
    void showMessage(std::string_view title, std::string_view) override {
        messages << QString::fromUtf8(title.data(), qsizetype(title.size()));
    }
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("held before")); }
    void copy_data();
    void copy();
    void whileBusy_data();
    void whileBusy();
    void printThroughThePrinter();
    void printFont();
    void printFailures_data();
    void printFailures();
    void nothingToPrint();
    void helpCommands();
    void exitSavesLikeTheCloseBox();
    void combineRefused_data();
    void combineRefused();
    void combineWrites_data();
    void combineWrites();
    void combineOverwrite_data();
    void combineOverwrite();
    void loadOutOfMemoryGivesBackWhatWasShown_data();
    void loadOutOfMemoryGivesBackWhatWasShown();
    void combineNamesWithCommasLoad();
    void combineCannotWrite_data();
    void combineCannotWrite();
    void noProgramForTextFiles_data();
    void noProgramForTextFiles();
};

void TestCommands::copy_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("rolled");
    // Ctrl+C is the listing's copy wherever the focus is; the count box's own copy (of
    // a selected part of the count) must not take it.
    for (const char* how :
         {"CopyButton", "copymenu", "Ctrl+C in File1", "Ctrl+C in NumUnits", "Ctrl+C in Avail",
          "Ctrl+C in Selected", "Ctrl+C in Dir1", "Ctrl+C in Drive1", "Ctrl+C in SortOpt"}) {
        QTest::addRow("%s after a listing", how) << how << true;
        QTest::addRow("%s before any listing", how) << how << false;
    }
}

void TestCommands::copy() {
    QFETCH(QString, how);
    QFETCH(bool, rolled);
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QString expected;
    if (rolled) {
        f.roll(QStringLiteral("Armor.txt"), 3);
        const QStringList shown = lines(f.find<QListView>("Selected"));
        QCOMPARE(shown.size(), 3);
        expected = shown.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    if (how == QLatin1String("CopyButton")) {
        QTest::mouseClick(f.find<QPushButton>("CopyButton"), Qt::LeftButton);
    } else if (how == QLatin1String("copymenu")) {
        trigger(f, "copymenu");
    } else {
        auto* control = f.window->findChild<QWidget*>(how.section(u' ', -1));
        QVERIFY(control);
        control->setFocus();
        if (auto* count = qobject_cast<QLineEdit*>(control)) {
            count->setText(QStringLiteral("12345"));
            count->setSelection(1, 2);
        }
        QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), control); // the focus stays where it was
        if (auto* count = qobject_cast<QLineEdit*>(control)) {
            // A chord the box does not know types nothing either.
            QTest::keyClick(count, Qt::Key_B, Qt::ControlModifier);
            QCOMPARE(count->text(), QStringLiteral("12345"));
        }
    }
    QCOMPARE(clipboardText(), expected);
    QVERIFY(f.find<QFrame>("Frame")->isEnabled());
    QCOMPARE(f.desktop.beeps, 0);
    QVERIFY(f.desktop.messages.isEmpty());
}

void TestCommands::whileBusy_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("boxTitle");
    QTest::newRow("copy") << "copymenu" << 1 << "";
    QTest::newRow("print") << "printmenu" << 1 << "";
    QTest::newRow("about") << "aboutmenu" << 1 << "";
    QTest::newRow("readme") << "readmemenu" << 1 << "";
    QTest::newRow("combine") << "createnest" << 1 << "";
    QTest::newRow("odds") << "oddsmenu" << 1 << "";
    QTest::newRow("credits open while busy") << "CreditsMenu" << 0 << "VLM V2 Credits...";
}

void TestCommands::whileBusy() {
    QFETCH(QString, item);
    QFETCH(int, beeps);
    QFETCH(QString, boxTitle);
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    f.roll(QStringLiteral("Armor.txt"), 3); // something to copy and print
    selectFiles(f, {QStringLiteral("Armor.txt"), QStringLiteral("Infantry.txt")});
    f.desktop.pdfPath = f.path(QStringLiteral("busy.pdf"));
    f.desktop.typed.push_back(QStringLiteral("Busy"));
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("1000000"));
    w.setJobTimeSlice(std::chrono::milliseconds(0));
    auto* pick = f.find<QPushButton>("PickButton");
    bool acted = false;
    f.whenDuring([&w] { return w.busy(); },
                 [&] {
                     f.window->findChild<QAction*>(item)->trigger();
                     acted = true;
                     pick->click(); // cancel
                 });
    QTest::mouseClick(pick, Qt::LeftButton);
    QVERIFY(acted);
    QCOMPARE(f.desktop.beeps, beeps);
    QCOMPARE(titles(f.desktop.messages),
             boxTitle.isEmpty() ? QStringList{} : QStringList{boxTitle});
    QVERIFY(f.desktop.questions.isEmpty());
    QVERIFY(f.desktop.editorPaths.isEmpty());
    QCOMPARE(clipboardText(), QStringLiteral("held before"));
    QVERIFY(!QFile::exists(f.desktop.pdfPath));
    QVERIFY(!f.window->findChild<QWidget*>(QStringLiteral("OddsWindow")));
}

void TestCommands::printThroughThePrinter() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        QSKIP("pdftotext is not installed");
    }
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    f.roll(QStringLiteral("Infantry.txt"), 150); // several pages
    const QStringList listing = lines(f.find<QListView>("Selected"));
    f.desktop.pdfPath = f.path(QStringLiteral("printed.pdf"));
    QTest::mouseClick(f.find<QPushButton>("PrintButton"), Qt::LeftButton);
    QVERIFY(f.desktop.messages.isEmpty());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr); // the pointer is back

    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-layout"), f.desktop.pdfPath, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitCode(), 0);
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QStringList pages = text.split(u'\f');
    if (pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    QVERIFY2(pages.size() >= 2, qPrintable(text));
    QStringList printed;
    for (const QString& page : pages) {
        for (const QString& line : page.split(u'\n')) {
            if (!line.trimmed().isEmpty()) {
                printed << line.trimmed();
            }
        }
    }
    QStringList expected{QStringLiteral("Result of 150 using"), QStringLiteral("Infantry.txt")};
    for (const QString& line : listing) {
        expected << line.trimmed();
    }
    QCOMPARE(printed, expected);
    // Later pages carry on with the listing: no heading again.
    QVERIFY(pages[0].trimmed().startsWith(QStringLiteral("Result of 150 using")));
    for (qsizetype page = 1; page < pages.size(); ++page) {
        QVERIFY(!pages[page].contains(QStringLiteral("Result of")));
        QVERIFY(!pages[page].contains(QStringLiteral("Infantry.txt")));
    }
}

void TestCommands::printFont() {
    const QFont font = vlm::printFont();
    QCOMPARE(font.family(), QStringLiteral("Courier New"));
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(!font.bold());
    // What is actually used where Courier New is missing: a fixed-pitch face.
    const QFontInfo used(font);
    QVERIFY2(used.fixedPitch(), qPrintable(used.family()));
    QVERIFY(!used.bold());
}

void TestCommands::printFailures_data() {
    QTest::addColumn<QString>("pdfPath");
    QTest::addColumn<QString>("text");
    QTest::newRow("no printer") << ""
                                << "No printer is available, so nothing was printed.";
    QTest::newRow("the printer refuses")
        << "/nonexistent-folder/out.pdf"
        << "Nothing was printed: the file /nonexistent-folder/out.pdf could not be written.";
}

void TestCommands::printFailures() {
    QFETCH(QString, pdfPath);
    QFETCH(QString, text);
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    f.roll(QStringLiteral("Armor.txt"), 3);
    f.desktop.pdfPath = pdfPath;
    if (!pdfPath.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    }
    trigger(f, "printmenu");
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Print"));
    QCOMPARE(f.desktop.messages[0].text, text);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(f.desktop.beeps, 0);
}

void TestCommands::nothingToPrint() {
    // No roll yet: neither entry prints or says anything, printer or not.
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    f.clickFile(QStringLiteral("Armor.txt"));
    QTest::mouseClick(f.find<QPushButton>("PrintButton"), Qt::LeftButton);
    trigger(f, "printmenu");
    f.desktop.pdfPath = f.path(QStringLiteral("none.pdf"));
    trigger(f, "printmenu");
    QVERIFY(f.desktop.messages.isEmpty());
    QVERIFY(!QFile::exists(f.desktop.pdfPath));
}

void TestCommands::helpCommands() {
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    trigger(f, "aboutmenu");
    trigger(f, "CreditsMenu");
    trigger(f, "readmemenu");
    QCOMPARE(titles(f.desktop.messages),
             (QStringList{QStringLiteral("Vellamund"), QStringLiteral("VLM V2 Credits...")}));
    QCOMPARE(f.desktop.messages[0].text, vlm::aboutText(2, 0, 0));
    QCOMPARE(f.desktop.messages[1].text, vlm::creditsText());
    QCOMPARE(f.helpShown(), QStringList{w.programFolder() + QStringLiteral("readme.txt")});
    QCOMPARE(f.desktop.beeps, 0);
}

void TestCommands::exitSavesLikeTheCloseBox() {
    QByteArray saved[2];
    for (int how = 0; how < 2; ++how) {
        WindowFixture f;
        vlm::VLM& w = f.open();
        w.show();
        w.resize(900, 640);
        f.find<QCheckBox>("SortOpt")->setChecked(true);
        if (how == 0) {
            trigger(f, "exitmenu");
        } else {
            w.close();
        }
        QTRY_VERIFY(!w.isVisible());
        saved[how] = f.readFile(QStringLiteral("VLM.ini"));
    }
    QVERIFY(saved[0].contains("SortOpt=1"));
    QCOMPARE(saved[0], saved[1]);
}

void TestCommands::combineRefused_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("inputs");
    const QStringList two{QStringLiteral("Armor.txt"), QStringLiteral("Infantry.txt")};
    QTest::newRow("two files, one of them the readme")
        << QStringList{"Armor.txt", "readme.txt"} << QList<bool>{} << "Army"
        << QStringList{"Cannot Continue"} << 0 << 0;
    QTest::newRow("one file") << QStringList{"Armor.txt"} << QList<bool>{} << "Army"
                              << QStringList{"Cannot Continue"} << 0 << 0;
    QTest::newRow("none") << QStringList{} << QList<bool>{} << "Army"
                          << QStringList{"Cannot Continue"} << 0 << 0;
    QTest::newRow("No to the confirmation")
        << two << QList<bool>{false} << "Army" << QStringList{} << 1 << 0;
    QTest::newRow("an empty name (or Cancel)")
        << two << QList<bool>{} << "" << QStringList{} << 1 << 1;
    // Written as it is, such a name would end its line and name another list.
    QTest::newRow("a name holding a line feed")
        << QStringList{"Armor.txt", "Armor.txt\nInfantry.txt"} << QList<bool>{} << "Army"
        << QStringList{"Cannot Combine"} << 0 << 0;
    QTest::newRow("a name holding a carriage return")
        << QStringList{"Armor\r.txt", "Infantry.txt"} << QList<bool>{} << "Army"
        << QStringList{"Cannot Combine"} << 0 << 0;
}

void TestCommands::combineRefused() {
    QFETCH(QStringList, selected);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, typed);
    QFETCH(QStringList, boxes);
    QFETCH(int, questions);
    QFETCH(int, inputs);
    WindowFixture f;
#ifdef Q_OS_WIN
    if (selected.join(QString()).contains(u'\n') || selected.join(QString()).contains(u'\r')) {
        QSKIP("a Windows name cannot hold a line end");
    }
#else
    f.writeFile(QStringLiteral("Armor.txt\nInfantry.txt"), "Rifles,1\r\n");
    f.writeFile(QStringLiteral("Armor\r.txt"), "Rifles,1\r\n");
#endif
    f.open().show();
    const QStringList before = QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    selectFiles(f, selected);
    f.desktop.answers.assign(answers.begin(), answers.end());
    f.desktop.typed.push_back(typed);
    trigger(f, "createnest");
    QCOMPARE(titles(f.desktop.messages), boxes);
    if (boxes == QStringList{QStringLiteral("Cannot Continue")}) {
        QCOMPARE(f.desktop.messages[0].text,
                 QStringLiteral("You must select 2 or more related files in order to create\r\n"
                                "a nested selection to them.\r\n\r\n"));
    } else if (!boxes.isEmpty()) {
        // The name is shown with its break spelled out, on one line.
        const QString& text = f.desktop.messages[0].text;
        QVERIFY2(text.contains(QLatin1String("holds a line break")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("\\n")) || text.contains(QLatin1String("\\r")));
        QVERIFY(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')));
    }
    QCOMPARE(f.desktop.questions.size(), questions);
    QCOMPARE(f.desktop.inputs.size(), inputs);
    QVERIFY(f.desktop.editorPaths.isEmpty());
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TestCommands::combineWrites_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("no extension gets .txt") << "Army"
                                            << "Army.txt";
    QTest::newRow("capitals kept") << "Army.TXT"
                                   << "Army.TXT";
    QTest::newRow("into a sub-folder as written") << "sub/Army"
                                                  << "sub/Army.txt";
#ifdef Q_OS_WIN
    // A double quote cannot stand in a Windows name.
    QTest::newRow("blanks and quotes") << "my 'army' list"
                                       << "my 'army' list.txt";
#else
    QTest::newRow("blanks and quotes") << "my \"army\" list"
                                       << "my \"army\" list.txt";
#endif
}

void TestCommands::combineWrites() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    WindowFixture f;
    QDir(f.dir.path()).mkdir(QStringLiteral("sub"));
    vlm::VLM& w = f.open();
    w.show();
    // Selected against the list's order, and the readme with them.
    selectFiles(f, {QStringLiteral("Recon Company.txt"), QStringLiteral("readme.txt"),
                    QStringLiteral("Armor.txt"), QStringLiteral("Infantry.txt")});
    f.desktop.typed.push_back(typed);
    trigger(f, "createnest");

    QCOMPARE(f.desktop.questions.size(), 1);
    QCOMPARE(f.desktop.questions[0].title, QStringLiteral("Combine Files"));
    QCOMPARE(f.desktop.questions[0].text,
             QStringLiteral("Do you want to Combine these 3 text files to form a nested file?"));
    QCOMPARE(f.desktop.inputs.size(), 1);
    QCOMPARE(f.desktop.inputs[0].title, QStringLiteral("Enter Filename"));
    QCOMPARE(f.desktop.inputs[0].text,
             QStringLiteral("Enter a filename to use for the Combine file:"));
    QCOMPARE(f.readFile(name),
             QByteArray("Armor.txt,1\r\nInfantry.txt,1\r\nRecon Company.txt,1\r\n"));
    QCOMPARE(titles(f.desktop.messages), QStringList{QStringLiteral("Check File")});
    QCOMPARE(f.desktop.messages[0].text, doneText);
    QCOMPARE(f.desktop.editorPaths, QStringList{w.folderPath() + name});
}

void TestCommands::combineOverwrite_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the old file") << false;
    QTest::newRow("Yes replaces it") << true;
}

void TestCommands::combineOverwrite() {
    QFETCH(bool, yes);
    WindowFixture f;
    const QByteArray old("Old,1\nkept \xff bytes\r\n");
    f.writeFile(QStringLiteral("Army.txt"), old);
    f.open().show();
    selectFiles(f, {QStringLiteral("Armor.txt"), QStringLiteral("Infantry.txt")});
    f.desktop.answers = {true, yes};
    f.desktop.typed.push_back(QStringLiteral("Army"));
    trigger(f, "createnest");
    QCOMPARE(f.desktop.questions.size(), 2);
    QCOMPARE(f.desktop.questions[1].title, QStringLiteral("Overwrite File"));
    QCOMPARE(f.desktop.questions[1].text,
             QStringLiteral("Filename Army.txt is already in use. Overwrite this file?"));
    QCOMPARE(f.readFile(QStringLiteral("Army.txt")),
             yes ? QByteArray("Armor.txt,1\r\nInfantry.txt,1\r\n") : old);
    QCOMPARE(f.desktop.messages.size(), yes ? 1 : 0);
    QCOMPARE(f.desktop.editorPaths.size(), yes ? 1 : 0);
}

void TestCommands::loadOutOfMemoryGivesBackWhatWasShown_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("rolled");
    // Twice the same name, a frequency below zero, a crit: each line as it was shown.
    QTest::newRow("a plain list") << QByteArray("Tank,2\r\nJeep (crit),-1\r\nTank,3.5\r\n") << true;
    QTest::newRow("a nested list") << QByteArray("Part.txt,2\r\n") << true;
    QTest::newRow("a mixed file left on show") << QByteArray("Tank,1\r\nPart.txt,1\r\n") << false;
}

// Memory that runs out in a load leaves the window as it was before the load: the same
// lines in Avail, caption and listing, and the table it had still rolls.
void TestCommands::loadOutOfMemoryGivesBackWhatWasShown() {
    QFETCH(QByteArray, before);
    QFETCH(bool, rolled);
    class Exhausted final : public vlm::FileSource {
    public:
        vlm::DiskFileSource disk;
        vlm::FileRead read(const std::string& path, std::size_t limit) const override {
            if (path.ends_with("Huge.txt")) {
                throw std::bad_alloc();
            }
            return disk.read(path, limit);
        }
        std::uint64_t length(const std::string& path) const override { return disk.length(path); }
        vlm::FileResult<std::vector<vlm::FolderEntry>> list(const std::string& f) const override {
            return disk.list(f);
        }
    } exhausted;
    WindowFixture f(false);
    f.writeFile(QStringLiteral("Before.txt"), before);
    f.writeFile(QStringLiteral("Part.txt"), "Scout,4\r\nScout,1\r\n");
    f.writeFile(QStringLiteral("Next.txt"), "Part.txt,1\r\nHuge.txt,1\r\n");
    f.writeFile(QStringLiteral("Huge.txt"), "Big,1\r\n");
    vlm::VLM& w = f.open();
    w.show();
    f.roll(QStringLiteral("Before.txt"), 7);
    auto* avail = f.find<QListView>("Avail");
    auto* selected = f.find<QListView>("Selected");
    const QStringList shown = lines(avail);
    const QString caption = w.windowTitle();
    const QString listing = w.listingText();
    const QStringList listed = lines(selected);
    QCOMPARE(listed.isEmpty(), !rolled);

    f.desktop.messages.clear(); // a mixed file has said so
    w.ReadFile((w.folderPath() + QStringLiteral("Next.txt")).toStdString(), exhausted);
    QCOMPARE(f.desktop.messages.size(), 1);
    QCOMPARE(f.desktop.messages[0].title, QString::fromLatin1(vlm::list_text::outOfMemoryTitle));
    QCOMPARE(lines(avail), shown);
    QVERIFY(avail->isVisible());
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.listingText(), listing);
    QCOMPARE(lines(selected), listed);
    if (rolled) {
        QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
        QVERIFY(!w.listingText().isEmpty()); // the table kept still rolls
    }
    // Twice in a row, with the lines given back the first time.
    w.ReadFile((w.folderPath() + QStringLiteral("Next.txt")).toStdString(), exhausted);
    QCOMPARE(lines(avail), shown);
}

void TestCommands::combineNamesWithCommasLoad() {
    WindowFixture f(false);
    f.writeFile(QStringLiteral("Tanks, heavy, 2.txt"), "Tiger,3\r\n");
    f.writeFile(QStringLiteral("Foot.txt"), "Rifles,5\r\n");
    vlm::VLM& w = f.open();
    w.show();
    selectFiles(f, {QStringLiteral("Tanks, heavy, 2.txt"), QStringLiteral("Foot.txt")});
    f.desktop.typed.push_back(QStringLiteral("Both"));
    trigger(f, "createnest");
    QCOMPARE(f.readFile(QStringLiteral("Both.txt")),
             QByteArray("Foot.txt,1\r\nTanks, heavy, 2.txt,1\r\n"));

    RecordingHost host;
    vlm::UninterruptedJob job;
    const vlm::DiskFileSource disk;
    const vlm::LoadResult result =
        vlm::loadUnitList((w.folderPath() + QStringLiteral("Both.txt")).toStdString(),
                          w.folderPath().toStdString(), host, job, disk);
    QCOMPARE(int(result.outcome), int(vlm::LoadResult::Outcome::loaded));
    QVERIFY(host.messages.isEmpty()); // both sub-files were found
    QVERIFY(host.avail.contains(QStringLiteral("Tanks, heavy, 2.txt\t1")));
    QCOMPARE(result.table->ItemCount(), 2);
    QCOMPARE(result.table->TotalFreq(), 8); // weight 1 keeps each frequency
}

void TestCommands::combineCannotWrite_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    // The system's words, in the language of its locale ("No such file or directory").
    const auto said = [](std::errc code) {
        return QString::fromStdString(std::generic_category().message(static_cast<int>(code)));
    };
    QTest::newRow("a folder that does not exist")
        << "missing/Army" << said(std::errc::no_such_file_or_directory);
    QTest::newRow("the name of an existing folder")
        << "Folder.txt" << said(std::errc::is_a_directory);
    QTest::newRow("a name too long") << QString(300, u'a') << said(std::errc::filename_too_long);
    QTest::newRow("a folder without write permission")
        << "locked/Army" << said(std::errc::permission_denied);
}

void TestCommands::combineCannotWrite() {
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    WindowFixture f;
    QDir(f.dir.path()).mkdir(QStringLiteral("Folder.txt"));
    QDir(f.dir.path()).mkdir(QStringLiteral("locked"));
    QFile::setPermissions(f.path(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
#ifdef Q_OS_WIN
    if (typed.startsWith(QLatin1String("locked/"))) {
        QSKIP("a read-only folder still takes new files on Windows");
    }
#else
    if (typed.startsWith(QLatin1String("locked/")) && ::geteuid() == 0) {
        QSKIP("permissions do not bind the super-user");
    }
#endif
    f.open().show();
    selectFiles(f, {QStringLiteral("Armor.txt"), QStringLiteral("Infantry.txt")});
    f.desktop.typed.push_back(typed);
    trigger(f, "createnest");
    const QString name = vlm::combineFileName(typed);
    QCOMPARE(titles(f.desktop.messages), QStringList{QStringLiteral("Cannot Save")});
    QCOMPARE(f.desktop.messages[0].text, QStringLiteral("The Combine file ") + name +
                                             QStringLiteral(" could not be written: ") + reason +
                                             QLatin1Char('.'));
    QVERIFY(f.desktop.editorPaths.isEmpty());
    QFile::setPermissions(f.path(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestCommands::noProgramForTextFiles_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("file");
    if (vlm::helpOpensInTextEditor()) {
        QTest::newRow("View Readme") << "readmemenu"
                                     << "readme.txt";
        QTest::newRow("the readme chosen in the file list") << "click"
                                                            << "readme.txt";
    }
    QTest::newRow("Open selected file") << "editfilemenu"
                                        << "Armor.txt";
    QTest::newRow("a new Combine file") << "createnest"
                                        << "Army.txt";
}

void TestCommands::noProgramForTextFiles() {
    QFETCH(QString, how);
    QFETCH(QString, file);
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    f.desktop.editorStarts = false;
    if (how == QLatin1String("click")) {
        f.clickFile(file);
    } else {
        if (how == QLatin1String("editfilemenu")) {
            f.clickFile(file);
        } else if (how == QLatin1String("createnest")) {
            selectFiles(f, {QStringLiteral("Armor.txt"), QStringLiteral("Infantry.txt")});
            f.desktop.typed.push_back(QStringLiteral("Army"));
        }
        trigger(f, qPrintable(how));
    }
    const QString path = w.folderPath() + file;
    QCOMPARE(f.desktop.editorPaths, QStringList{path});
    QVERIFY(!f.desktop.messages.isEmpty());
    QCOMPARE(f.desktop.messages.last().title, QStringLiteral("Cannot Open File"));
    QCOMPARE(f.desktop.messages.last().text,
             QStringLiteral("No program could be started to open the file ") +
                 QDir::toNativeSeparators(path) + QLatin1Char('.'));
}

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
