#include "window/line_list_view.h"

#include <QAccessible>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

// Where QListView's own override would build or read its per-row layout, the overrides
// here call QAbstractItemView's instead, on purpose: that layout is what this view
// replaces.

namespace vlm {

namespace {

// Rounds towards minus infinity: a point above the viewport lies in a row before the top.
int floorDiv(int value, int by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

} // namespace

LineListView::LineListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
}

int LineListView::rows() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QSize LineListView::rowSize() const {
    if (!rowSize_.isValid()) {
        const int n = rows();
        if (n == 0) {
            return {0, 1};
        }
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const auto sizeOf = [&](int row) {
            const QModelIndex sample = model()->index(row, modelColumn(), rootIndex());
            return itemDelegateForIndex(sample)->sizeHint(option, sample);
        };
        QSize size = sizeOf(n - 1);
        const auto* widest = dynamic_cast<const WidestRowSource*>(model());
        const int widestRow = widest ? widest->widestRow() : -1;
        if (widestRow >= 0 && widestRow < n - 1) {
            size.setWidth(std::max(size.width(), sizeOf(widestRow).width()));
        }
        size.setHeight(std::max(1, size.height()));
        size.setWidth(std::max(0, size.width()));
        rowSize_ = size;
    }
    return rowSize_;
}

void LineListView::forgetRowSize() {
    rowSize_ = QSize();
}

int LineListView::topRow() const {
    // The scroll bar can still hold the value of longer rows until the next layout.
    return std::clamp(verticalScrollBar()->value(), 0, std::max(0, rows() - 1));
}

int LineListView::rowAtY(int y) const {
    const int row = topRow() + floorDiv(y, rowSize().height());
    return row >= 0 && row < rows() ? row : -1;
}

std::pair<int, int> LineListView::rowsMeeting(int top, int bottom) const {
    const int height = rowSize().height();
    const int first = std::max(0, topRow() + floorDiv(top, height));
    const int last = std::min(rows() - 1, topRow() + floorDiv(bottom, height));
    return {first, last};
}

int LineListView::rowsPerPage() const {
    return std::max(1, viewport()->height() / rowSize().height());
}

QRect LineListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn() || index.row() >= rows()) {
        return {};
    }
    const QSize size = rowSize();
    // Rows are at least as wide as the viewport, as a list box's lines are.
    return {-horizontalOffset(), (index.row() - topRow()) * size.height(),
            std::max(size.width(), viewport()->width()), size.height()};
}

QModelIndex LineListView::indexAt(const QPoint& point) const {
    const int row = rowAtY(point.y());
    if (row < 0) {
        return {};
    }
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    return visualRect(index).contains(point) ? index : QModelIndex();
}

void LineListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()) {
        return;
    }
    executeDelayedItemsLayout(); // the scroll bar's range for the rows there are now
    const int row = index.row();
    const int page = rowsPerPage();
    int top = topRow();
    switch (hint) {
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - page + 1;
        break;
    case PositionAtCenter:
        top = row - page / 2;
        break;
    case EnsureVisible:
        if (row < top) {
            top = row;
        } else if (row >= top + page) {
            top = row - page + 1;
        }
        break;
    }
    verticalScrollBar()->setValue(top);
}

void LineListView::doItemsLayout() {
    forgetRowSize();
    // Only the scroll bars and a repaint: there is no per-row layout to make.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView on purpose
    QAbstractItemView::doItemsLayout();
}

