// The window as it opens and closes: its controls and menus, start-up from the
// settings file, and the save at closing.
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

class TestStartup : public QObject {
    Q_OBJECT

    static QByteArray ini(const char* text) {
        QByteArray bytes(text);
        return bytes.replace("\n", "\r\n");
    }

private slots:
    void controls_data();
    void controls();
    void menus_data();
    void menus();
    void firstStartWithoutSettings();
    void otherLinesSurviveASave();
    void storedWindowState_data();
    void storedWindowState();
    void storedGroupChecksSort();
    void wideScreenGeometryComesBack();
    void sizeBeyondTheDesktopIsCut_data();
    void sizeBeyondTheDesktopIsCut();
};

void TestStartup::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("PickButton") << "PickButton"
                                << "Re-Roll";
    QTest::newRow("CopyButton") << "CopyButton"
                                << "Copy to Clipboard";
    QTest::newRow("PrintButton") << "PrintButton"
                                 << "Print Listing";
    QTest::newRow("SortOpt") << "SortOpt"
                             << "Sort Selected Items";
    QTest::newRow("GroupOpt") << "GroupOpt"
                              << "Group Selected Items";
    QTest::newRow("NumUnits") << "NumUnits"
                              << "10";
    QTest::newRow("Label1_0") << "Label1_0"
                              << "Operating Folder:";
    QTest::newRow("Label1_1") << "Label1_1"
                              << "Available Files:";
    QTest::newRow("Label1_2") << "Label1_2"
                              << "Available Items and Frequency:";
    QTest::newRow("Label1_3") << "Label1_3"
                              << "Selections:";
    QTest::newRow("Label1_4") << "Label1_4"
                              << "# Selections/Rolls";
    QTest::newRow("Label1_5") << "Label1_5"
                              << "Drives:";
    QTest::newRow("Info") << "Info"
                          << "";
    for (const char* name :
         {"Dir1", "Div", "File1", "Avail", "Drive1", "Phantom", "Selected", "Phantom2"}) {
        QTest::newRow(name) << name << QString();
    }
}

void TestStartup::controls() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    WindowFixture f;
    f.open();
    auto* control = f.window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    auto* frame = f.find<QFrame>("Frame");
    // Everything but PickButton sits in Frame, so disabling Frame leaves only Cancel live.
    QCOMPARE(frame->isAncestorOf(control), name != QLatin1String("PickButton"));
    if (!text.isNull()) {
        QString shown;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            shown = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            shown = label->text();
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            shown = edit->text();
        }
        QCOMPARE(shown, text);
    }
}

void TestStartup::menus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("shortcuts");
    QTest::newRow("filemenu") << "filemenu"
                              << "&File   " << QStringList{"Open &Table...",
                                                           "Save Listing &As...",
                                                           "-",
                                                           "&Print to current Windows printer",
                                                           "-",
                                                           "E&xit"}
                              << QStringList{"", "", "", "Ctrl+P", "", "Ctrl+Q"};
    QTest::newRow("editmenu2") << "editmenu2"
                               << " &Edit   "
                               << QStringList{"&Copy Selections to Clipboard", "Show &Odds...", "-",
                                              "Roll with &Seed...", "Draw as a &Deck"}
                               << QStringList{"Ctrl+C", "", "", "", ""};
    QTest::newRow("helpmenu") << "helpmenu"
                              << " &Help   "
                              << QStringList{"&View Readme file (help)", "-", "C&redits...", "-",
                                             "&About VLM..."}
                              << QStringList{"F1", "", "", "", ""};
    QTest::newRow("editmenu") << "editmenu"
                              << "Edit"
#ifdef Q_OS_WIN
                              << QStringList{"Open selected file with NotePad", "-",
                                             "Create Nested File with Selected files"}
#else
                              << QStringList{"Open selected file in text editor", "-",
                                             "Create Nested File with Selected files"}
