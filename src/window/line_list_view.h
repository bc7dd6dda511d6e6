#pragma once

#include <QListView>

#include <utility>

namespace vlm {

// Implemented by a model whose lines differ in length: it names its widest line, so that
// a LineListView can be as wide as that line (and scroll to its end) without measuring
// every line.
class WidestRowSource {
public:
    // The row of the longest line, or -1 when the model does not know.
    virtual int widestRow() const = 0;

protected:
    ~WidestRowSource() = default;
};

// A list of lines of one height, one line under the other, for lists of a million lines.
// QListView lays a list out by visiting every row (a position per row, and model calls
// per row) each time the list is shown or its model reset; here a row's place is its
// number times the row height, so showing a list costs only the rows in view.
//
// It stays a QListView, so everything that knows list views (styles, screen readers,
// the item delegate) treats it as one; what QListView computes from its per-row layout
// (geometry, painting, scrolling, the cursor keys, selections by rectangle) is answered
// here from the arithmetic instead. Only the list mode, top to bottom and without
// wrapping, is supported, as the window uses it; the row height comes from the last row,
// as a QListView with uniform item sizes takes it, and the content width from the widest
// row when the model names it (WidestRowSource), else from the last row too.
class LineListView final : public QListView {
    Q_OBJECT
public:
    explicit LineListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void reset() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QModelIndexList selectedIndexes() const override;
    void updateGeometries() override;
    QSize viewportSizeHint() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int rows() const;
    // The size of every row: the height of the delegate's size of the last row, the
    // width of the widest row's; kept until the rows, their texts or the font change.
    QSize rowSize() const;
    // The first row at the top of the viewport.
    int topRow() const;
    // The row under the viewport's y, or -1 above and below the rows.
    int rowAtY(int y) const;
    // The first and the last row whose rectangle meets the band [top, bottom] of the
    // viewport; first > last when none does.
    std::pair<int, int> rowsMeeting(int top, int bottom) const;
    // How many whole rows the viewport shows, at least one.
    int rowsPerPage() const;
    void forgetRowSize();

    mutable QSize rowSize_;
};

} // namespace vlm
