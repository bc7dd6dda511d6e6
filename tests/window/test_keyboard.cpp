// The window without a mouse, and as assistive technology sees it: the file list's
// keys, the count box, F1, the file list's pop-up menu from the keyboard, and the names
// that screen readers read.
#include "window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

namespace {

// A folder of two small lists, the window on it, shown and active with the file list
// holding the focus as at start.
void openTwoLists(WindowFixture& f) {
    f.writeFile(QStringLiteral("A.txt"), "Alpha,1\r\n");
    f.writeFile(QStringLiteral("B.txt"), "Beta,2\r\n");
    vlm::VLM& w = f.open();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), f.find<QListWidget>("File1"));
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void firstKeyChoosesTheFirstFile_data();
    void firstKeyChoosesTheFirstFile();
    void clickIntoTheCountSelectsIt();
    void f1OpensTheReadme();
    void jobsOfAnInactiveWindowKeepItsFocus_data();
    void jobsOfAnInactiveWindowKeepItsFocus();
    void menuKeysOpenTheFileListMenu_data();
    void menuKeysOpenTheFileListMenu();
    void accessibleNames_data();
    void accessibleNames();
    void menuNamesHaveNoBlanks();
};

void TestKeyboard::firstKeyChoosesTheFirstFile_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Home") << int(Qt::Key_Home);
}

void TestKeyboard::firstKeyChoosesTheFirstFile() {
    QFETCH(int, key);
    WindowFixture f(false);
    openTwoLists(f);
    auto* files = f.find<QListWidget>("File1");
    // Having the focus makes no entry current and none highlighted.
    QVERIFY(!files->currentItem());
    QVERIFY(files->selectedItems().isEmpty());
    QTest::keyClick(files, Qt::Key(key));
    QCOMPARE(files->currentItem(), files->item(0));
    QVERIFY(files->item(0)->isSelected());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellamund V2 - A.txt"));
    QCOMPARE(f.window->table().ItemCount(), 1);
    // The next Down chooses the second file, not the first again.
    QTest::keyClick(files, Qt::Key_Down);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellamund V2 - B.txt"));
}

void TestKeyboard::clickIntoTheCountSelectsIt() {
    WindowFixture f(false);
    openTwoLists(f);
    auto* count = f.find<QLineEdit>("NumUnits");
    QTest::mouseClick(count, Qt::LeftButton, {}, QPoint(count->width() - 4, count->height() / 2));
    QCOMPARE(QApplication::focusWidget(), count);
    QCOMPARE(count->selectedText(), QStringLiteral("10"));
    QTest::keyClicks(count, QStringLiteral("25"));
    QCOMPARE(count->text(), QStringLiteral("25"));
    // A click while it has the focus places the caret as usual.
    QTest::mouseClick(count, Qt::LeftButton, {}, QPoint(2, count->height() / 2));
    QVERIFY(!count->hasSelectedText());
}

void TestKeyboard::f1OpensTheReadme() {
    WindowFixture f(false);
    f.writeFile(QStringLiteral("readme.txt"), "Help\r\n");
    openTwoLists(f);
    QTest::keyClick(f.find<QListWidget>("File1"), Qt::Key_F1);
    QCOMPARE(f.helpShown(), QStringList{f.window->programFolder() + QStringLiteral("readme.txt")});
}

void TestKeyboard::jobsOfAnInactiveWindowKeepItsFocus_data() {
    QTest::addColumn<bool>("fromCommandLine");
    QTest::newRow("a file clicked") << false;
    QTest::newRow("a file given at start") << true;
}

// Without a window manager the window may be inactive when a job starts and become
// active while it runs, when only Re-Roll can take the focus. The focus stays where the
// user left it, not on Re-Roll, where Space would roll again.
void TestKeyboard::jobsOfAnInactiveWindowKeepItsFocus() {
    QFETCH(bool, fromCommandLine);
    WindowFixture f(false);
    QByteArray lines;
    for (int i = 0; i < 2000; ++i) {
        lines += "Unit " + QByteArray::number(i) + ",1\r\n";
    }
    f.writeFile(QStringLiteral("A.txt"), lines);
    vlm::VLM& w = f.open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.setJobTimeSlice(std::chrono::milliseconds(0));
    f.whenDuring([&w] { return w.busy(); }, [&w] { w.activateWindow(); });
    auto* files = f.find<QListWidget>("File1");
    if (fromCommandLine) {
        w.chooseFile(QFile::encodeName(f.path(QStringLiteral("A.txt"))));
    } else {
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(files->item(0)).center());
    }
    QCOMPARE(w.table().ItemCount(), 2000);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), files);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(w.selections().RollCount, 0);
}

