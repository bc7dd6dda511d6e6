#include "window/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace vlm {

const IconDesign& programIconDesign() {
    static const IconDesign design{
        {{QRectF(0.5, 0.5, 9, 9), QColor(230, 60, 50), {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}}},
         {QRectF(6.5, 6.5, 9, 9),
          QColor(245, 245, 235),
          {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}}}},
        QColor(40, 40, 40),
        QColor(20, 20, 20),
        0.8,
        1.5,
        0.9};
    return design;
}

QPixmap programIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, size > 16);
    const IconDesign& d = programIconDesign();
    const double s = size / 16.0;
    for (const IconDie& die : d.dice) {
        const QRectF box(die.box.topLeft() * s, die.box.size() * s);
        // At least one pixel of outline, so the smallest sizes keep the dice apart.
        p.setPen(QPen(d.outline, std::max(1.0, s * d.outlineWidth)));
        p.setBrush(die.face);
        p.drawRoundedRect(box, s * d.cornerRadius, s * d.cornerRadius);
        p.setPen(Qt::NoPen);
        p.setBrush(d.pip);
        for (const QPointF& pip : die.pips) {
            const QPointF c(box.left() + pip.x() * box.width(), box.top() + pip.y() * box.height());
            p.drawEllipse(c, s * d.pipRadius, s * d.pipRadius);
        }
    }
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(programIconPixmap(size));
    }
    return icon;
}

} // namespace vlm
