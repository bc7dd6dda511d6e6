#pragma once

#include <QStyledItemDelegate>

namespace vlm {

// Draws a list line "text TAB number" with the number right-aligned at one tab stop,
// the way a list box with a single negative tab stop does.
class TabDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The tab stop in pixels from the line's left edge; 0 draws the line as it is.
    void setTabPixels(int pixels) { tabPixels_ = pixels; }
    int tabPixels() const { return tabPixels_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int tabPixels_ = 0;
};

} // namespace vlm
