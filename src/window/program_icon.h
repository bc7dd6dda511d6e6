#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QRectF>

namespace vlm {

// The icon's design, two dice on a 16 x 16 grid, kept as data so that the painted
// sizes and the scalable picture of the desktop entry cannot drift apart.
struct IconDie {
    QRectF box;
    QColor face;
    QList<QPointF> pips; // centres, as fractions of the box
};
struct IconDesign {
    QList<IconDie> dice;
    QColor outline;
    QColor pip;
    double outlineWidth;
    double cornerRadius;
    double pipRadius;
};
const IconDesign& programIconDesign();

// The program's own icon drawn at the usual sizes.
QIcon programIcon();
QPixmap programIconPixmap(int size);

} // namespace vlm
