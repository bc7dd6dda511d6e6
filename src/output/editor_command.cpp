#include "output/editor_command.h"

#include "output/shown_text.h"
#include "platform/desktop.h"

namespace vlm {

bool openInTextEditor(Desktop& desktop, const QByteArray& path) {
    if (desktop.openInEditor(path)) {
        return true;
    }
    // Without a word the user would wait for an editor that never comes.
    desktop.message(QStringLiteral("Cannot Open File"),
                    QStringLiteral("No program could be started to open the file ") +
                        shownPath(path) + QLatin1Char('.'));
    return false;
}

} // namespace vlm
