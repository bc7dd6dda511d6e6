#include "output/editor_command.h"

#include "output/shown_text.h"
#include "platform/desktop.h"

#include <QCoreApplication>

namespace vlm {

bool openInTextEditor(Desktop& desktop, const QByteArray& path) {
    if (desktop.openInEditor(path)) {
        return true;
    }
    // Without a word the user would wait for an editor that never comes.
    desktop.message(QCoreApplication::translate("vlm::EditorCommand", "Cannot Open File"),
                    QCoreApplication::translate("vlm::EditorCommand",
                                                "No program could be started to open the file %1.")
                        .arg(shownPath(path)));
    return false;
}

} // namespace vlm
