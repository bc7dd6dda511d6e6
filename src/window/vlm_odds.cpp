// The odds window's side of the main window: the menu item, and keeping the window up to
// date with the loaded table and the count box.
#include "window/vlm.h"

#include "platform/desktop.h"
#include "selection/engine.h"
#include "table/list_texts.h"
#include "window/load_texts.h"
#include "window/odds_window.h"

#include <QAction>
#include <QLineEdit>

#include <new>

namespace vlm {

namespace {

std::int64_t countOf(const QLineEdit* box) {
    return countFromText(box->text().toStdString());
}

} // namespace

void VLM::followOdds() {
    auto* item = findChild<QAction*>(QStringLiteral("oddsmenu"));
    item->setEnabled(false); // nothing is loaded yet
    connect(this, &VLM::tableChanged, this, [this, item](const QString& fileName) {
        tableFile_ = fileName;
        item->setEnabled(table_->ItemCount() > 0);
        // A window out of sight is brought up to date when it is shown again.
        if (oddsWindow_ && oddsWindow_->isVisible()) {
            showOddsOfTable();
        }
    });
    connect(NumUnits, &QLineEdit::textChanged, this, [this] {
        if (oddsWindow_) {
            oddsWindow_->setCount(countOf(NumUnits));
        }
    });
}

void VLM::oddsmenu_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    if (table_->ItemCount() == 0) {
        return;
    }
    if (!showOddsOfTable()) {
        return;
    }
    oddsWindow_->setCount(countOf(NumUnits));
    oddsWindow_->show();
    oddsWindow_->raise();
    oddsWindow_->activateWindow();
}

bool VLM::showOddsOfTable() {
    try {
        if (!oddsWindow_) {
            oddsWindow_ = new OddsWindow(desktop_, this);
        }
        oddsWindow_->setTable(table_, tableFile_);
        return true;
    } catch (const std::bad_alloc&) {
    }
    // As a load that runs out of memory: said, and the window goes with the memory it
    // holds (odds of a table no longer loaded are of no use).
    delete oddsWindow_.data();
    desktop_.message(
        loadText(list_text::outOfMemoryTitle),
        tr("The odds of %1 need more memory than is free, so they are not shown.").arg(tableFile_));
    return false;
}

} // namespace vlm