#endif
                              << QStringList{"", "", ""};
}

void TestStartup::menus() {
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    QFETCH(QStringList, shortcuts);
    WindowFixture f;
    f.open();
    auto* m = f.window->findChild<QMenu*>(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), caption);
    // The file list's pop-up menu is not in the menu bar.
    QCOMPARE(f.window->menuBar()->actions().contains(m->menuAction()),
             menu != QLatin1String("editmenu"));
    const QList<QAction*> actions = m->actions();
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < actions.size(); ++i) {
        // A separator is a line, never a "-" or a heading of its own.
        QCOMPARE(actions[i]->isSeparator(), items[i] == QLatin1String("-"));
        QCOMPARE(actions[i]->isSeparator() ? QStringLiteral("-") : actions[i]->text(), items[i]);
        if (actions[i]->isSeparator()) {
            QVERIFY(actions[i]->text().isEmpty());
        }
        QCOMPARE(actions[i]->shortcut().toString(), shortcuts[i]);
    }
}

void TestStartup::firstStartWithoutSettings() {
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2"));
    QCOMPARE(w.windowState(), Qt::WindowNoState);
    const double tpp = w.twipsPerPixel();
    QCOMPARE(qRound(w.width() * tpp), 9600);
    QCOMPARE(qRound(w.height() * tpp), 6345);
    QVERIFY(!f.find<QCheckBox>("SortOpt")->isChecked());
    QVERIFY(!f.find<QCheckBox>("GroupOpt")->isChecked());
    QCOMPARE(f.find<QListView>("Avail")->model()->rowCount(), 0);
    QCOMPARE(f.find<QListView>("Selected")->model()->rowCount(), 0);
    auto* files = f.find<QListWidget>("File1");
    QStringList names;
    for (int i = 0; i < files->count(); ++i) {
        names << files->item(i)->text();
    }
    QVERIFY2(names.contains(QStringLiteral("Combined Arms.txt")), qPrintable(names.join(u',')));
    QVERIFY(names.contains(QStringLiteral("readme.txt")));
    QCOMPARE(w.folderPath(), QDir(f.dir.path()).absolutePath() + QLatin1Char('/'));

    w.close();
    QCOMPARE(f.readFile(QStringLiteral("VLM.ini")),
             ini("[Position]\nWindowState=0\nLeft=0\nTop=0\nWidth=9600\nHeight=6345\nDiv=3312\n"
                 "SortOpt=0\nGroupOpt=0\n"));
}

void TestStartup::otherLinesSurviveASave() {
    WindowFixture f(false);
    const QByteArray before = ini("; kept by hand\n[Other]\nKey=1\n\n[Position]\nWidth=9000\n"
                                  "Height=6000\nColour=red\n\n[Last]\nx=y\n");
    f.writeFile(QStringLiteral("VLM.ini"), before);
    f.open().close();
    const QByteArray after = f.readFile(QStringLiteral("VLM.ini"));
    for (const char* kept : {"; kept by hand\r\n[Other]\r\nKey=1\r\n\r\n[Position]\r\n",
                             "Colour=red\r\n", "[Last]\r\nx=y\r\n"}) {
        QVERIFY2(after.contains(kept), kept);
    }
    QVERIFY(after.contains("Width=9000\r\n"));
    QVERIFY(after.contains("GroupOpt=0\r\n"));
    f.window.reset();
    f.open().close();
    QCOMPARE(f.readFile(QStringLiteral("VLM.ini")), after);
}

void TestStartup::storedWindowState_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("state");
    QTest::newRow("maximised") << ini("[Position]\nWindowState=2\n") << int(Qt::WindowMaximized);
    QTest::newRow("minimised") << ini("[Position]\nWindowState=1\nLeft=1500\nTop=1500\n"
                                      "Width=12000\nHeight=9000\n")
                               << int(Qt::WindowMinimized);
}

