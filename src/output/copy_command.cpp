#include "output/copy_command.h"

#include "platform/clipboard_text.h"
#include "platform/desktop.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <new>

namespace vlm {

bool copyText(std::string_view utf8) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return true;
    }
    // Emptied first, which also lets go of the last copy before the next one is made.
    clipboard->clear();
    try {
        QByteArray bytes(utf8.data(), static_cast<qsizetype>(utf8.size()));
        clipboard->setMimeData(new ClipboardText(std::move(bytes)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void copyListing(Desktop& desktop, std::string_view listingText) {
    if (!copyText(listingText)) {
        desktop.message(QCoreApplication::translate("vlm::CopyCommand", "Not Enough Memory"),
                        QCoreApplication::translate(
                            "vlm::CopyCommand",
                            "Copying the listing needs more memory than is free, so it was not "
                            "copied."));
    }
}

} // namespace vlm
