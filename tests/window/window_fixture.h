#pragma once

#include "fake_desktop.h"
#include "window/vlm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A program folder of its own (with the sample lists when asked) and the real window
// built on it with the fake desktop.
struct WindowFixture {
    QTemporaryDir dir;
    FakeDesktop desktop;
    ScriptedRandom random;
    std::unique_ptr<vlm::VLM> window;

    explicit WindowFixture(bool withSamples = true) {
        if (withSamples) {
            const QDir data(QStringLiteral(VLM_DATA_DIR));
            for (const QString& name : data.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
                QFile::copy(data.filePath(name), path(name));
            }
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }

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

    template <typename T> T* find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
};
