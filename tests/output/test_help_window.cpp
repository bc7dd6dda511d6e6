// The program's own help window: the file as the lists' contents are read, read-only,
// with find, one window per file, and a box when the file cannot be shown.
#include "output/help_window.h"

#include "fake_desktop.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Fixture {
    QTemporaryDir dir;
    FakeDesktop desktop;
    QWidget owner;

    QByteArray write(const char* name, const QByteArray& bytes) const {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("cannot write fixture file");
        }
        return QFile::encodeName(path);
    }
};

QPlainTextEdit* textOf(vlm::HelpWindow* window) {
    return window->findChild<QPlainTextEdit*>(QStringLiteral("HelpText"));
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void showsTheFile_data();
    void showsTheFile();
    void findsAndWraps();
    void findFromTheKeyboard();
    void oneWindowPerFile();
    void aFileThatCannotBeShown();
};

void TestHelpWindow::showsTheFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8, its mark and CR LF left out") << QByteArray("\xef\xbb\xbf"
                                                                      "Caf\xc3\xa9\r\nLine two\r\n")
                                                        << "Caf\u00e9\nLine two\n";
    QTest::newRow("Windows-1252, lone CR and LF")
        << QByteArray("Caf\xe9\rLine two\n") << "Caf\u00e9\nLine two\n";
}

void TestHelpWindow::showsTheFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    Fixture f;
    vlm::HelpWindow* window =
        vlm::HelpWindow::showFile(&f.owner, f.desktop, f.write("readme.txt", bytes));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("readme.txt - Vellamund Help"));
    QCOMPARE(textOf(window)->toPlainText(), text);
    QVERIFY(textOf(window)->isReadOnly());
    QVERIFY(f.desktop.messages.isEmpty());
    QVERIFY(f.desktop.editorPaths.isEmpty());
}

void TestHelpWindow::findsAndWraps() {
    Fixture f;
    vlm::HelpWindow* window = vlm::HelpWindow::showFile(
        &f.owner, f.desktop, f.write("help.txt", "Roll one\nthen ROLL two\nend\n"));
    QVERIFY(window);
    const auto selectedAt = [window] {
        const QTextCursor cursor = textOf(window)->textCursor();
        return cursor.hasSelection() ? cursor.selectionStart() : -1;
    };
    QVERIFY(window->find(QStringLiteral("roll")));
    QCOMPARE(selectedAt(), 0);
    QVERIFY(window->find(QStringLiteral("roll")));
    QCOMPARE(selectedAt(), 14); // any letter case
    QVERIFY(window->find(QStringLiteral("roll")));
    QCOMPARE(selectedAt(), 0); // round from the start
    QVERIFY(window->find(QStringLiteral("roll"), true));
    QCOMPARE(selectedAt(), 14); // round from the end
    QVERIFY(!window->find(QStringLiteral("dice")));
}

void TestHelpWindow::findFromTheKeyboard() {
    Fixture f;
    QPointer<vlm::HelpWindow> window =
        vlm::HelpWindow::showFile(&f.owner, f.desktop, f.write("help.txt", "one two\none two\n"));
    QVERIFY(window);
    QApplication::setActiveWindow(window);
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("HelpFind"));
    auto* state = window->findChild<QLabel*>(QStringLiteral("HelpFindState"));
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("two"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(textOf(window)->textCursor().selectionStart(), 4);
    QTest::keyClick(window, Qt::Key_F3);
    QCOMPARE(textOf(window)->textCursor().selectionStart(), 12);
    QTest::keyClick(window, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(textOf(window)->textCursor().selectionStart(), 4);
    QVERIFY(state->text().isEmpty());
    box->setText(QStringLiteral("three"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(state->text(), QStringLiteral("Not found"));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!window); // closed and gone
}

void TestHelpWindow::oneWindowPerFile() {
    Fixture f;
    const QByteArray help = f.write("help.txt", "Help\n");
    const QByteArray other = f.write("other.txt", "Other\n");
    vlm::HelpWindow* first = vlm::HelpWindow::showFile(&f.owner, f.desktop, help);
    first->hide();
    QCOMPARE(vlm::HelpWindow::showFile(&f.owner, f.desktop, help), first);
    QVERIFY(first->isVisible());
    QVERIFY(vlm::HelpWindow::showFile(&f.owner, f.desktop, other) != first);
    QCOMPARE(f.owner.findChildren<vlm::HelpWindow*>().size(), 2);
}

void TestHelpWindow::aFileThatCannotBeShown() {
    Fixture f;
    const QByteArray missing = QFile::encodeName(f.dir.filePath(QStringLiteral("readme.txt")));
    QVERIFY(!vlm::HelpWindow::showFile(&f.owner, f.desktop, missing));
    QVERIFY(!vlm::HelpWindow::showFile(&f.owner, f.desktop, QFile::encodeName(f.dir.path())));
    QCOMPARE(f.desktop.messages.size(), 2);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Cannot Open File"));
    QCOMPARE(f.desktop.messages[0].text,
             QStringLiteral("The file ") + QDir::toNativeSeparators(QFile::decodeName(missing)) +
                 QStringLiteral(" cannot be shown: it does not exist."));
    QVERIFY(f.desktop.messages[1].text.endsWith(QStringLiteral(": it is not a file.")));
    QVERIFY(f.owner.findChildren<vlm::HelpWindow*>().isEmpty());
}

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
