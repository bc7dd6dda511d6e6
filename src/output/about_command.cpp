#include "output/about_command.h"

#include "output/editor_command.h"
#include "output/help_window.h"
#include "platform/desktop.h"
#include "platform/desktop_habits.h"

#include <QCoreApplication>
#include <QFile>

namespace vlm {

namespace {
const QString blankLine = QStringLiteral("\r\n\r\n");

QString translated(const char* text) {
    return QCoreApplication::translate("vlm::About", text);
}
} // namespace

QString versionText(int major, int minor) {
    return QString::number(major + minor / 100.0, 'f', 2);
}

QString aboutText(int major, int minor, int revision) {
    return QStringLiteral("Vellamund V") + versionText(major, minor) + QStringLiteral(" r") +
           QString::number(revision) + blankLine +
           translated(QT_TRANSLATE_NOOP(
               "vlm::About", "Vellamund is written and maintained by the Vellamund developers.")) +
           blankLine +
           translated(QT_TRANSLATE_NOOP("vlm::About",
                                        "Copyright (C) 2026 The Vellamund developers. Free "
                                        "software under the MIT licence."));
}

QString aboutText() {
    return aboutText(VLM_VERSION_MAJOR, VLM_VERSION_MINOR, VLM_VERSION_PATCH);
}

QString creditsText() {
    return translated(QT_TRANSLATE_NOOP("vlm::About",
                                        "Thanks to the following people who have playtested "
                                        "VLM V2 and helped make it great:")) +
           blankLine +
           translated(QT_TRANSLATE_NOOP("vlm::About",
                                        "The members of our playtesting groups, whose games, "
                                        "reports and patience shaped this release."));
}

void showAbout(Desktop& desktop) {
    desktop.message(QStringLiteral("Vellamund"), aboutText());
}

void showCredits(Desktop& desktop) {
    desktop.message(translated(QT_TRANSLATE_NOOP("vlm::About", "VLM V2 Credits...")),
                    creditsText());
}

void showHelpFile(Desktop& desktop, QWidget* owner, const QByteArray& path) {
    if (helpOpensInTextEditor()) {
        openInTextEditor(desktop, path);
    } else {
        HelpWindow::showFile(owner, desktop, path);
    }
}

void openReadme(Desktop& desktop, QWidget* owner, const QString& helpFolder) {
    showHelpFile(desktop, owner, QFile::encodeName(helpFolder + QStringLiteral("readme.txt")));
}

} // namespace vlm
