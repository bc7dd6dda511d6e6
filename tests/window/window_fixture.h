#pragma once

#include "fake_desktop.h"
#include "output/help_window.h"
#include "platform/desktop_habits.h"
#include "window/vlm.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

// The lines a list view shows.
inline QStringList lines(const QListView* view) {
    QStringList result;
    for (int i = 0; i < view->model()->rowCount(); ++i) {
        result << view->model()->index(i, 0).data().toString();
    }
    return result;
}

// A program folder of its own (with the sample lists when asked) and the real window
// built on it with the fake desktop.
struct WindowFixture {
    QTemporaryDir dir;
    FakeDesktop desktop;
    ScriptedRandom random;
    std::unique_ptr<vlm::VLM> window;
    QByteArrayList rawFiles;

    explicit WindowFixture(bool withSamples = true) {
        if (withSamples) {
            const QDir data(QStringLiteral(VLM_DATA_DIR));
            for (const QString& name : data.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
                QFile::copy(data.filePath(name), path(name));
            }
        }
    }

    ~WindowFixture() {
        // QTemporaryDir removes through QString names and would leave these behind.
        for (const QByteArray& path : rawFiles) {
            std::remove(path.constData());
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes a file whose name (relative to the folder) is given as the bytes stored,
    // which need not be UTF-8.
    void writeRawFile(const QByteArray& name, const QByteArray& bytes) {
        const QByteArray full = QFile::encodeName(dir.path()) + '/' + name;
        FILE* file = std::fopen(full.constData(), "wb");
        if (!file ||
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) != size_t(bytes.size())) {
            qFatal("cannot write fixture file");
        }
        std::fclose(file);
        rawFiles << full;
    }

    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qFatal("cannot write fixture file");
        }
        file.write(bytes);
    }

    QByteArray readFile(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    vlm::VLM& open() {
        window = std::make_unique<vlm::VLM>(dir.path(), desktop, random,
                                            [] { return std::uint64_t{42}; });
        return *window;
    }

    // The help files shown, as this system shows them: in the editor on Windows, in the
    // program's own help windows elsewhere.
    QStringList helpShown() const {
        if (vlm::helpOpensInTextEditor()) {
            return desktop.editorPaths;
        }
        QStringList shown;
        for (const vlm::HelpWindow* help : window->findChildren<vlm::HelpWindow*>()) {
            shown << QFile::decodeName(help->path());
        }
        return shown;
    }

    template <typename T> T* find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // Clicks a file of the file list the way a person does.
    void clickFile(const QString& name) const {
        auto* files = find<QListWidget>("File1");
        const auto found = files->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(found.first()).center());
    }

    // Loads `file` and rolls `count` units.
    void roll(const QString& file, int count) const {
        clickFile(file);
        find<QLineEdit>("NumUnits")->setText(QString::number(count));
        QTest::mouseClick(find<QPushButton>("PickButton"), Qt::LeftButton);
    }

    // Runs `action` once `ready` holds, checked at every event pass of the jobs that
    // follow. The check ends with the window, so it never outlives what it looks at.
    void whenDuring(std::function<bool()> ready, std::function<void()> action) const {
        auto* timer = new QTimer(window.get());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, window.get(), [timer, ready, action] {
            if (ready()) {
                timer->stop();
                timer->deleteLater();
                action();
            }
        });
        timer->start();
    }
};
