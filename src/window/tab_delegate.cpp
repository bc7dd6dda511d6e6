#include "window/tab_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace vlm {

void TabDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0 || tabPixels_ <= 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background and selection as usual, then the two parts of the line by hand.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QPalette::ColorRole role =
        (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(option.palette.color(role));
    painter->setFont(opt.font);
    // The tab stop's arithmetic was made for one face; with a wider one (the UI face of
    // some systems) the column would pass the list's right edge and the numbers would not
    // show, so the column stays inside what the list shows.
    int tabPixels = tabPixels_;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        tabPixels = std::max(1, std::min(tabPixels, view->viewport()->width() - 2));
    }
    const int stop = option.rect.left() + tabPixels;
    const QRect left(textRect.left(), textRect.top(), stop - textRect.left(), textRect.height());
    const QRect right(option.rect.left(), textRect.top(), tabPixels, textRect.height());
    const QString name = text.left(tab);
    const QString number = text.mid(tab + 1);
    const int numberWidth = opt.fontMetrics.horizontalAdvance(number);
    const QRect nameRect =
        left.adjusted(0, 0, -numberWidth - opt.fontMetrics.averageCharWidth(), 0);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      opt.fontMetrics.elidedText(name, Qt::ElideRight, nameRect.width()));
    painter->drawText(right, Qt::AlignRight | Qt::AlignVCenter, number);
    painter->restore();
}

} // namespace vlm
