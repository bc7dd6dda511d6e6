// The odds window's side of the main window: the menu item, and keeping the window up to
// date with the loaded table and the count box.
#include "window/vlm.h"

#include "platform/desktop.h"
#include "selection/engine.h"
#include "window/odds_window.h"

#include <QAction>
#include <QLineEdit>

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
            oddsWindow_->setTable(table_, tableFile_);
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
    if (!oddsWindow_) {
        oddsWindow_ = new OddsWindow(this);
    }
    oddsWindow_->setTable(table_, tableFile_);
    oddsWindow_->setCount(countOf(NumUnits));
    oddsWindow_->show();
    oddsWindow_->raise();
    oddsWindow_->activateWindow();
}

} // namespace vlm
