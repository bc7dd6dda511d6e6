#include "output/editor_command.h"

#include "platform/desktop.h"

#include <QDir>

namespace vlm {

bool openInTextEditor(Desktop& desktop, const QString& path) {
    if (desktop.openInEditor(path)) {
        return true;
    }
    // Without a word the user would wait for an editor that never comes.
    desktop.message(QStringLiteral("Cannot Open File"),
                    QStringLiteral("No program could be started to open the file ") +
                        QDir::toNativeSeparators(path) + QLatin1Char('.'));
    return false;
}

} // namespace vlm
