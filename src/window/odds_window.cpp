#include "window/odds_window.h"

#include "output/copy_command.h"
#include "platform/desktop.h"
#include "table/list_texts.h"
#include "window/odds_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

namespace vlm {

OddsWindow::OddsWindow(Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window), desktop_(desktop) {
    setObjectName(QStringLiteral("OddsWindow"));
    setWindowTitle(tr("Odds"));
    model_ = new OddsModel(this);

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("OddsView"));
    view_->setModel(model_);
    view_->setSortingEnabled(true);
    // The model starts most likely first; the header says so without sorting again.
    view_->horizontalHeader()->setSortIndicator(OddsModel::chanceColumn, Qt::DescendingOrder);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    // Fixed row heights and no row header: sizing a million rows to their contents
    // would read every one of them.
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setStretchLastSection(false);
    view_->horizontalHeader()->setSectionResizeMode(OddsModel::itemColumn, QHeaderView::Stretch);

    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("OddsTotal"));
    total_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    copyButton_ = new QPushButton(tr("&Copy"), this);
    copyButton_->setObjectName(QStringLiteral("OddsCopy"));
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("OddsClose"));
    connect(copyButton_, &QPushButton::clicked, this, &OddsWindow::copy);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(model_, &QAbstractItemModel::modelReset, this, &OddsWindow::showTotal);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(total_, 1);
    buttons->addWidget(copyButton_);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(520, 420);
    showTotal();
}

void OddsWindow::setTable(std::shared_ptr<const UnitTable> table, const QString& fileName) {
    // Tables never change once made: the same one has the same odds.
    if (table != table_) {
        model_->setTable(table); // may run out of memory: nothing has changed then
        table_ = std::move(table);
        sizeFigureColumns();
    }
    setWindowTitle(fileName.isEmpty() ? tr("Odds") : tr("Odds - %1").arg(fileName));
    view_->scrollToTop();
}

void OddsWindow::setCount(std::int64_t count) {
    model_->setCount(count);
    showTotal();
    sizeFigureColumns();
}

void OddsWindow::sizeFigureColumns() {
    // From the one row with the longest figures: Qt's own sizing to contents would read
    // every row of a window not yet shown, a million of them.
    QHeaderView* header = view_->horizontalHeader();
    const int row = model_->mostLikelyRow();
    for (const int column : {OddsModel::chanceColumn, OddsModel::expectedColumn}) {
        int width = header->sectionSizeHint(column);
        if (row >= 0) {
            const int grid = view_->showGrid() ? 1 : 0;
            width =
                std::max(width, view_->sizeHintForIndex(model_->index(row, column)).width() + grid);
        }
        header->resizeSection(column, width);
    }
    // The item column's heading is never cut either, however narrow the window.
    header->setMinimumSectionSize(
        std::max(header->minimumSectionSize(), header->sectionSizeHint(OddsModel::itemColumn)));
}

void OddsWindow::showTotal() {
    const QStringList texts = model_->totalTexts();
    total_->setText(tr("Total (%1 items)    %2    %3")
                        .arg(QString::number(model_->rowCount()), texts[1], texts[2]));
}

void OddsWindow::copy() {
    bool copied = false;
    try {
        copied = copyText(model_->copyText());
    } catch (const std::bad_alloc&) {
    }
    if (!copied) {
        desktop_.message(
            tr("Not Enough Memory"),
            tr("Copying the odds needs more memory than is free, so they were not copied."));
    }
}

} // namespace vlm