void TestStartup::storedWindowState() {
    QFETCH(QByteArray, settings);
    QFETCH(int, state);
    WindowFixture f(false);
    f.writeFile(QStringLiteral("VLM.ini"), settings);
    vlm::VLM& w = f.open();
    QCOMPARE(int(w.windowState()), state);
    if (state == Qt::WindowMinimized) {
        // The native window knows it before it is shown: a window manager maps it
        // minimised only when told before the window first appears.
        QVERIFY(w.windowHandle());
        QVERIFY(w.windowHandle()->windowStates() & Qt::WindowMinimized);
        w.show();
        QVERIFY(w.isMinimized());
        // None of the stored geometry is applied.
        const double tpp = w.twipsPerPixel();
        QVERIFY(qRound(w.width() * tpp) != 12000);
        QVERIFY(w.x() != qRound(1500 / tpp));
        // Closing while minimised leaves the file exactly as it was.
        w.close();
        QCOMPARE(f.readFile(QStringLiteral("VLM.ini")), settings);
    }
}

void TestStartup::storedGroupChecksSort() {
    WindowFixture f(false);
    f.writeFile(QStringLiteral("VLM.ini"), ini("[Position]\nSortOpt=0\nGroupOpt=1\n"));
    f.open();
    QVERIFY(f.find<QCheckBox>("SortOpt")->isChecked());
    QVERIFY(f.find<QCheckBox>("GroupOpt")->isChecked());
    QVERIFY(!f.window->busy());
}

void TestStartup::wideScreenGeometryComesBack() {
    // Values beyond 16 bits: a window the program saved across both screens or left of
    // the primary one.
    WindowFixture f(false);
    f.writeFile(QStringLiteral("VLM.ini"),
                ini("[Position]\nWindowState=0\nLeft=-3000\nTop=300\nWidth=40005\nHeight=9000\n"));
    vlm::VLM& w = f.open();
    const double tpp = w.twipsPerPixel();
    QCOMPARE(w.width(), qRound(40005 / tpp));
    QCOMPARE(w.x(), qRound(-3000 / tpp));
}

void TestStartup::sizeBeyondTheDesktopIsCut_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("far beyond") << 491505 << 491505 << 300 << 450;
    QTest::newRow("wider only, placed on the second screen") << 99990 << 9000 << 30000 << 1500;
    QTest::newRow("placed far off every screen") << 491505 << 491505 << 300000 << -300000;
}

void TestStartup::sizeBeyondTheDesktopIsCut() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, left);
    QFETCH(int, top);
    WindowFixture f(false);
    f.writeFile(QStringLiteral("VLM.ini"), ini(QStringLiteral("[Position]\nWindowState=0\nLeft=%1\n"
                                                              "Top=%2\nWidth=%3\nHeight=%4\n")
                                                   .arg(left)
                                                   .arg(top)
                                                   .arg(width)
                                                   .arg(height)
                                                   .toLatin1()
                                                   .constData()));
    vlm::VLM& w = f.open();
    const double tpp = w.twipsPerPixel();
    // All screens together, not the screen the window is on.
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    QCOMPARE(desktop, QSize(4480, 1440));
    QCOMPARE(w.width(), std::min(qRound(width / tpp), desktop.width()));
    QCOMPARE(w.height(), std::min(qRound(height / tpp), desktop.height()));
    QCOMPARE(w.pos(), QPoint(qRound(left / tpp), qRound(top / tpp)));
    // What is saved is the cut size, so the next start is sound.
    w.show();
    w.close();
    const QByteArray saved = f.readFile(QStringLiteral("VLM.ini"));
    QVERIFY2(saved.contains("Width=" + QByteArray::number(qRound(w.width() * tpp)) + "\r\n"),
             saved.constData());
}

int main(int argc, char* argv[]) {
    // Two screens side by side, so that the whole desktop is more than the primary screen.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VLM_FIXTURES "/two_screens.json");
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_startup.moc"
