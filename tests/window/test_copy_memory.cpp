// Copy and Print of a long listing near the memory limit. The window (a child of this
// test, see child_window.h) copies a listing of one 40 MB line, which another program
// pastes through the X server; with less room than a copy takes, a box says so. Either
// way the window goes on with its listing.
#include "base/large_buffers.h"
#include "platform/qt_desktop.h"
#include "selection/random_source.h"
#include "window/vlm.h"

#include "child_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

constexpr int lineBytes = 40'000'000;

#if !defined(_WIN32) && !defined(VLM_UNDER_SANITIZER)

// The real desktop, but for its printer, which prints into `pdfPath`.
class PdfDesktop final : public vlm::Desktop {
public:
    vlm::QtDesktop real;
    QString pdfPath;

    void message(const QString& title, const QString& text) override { real.message(title, text); }
    bool question(const QString& title, const QString& text) override {
        return real.question(title, text);
    }
    QString input(const QString& title, const QString& prompt, const QString& text) override {
        return real.input(title, prompt, text);
    }
    void beep() override { real.beep(); }
    bool openInEditor(const QByteArray& path) override { return real.openInEditor(path); }
    std::unique_ptr<QPrinter> defaultPrinter() override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        return printer;
    }
    QString openFileName(const QString& title, const QString& folder,
                         const QString& filters) override {
        return real.openFileName(title, folder, filters);
    }
    QString saveFileName(const QString& title, const QString& suggestedPath, const QString& filters,
                         QString* filter) override {
        return real.saveFileName(title, suggestedPath, filters, filter);
    }
};

// Takes all the memory that is left but about `left` bytes: blocks as large as can be
// had, halved down to 64 KB (the allocator keeps blocks let go earlier, some reachable
// only by a large request), then the smallest of them given back.
class Squeeze {
public:
    explicit Squeeze(std::size_t left) {
        blocks_.reserve(1 << 16);
        for (std::size_t size = std::size_t{256} << 20; size >= (std::size_t{64} << 10);
             size /= 2) {
            while (blocks_.size() < blocks_.capacity()) {
                void* block = std::malloc(size);
                if (block == nullptr) {
                    break;
                }
                blocks_.push_back({block, size});
            }
        }
        // Taken largest first: the smallest are last.
        for (std::size_t given = 0; given < left && !blocks_.empty(); blocks_.pop_back()) {
            given += blocks_.back().size;
            std::free(blocks_.back().block);
        }
    }
    ~Squeeze() {
        for (const Block& block : blocks_) {
            std::free(block.block);
        }
    }
    Squeeze(const Squeeze&) = delete;
    Squeeze& operator=(const Squeeze&) = delete;

private:
    struct Block {
        void* block;
        std::size_t size;
    };
    std::vector<Block> blocks_;
};

void say(const QByteArray& text) {
    std::printf("%s\n", text.constData());
    std::fflush(stdout);
}

// The child: rolls ten from Long.txt grouped and says "ready"; then, at each line its
// parent writes, "squeeze" prints and copies the listing with less room left than a copy
// of it takes ("squeezed" once done), "copy" gives the room back, prints, copies and
// says "copied" with the listing's hash, and "quit" says it once more as "listing". Each
// message box's title is said when it shows, and the box closed.
int runWindow(const QString& folder) {
    vlm::tuneMemoryForTheWindow(); // as the program's main does
    int argc = 1;
    char name[] = "test_copy_memory";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    PdfDesktop desktop;
    desktop.pdfPath = QDir(folder).filePath(QStringLiteral("printed.pdf"));
    vlm::Rng64 random(7);
    vlm::VLM window(folder, desktop, random, vlm::freshSeed);
    desktop.real.setParent(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 3;
    }
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            say("message: " + box->windowTitle().toUtf8());
            box->accept();
        }
    });
    answer.start(20);
    auto* files = window.findChild<QListWidget*>(QStringLiteral("File1"));
    files->setCurrentItem(files->findItems(QStringLiteral("Long.txt"), Qt::MatchExactly).first());
    window.File1_Click();
    window.findChild<QLineEdit*>(QStringLiteral("NumUnits"))->setText(QStringLiteral("10"));
    window.findChild<QCheckBox*>(QStringLiteral("GroupOpt"))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("PickButton"))->click();
    QApplication::processEvents();
    auto* copy = window.findChild<QPushButton*>(QStringLiteral("CopyButton"));
    auto* print = window.findChild<QPushButton*>(QStringLiteral("PrintButton"));
    const auto sayListing = [&window](const QByteArray& what) {
        const std::string_view text = window.listingBytes();
        say(what + ' ' +
            QCryptographicHash::hash(
                QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                QCryptographicHash::Sha256)
                .toHex());
    };
    say("ready");

    std::unique_ptr<Squeeze> squeeze;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char line[32];
        if (std::fgets(line, sizeof line, stdin) == nullptr) {
            QApplication::exit(4);
        } else if (QByteArray(line) == "squeeze\n") {
            squeeze = std::make_unique<Squeeze>(window.listingBytes().size() / 2);
            print->click();
            copy->click();
            say("squeezed");
        } else if (QByteArray(line) == "copy\n") {
            squeeze.reset();
            print->click();
            copy->click();
            sayListing("copied");
        } else if (QByteArray(line) == "quit\n") {
            sayListing("listing");
            QApplication::quit();
        }
    });
    return QApplication::exec();
}

