#include "platform/qt_desktop.h"

#include "platform/editor_choice.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>

namespace vlm {

QString messageBoxText(const QString& text) {
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    // The program broke these lines itself: shown as they are, never wrapped again (a
    // message box wraps lines longer than half the screen, leaving single words on lines).
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QStringLiteral("<p style=\"white-space:pre\">") +
           lines.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

void QtDesktop::message(const QString& title, const QString& text) {
    const QString shown = messageBoxText(text);
    QMessageBox box(QMessageBox::Information, title, QString(), QMessageBox::Ok, parent_);
    // Set explicitly: a plain text that merely looks like markup is shown as it is.
    box.setTextFormat(shown == text ? Qt::PlainText : Qt::RichText);
    box.setText(shown);
    box.exec();
}

bool QtDesktop::question(const QString& title, const QString& text) {
    return QMessageBox::question(parent_, title, text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

QString QtDesktop::input(const QString& title, const QString& prompt, const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

void QtDesktop::beep() {
    QApplication::beep();
}

bool QtDesktop::openInEditor(const QByteArray& path) {
    return startTextEditor(path.toStdString());
}

std::unique_ptr<QPrinter> QtDesktop::defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return nullptr;
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

QString QtDesktop::openFileName(const QString& title, const QString& folder,
                                const QString& filters) {
    return QFileDialog::getOpenFileName(parent_, title, folder, filters);
}

QString QtDesktop::saveFileName(const QString& title, const QString& suggestedPath,
                                const QString& filters, QString* filter) {
    return QFileDialog::getSaveFileName(parent_, title, suggestedPath, filters, filter);
}

} // namespace vlm
