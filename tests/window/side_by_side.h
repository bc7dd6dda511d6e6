#pragma once

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

// Pictures of boxes side by side on one grey canvas, in order, for the README.
inline QPixmap sideBySide(const QList<QPixmap>& pictures) {
    int width = 0;
    int height = 0;
    for (const QPixmap& p : pictures) {
        width += p.width() + 12;
        height = std::max(height, p.height());
    }
    QPixmap canvas(width + 12, height + 24);
    canvas.fill(QColor(200, 200, 200));
    QPainter painter(&canvas);
    int x = 12;
    for (const QPixmap& p : pictures) {
        painter.drawPixmap(x, 12, p);
        x += p.width() + 12;
    }
    return canvas;
}
