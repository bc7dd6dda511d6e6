#include "output/copy_command.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vlm {

void copyListing(const QString& listingText) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return;
    }
    clipboard->clear();
    clipboard->setText(listingText);
}

} // namespace vlm