void LineListView::reset() {
    forgetRowSize();
    QListView::reset();
    // New lines are shown from their start.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void LineListView::paintEvent(QPaintEvent* event) {
    if (!model() || rows() == 0) {
        return;
    }
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QModelIndex hover = viewport()->underMouse()
                                  ? indexAt(viewport()->mapFromGlobal(QCursor::pos()))
                                  : QModelIndex();
    const QItemSelectionModel* selections = selectionModel();
    const auto [first, last] = rowsMeeting(event->rect().top(), event->rect().bottom());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        option.state = state;
        if (selections && selections->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (enabled) {
            const bool itemEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            if (!itemEnabled) {
                option.state &= ~QStyle::State_Enabled;
            }
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal
                                                            : QPalette::Disabled);
        }
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void LineListView::resizeEvent(QResizeEvent* event) {
    // The scroll bars follow the new size; nothing is laid out again.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView on purpose
    QAbstractItemView::resizeEvent(event);
}

void LineListView::scrollContentsBy(int dx, int dy) {
    // The vertical scroll bar counts rows.
    viewport()->scroll(isRightToLeft() ? -dx : dx, dy * rowSize().height());
}

int LineListView::horizontalOffset() const {
    return isRightToLeft() ? -horizontalScrollBar()->value() : horizontalScrollBar()->value();
}

int LineListView::verticalOffset() const {
    return topRow() * rowSize().height();
}

QModelIndex LineListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int n = rows();
    if (n == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return model()->index(0, modelColumn(), rootIndex());
    }
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = n - 1;
        break;
    case MovePageUp:
        // A page less one row: the line at one edge of the viewport goes to the other.
        row -= std::max(1, rowsPerPage() - 1);
        break;
    case MovePageDown:
        row += std::max(1, rowsPerPage() - 1);
        break;
    case MoveLeft:
    case MoveRight:
        break; // one column: the current line stays
    }
    return model()->index(std::clamp(row, 0, n - 1), modelColumn(), rootIndex());
}

void LineListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel() || !model()) {
        return;
    }
    const QRect area = rect.normalized();
    const int left = -horizontalOffset();
    const int right = left + std::max(rowSize().width(), viewport()->width()) - 1;
    QItemSelection selection;
    if (area.right() >= left && area.left() <= right) {
        const auto [first, last] = rowsMeeting(area.top(), area.bottom());
        if (first <= last) {
            selection.select(model()->index(first, modelColumn(), rootIndex()),
                             model()->index(last, modelColumn(), rootIndex()));
        }
    }
    selectionModel()->select(selection, command);
}

QRegion LineListView::visualRegionForSelection(const QItemSelection& selection) const {
    // Only the rows in view: a range of a million rows costs one rectangle.
    const auto [shownFirst, shownLast] = rowsMeeting(0, viewport()->height());
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > modelColumn() ||
            range.right() < modelColumn()) {
            continue;
        }
        const int first = std::max(range.top(), shownFirst);
        const int last = std::min(range.bottom(), shownLast);
        if (first <= last) {
            const QRect top = visualRect(model()->index(first, modelColumn(), rootIndex()));
            const QRect bottom = visualRect(model()->index(last, modelColumn(), rootIndex()));
            region += top.united(bottom);
        }
    }
    return region;
}

QModelIndexList LineListView::selectedIndexes() const {
    QModelIndexList indexes =
        selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    indexes.removeIf([this](const QModelIndex& index) {
        return index.column() != modelColumn() || index.parent() != rootIndex();
    });
    return indexes;
}

void LineListView::updateGeometries() {
    const QSize size = rowSize();
    const int page = rowsPerPage();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setRange(0, std::max(0, rows() - page));
    horizontalScrollBar()->setSingleStep(std::max(1, size.height()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - viewport()->width()));
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView on purpose
    QAbstractItemView::updateGeometries();
}

QSize LineListView::viewportSizeHint() const {
    const QSize size = rowSize();
    const qint64 height = qint64{rows()} * size.height();
    return {size.width(), static_cast<int>(std::min<qint64>(height, INT_MAX / 2))};
}

bool LineListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void LineListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    forgetRowSize();
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView on purpose
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    updateGeometries();
}

void LineListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView on purpose
    QAbstractItemView::rowsInserted(parent, start, end);
    scheduleDelayedItemsLayout();
}

void LineListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView on purpose
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    scheduleDelayedItemsLayout();
}

void LineListView::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        // A screen reader hears of the first line of each change, as from a list view;
        // a range is not taken apart into its rows.
        if (!selected.isEmpty()) {
            QAccessibleEvent event(this, QAccessible::SelectionAdd);
            event.setChild(selected.first().top());
            QAccessible::updateAccessibility(&event);
        }
        if (!deselected.isEmpty()) {
            QAccessibleEvent event(this, QAccessible::SelectionRemove);
            event.setChild(deselected.first().top());
            QAccessible::updateAccessibility(&event);
        }
    }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView on purpose
    QAbstractItemView::selectionChanged(selected, deselected);
}

void LineListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView on purpose
    QAbstractItemView::currentChanged(current, previous);
}

} // namespace vlm
