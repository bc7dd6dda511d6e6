#pragma once

#include "platform/desktop.h"

class QWidget;

namespace vlm {

// A message's text as the message box is given it: text with line breaks of its own as
// preformatted rich text that keeps exactly those lines, other text as it is.
QString messageBoxText(const QString& text);

// The real desktop: Qt's message boxes, input dialog, beep, the system's text editor
// (platform/editor_choice.h), the default printer and the file dialogues.
class QtDesktop final : public Desktop {
public:
    explicit QtDesktop(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    QString input(const QString& title, const QString& prompt, const QString& defaultText) override;
    void beep() override;
    bool openInEditor(const QByteArray& path) override;
    std::unique_ptr<QPrinter> defaultPrinter() override;
    QString openFileName(const QString& title, const QString& folder,
                         const QString& filters) override;
    QString saveFileName(const QString& title, const QString& suggestedPath, const QString& filters,
                         QString* filter) override;

private:
    QWidget* parent_;
};

} // namespace vlm
