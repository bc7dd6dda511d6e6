// The output and help commands and the Combine builder: the window's side, which checks
// the busy state and hands the commands what they need.
#include "window/vlm.h"

#include "output/about_command.h"
#include "output/combine_command.h"
#include "output/copy_command.h"
#include "output/print_command.h"
#include "platform/desktop.h"

#include <QFrame>
#include <QListWidget>

namespace vlm {

void VLM::CopyButton_Click() {
    disableFrame();
    copyListing(desktop_, listingBytes());
    enableFrame();
}

void VLM::copymenu_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    CopyButton_Click();
}

void VLM::PrintButton_Click() {
    printListing(desktop_, sel_.RollCount, currentFileName(), listingBytes());
}

void VLM::printmenu_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    PrintButton_Click();
}

void VLM::aboutmenu_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    showAbout(desktop_);
}

void VLM::CreditsMenu_Click() {
    // Harmless while a job runs, so it is never refused.
    showCredits(desktop_);
}

void VLM::readmemenu_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    openReadme(desktop_, this, places_.helpFolder);
}

void VLM::exitmenu_Click() {
    // The close box's path: a running job is stopped first, the settings are saved.
    close();
}

void VLM::createnest_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    QByteArrayList selected; // as stored: what the Combine file must name
    for (int row = 0; row < File1->count(); ++row) {
        if (File1->item(row)->isSelected()) {
            selected << File1->item(row)->data(Qt::UserRole).toByteArray();
        }
    }
    createCombineFile(desktop_, FolderPath, selected);
}

} // namespace vlm