// The child's output up to and with the next line that begins with `start`; empty when
// none came within a minute.
QByteArray outputUntil(QProcess& child, const QByteArray& start) {
    QByteArray out;
    for (;;) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine();
            out += line;
            if (line.startsWith(start)) {
                return out;
            }
        }
        if (!child.waitForReadyRead(60'000)) {
            return {};
        }
    }
}

// What another program gets when it pastes the clipboard of `display` as `target`.
QByteArray pasted(const QString& xclip, const QString& display, const QString& target) {
    QProcess paste;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    paste.setProcessEnvironment(environment);
    paste.start(xclip, {QStringLiteral("-o"), QStringLiteral("-selection"),
                        QStringLiteral("clipboard"), QStringLiteral("-t"), target});
    paste.waitForFinished(60'000);
    return paste.readAllStandardOutput();
}

QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

#endif

} // namespace

class TestCopyMemory : public QObject {
    Q_OBJECT

private slots:
    // Printed and copied with less room than a copy of the listing takes, boxes say so:
    // nothing is printed, the clipboard is left empty. Copied with room for one copy but
    // not for the toolkit's conversions (a UTF-16 copy, then a UTF-8 one made at paste
    // time), the listing is pasted whole as UTF-8, whole or not at all as Latin-1, and the
    // window stays; printed, only what the page shows of the long line is laid out. The
    // listing stays as it was throughout.
    void copyAndPrintNearTheLimit() {
#if defined(_WIN32)
        QSKIP("the address-space limit is set here on POSIX systems only");
#elif defined(VLM_UNDER_SANITIZER)
        QSKIP("the sanitizers need far more address space than the limit leaves");
#else
        const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
        if (xclip.isEmpty()) {
            QSKIP("xclip, the program that pastes here, is not installed");
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile list(dir.filePath(QStringLiteral("Long.txt")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(QByteArray(lineBytes, 'A') + ",1\r\nB,1\r\n");
        list.close();
        QProcess server;
        const QString display = startX(server);
        if (display.isEmpty()) {
            QSKIP("the clipboard is pasted from through an X server, and Xvfb is not installed");
        }
        QProcess child;
        startChild(child, {QStringLiteral("--window"), dir.path()}, display, 350000);
        QVERIFY2(!outputUntil(child, "ready").isEmpty(), "the window did not roll");

        child.write("squeeze\n");
        QCOMPARE(outputUntil(child, "squeezed"),
                 "message: Not Enough Memory\nmessage: Not Enough Memory\nsqueezed\n");
        QVERIFY(pasted(xclip, display, QStringLiteral("UTF8_STRING")).isEmpty());
        QFile printed(dir.filePath(QStringLiteral("printed.pdf")));
        QVERIFY(!printed.exists());

        child.write("copy\n");
        const QByteArray copied = outputUntil(child, "copied ");
        QVERIFY2(copied.startsWith("copied "), copied);
        const QByteArray hash = copied.mid(copied.indexOf(' ') + 1).trimmed();
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QCOMPARE(printed.read(5), "%PDF-");
        const QByteArray utf8 = pasted(xclip, display, QStringLiteral("UTF8_STRING"));
        QCOMPARE(utf8.size(), lineBytes + 13); // "N x " and CR LF, then "M x B" and CR LF
        QCOMPARE(sha256(utf8), hash);
        const QByteArray latin1 = pasted(xclip, display, QStringLiteral("STRING"));
        QVERIFY(latin1.isEmpty() || latin1 == utf8);
        QCOMPARE(child.state(), QProcess::Running);

        child.write("quit\n");
        QCOMPARE(outputUntil(child, "listing ").trimmed(), "listing " + hash);
        QVERIFY(child.waitForFinished(60'000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
#endif
    }
};

int main(int argc, char** argv) {
#if !defined(_WIN32) && !defined(VLM_UNDER_SANITIZER)
    if (argc == 3 && QByteArray(argv[1]) == "--window") {
        return runWindow(QString::fromLocal8Bit(argv[2]));
    }
#endif
    QCoreApplication app(argc, argv);
    TestCopyMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_copy_memory.moc"