void TestKeyboard::menuKeysOpenTheFileListMenu_data() {
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("Shift+F10") << false;
    QTest::newRow("the Menu key") << true;
}

void TestKeyboard::menuKeysOpenTheFileListMenu() {
    QFETCH(bool, menuKey);
    WindowFixture f(false);
    openTwoLists(f);
    auto* files = f.find<QListWidget>("File1");
    // Both files chosen from the keyboard, then a Combine file made from them.
    QTest::keyClick(files, Qt::Key_Down);
    QTest::keyClick(files, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(files->selectedItems().size(), 2);
    if (menuKey) {
        // What the platform sends for the Menu key.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                files->viewport()->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(files->viewport(), &event);
    } else {
        QTest::keyClick(files, Qt::Key_F10, Qt::ShiftModifier);
    }
    auto* menu = f.find<QMenu>("editmenu");
    QTRY_VERIFY(menu->isVisible());
    // At the current entry, not wherever the mouse happens to be.
    const QRect current = files->visualItemRect(files->currentItem());
    QCOMPARE(menu->pos(), files->viewport()->mapToGlobal(current.bottomLeft()));
    f.desktop.typed.push_back(QStringLiteral("Both"));
    QTest::keyClick(menu, Qt::Key_Up); // the last item
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(f.readFile(QStringLiteral("Both.txt")), QByteArray("A.txt,1\r\nB.txt,1\r\n"));
    QVERIFY(!files->selectedItems().isEmpty());
}

void TestKeyboard::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::newRow("Dir1") << "Dir1"
                          << "Label1_0";
    QTest::newRow("File1") << "File1"
                           << "Label1_1";
    QTest::newRow("Avail") << "Avail"
                           << "Label1_2";
    QTest::newRow("Selected") << "Selected"
                              << "Label1_3";
    QTest::newRow("NumUnits") << "NumUnits"
                              << "Label1_4";
    QTest::newRow("Drive1") << "Drive1"
                            << "Label1_5";
}

void TestKeyboard::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, label);
    WindowFixture f(false);
    f.open().show();
    auto* widget = f.window->findChild<QWidget*>(control);
    auto* heading = f.window->findChild<QLabel*>(label);
    QVERIFY(widget && heading);
    QCOMPARE(heading->buddy(), widget);
    QCOMPARE(widget->accessibleName(), heading->text());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    if (qobject_cast<QComboBox*>(widget)) {
        // On Linux a combo box's spoken name is its current text; screen readers find
        // its heading through the label relation that the buddy gives.
        bool labelled = false;
        for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
            labelled = labelled || other->object() == heading;
        }
        QVERIFY(labelled);
    } else {
        QCOMPARE(iface->text(QAccessible::Name), heading->text());
    }
}

void TestKeyboard::menuNamesHaveNoBlanks() {
    WindowFixture f(false);
    f.open().show();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f.window->menuBar());
    QVERIFY(bar);
    QStringList names;
    for (int i = 0; i < bar->childCount(); ++i) {
        names << bar->child(i)->text(QAccessible::Name);
        // Each still leads to its menu, which bears the same name.
        QAccessibleInterface* menu = bar->child(i)->child(0);
        QVERIFY(menu);
        QCOMPARE(menu->text(QAccessible::Name), names.last());
        QCOMPARE(bar->child(i)->parent()->object(), f.window->menuBar());
    }
    QCOMPARE(names, (QStringList{"File", "Edit", "Help"}));
    // The look in the menu bar is unchanged.
    QCOMPARE(f.find<QMenu>("filemenu")->title(), QStringLiteral("&File   "));
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
