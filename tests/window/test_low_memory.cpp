// The window near its memory limit: a load that does not fit ends in the "Not Enough
// Memory" box, and the window goes on working. The window runs in a child process of
// this test under a 200 MB address-space limit (as `ulimit -v 200000` sets it), with the
// program's real message boxes, on an X server of its own when Xvfb is there: the
// toolkit paints there as on a desktop, with threads of its own.
#include "base/large_buffers.h"
#include "platform/qt_desktop.h"
#include "selection/random_source.h"
#include "window/vlm.h"

#include "child_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace {

// A list of a million lines of names `tail` long after their number, all different.
[[maybe_unused]] void writeList(const QString& path, int tail) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    const QByteArray tailText(tail, 'x');
    QByteArray text;
    for (int i = 0; i < 1000000; ++i) {
        text += "Unit " + QByteArray::number(i) + ' ' + tailText + ',' +
                QByteArray::number(i % 9 + 1) + "\r\n";
        if (text.size() > (1 << 20)) {
            file.write(text);
            text.clear();
        }
    }
    file.write(text);
}

// The child: loads a list of a million lines (which fits, but only just), then one of
// longer lines (which does not), answering the message boxes, then a small list, and
// rolls. It prints each message box's title and the listing's line count.
int runWindow(const QString& folder) {
    vlm::tuneMemoryForTheWindow(); // as the program's main does
    int argc = 1;
    char name[] = "test_low_memory";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    vlm::QtDesktop desktop;
    vlm::Rng64 random(7);
    vlm::VLM window(folder, desktop, random, vlm::freshSeed);
    desktop.setParent(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 3;
    }
    // Each message box is read and closed once it shows.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("message: %s\n", qPrintable(box->windowTitle()));
            std::fflush(stdout);
            box->accept();
        }
    });
    answer.start(20);
    QApplication::processEvents();
    auto* files = window.findChild<QListWidget*>(QStringLiteral("File1"));
    const auto choose = [&](const QString& file) {
        files->setCurrentItem(files->findItems(file, Qt::MatchExactly).first());
        window.File1_Click();
        QApplication::processEvents();
    };
    choose(QStringLiteral("Million.txt"));
    choose(QStringLiteral("Large.txt"));
    choose(QStringLiteral("Armor.txt"));
    window.findChild<QLineEdit*>(QStringLiteral("NumUnits"))->setText(QStringLiteral("1000"));
    window.findChild<QCheckBox*>(QStringLiteral("GroupOpt"))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("PickButton"))->click();
    QApplication::processEvents();
    const QAbstractItemModel* listing =
        window.findChild<QListView*>(QStringLiteral("Selected"))->model();
    std::printf("listing: %d lines, first %s\n", listing->rowCount(),
                qPrintable(listing->index(0, 0).data().toString()));
    return 0;
}

} // namespace

class TestLowMemory : public QObject {
    Q_OBJECT

private slots:
    void loadBeyondTheLimitEndsInAMessage() {
#if defined(_WIN32)
        QSKIP("the address-space limit is set here on POSIX systems only");
#elif defined(VLM_UNDER_SANITIZER)
        QSKIP("the sanitizers need far more address space than the limit leaves");
#else
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeList(dir.filePath(QStringLiteral("Million.txt")), 0);
        writeList(dir.filePath(QStringLiteral("Large.txt")), 40);
        QFile armor(dir.filePath(QStringLiteral("Armor.txt")));
        QVERIFY(armor.open(QIODevice::WriteOnly));
        armor.write("Light tank,3\r\nHeavy tank,1\r\n");
        armor.close();

        QProcess server;
        const QString display = startX(server);
        QProcess child;
        startChild(child, {QStringLiteral("--window"), dir.path()}, display, 200000);
        // A window that froze never ends.
        if (!child.waitForFinished(60'000)) {
            child.kill();
            child.waitForFinished();
            QFAIL("the window froze");
        }
        const QByteArray out = child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // The million lines fit; the longer ones do not, and say so.
        QVERIFY2(out.startsWith("message: Not Enough Memory\nlisting: 2 lines, first "), out);
        QVERIFY2(out.endsWith(" x Heavy tank\n"), out); // sorted: Heavy before Light
#endif
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--window") {
        return runWindow(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestLowMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_low_memory.moc"
