#pragma once

#include "platform/desktop.h"

#include <QPrinter>
#include <QString>

#include <memory>

// The desktop services of a window timed by a benchmark: every dialogue answered at once,
// none shown.
class SilentDesktop final : public vlm::Desktop {
public:
    void message(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    void beep() override {}
    bool openInEditor(const QByteArray&) override { return true; }
    std::unique_ptr<QPrinter> defaultPrinter() override { return nullptr; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, QString*) override {
        return {};
    }
};
