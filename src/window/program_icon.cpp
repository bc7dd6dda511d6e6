#include "window/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace vlm {

QPixmap programIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, size > 16);
    const double s = size / 16.0;
    auto die = [&](QRectF box, QColor face, const QList<QPointF>& pips) {
        p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, s * 0.8)));
        p.setBrush(face);
        p.drawRoundedRect(box, s * 1.5, s * 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20));
        for (const QPointF& pip : pips) {
            const QPointF c(box.left() + pip.x() * box.width(), box.top() + pip.y() * box.height());
            p.drawEllipse(c, s * 0.9, s * 0.9);
        }
    };
    die(QRectF(0.5 * s, 0.5 * s, 9 * s, 9 * s), QColor(230, 60, 50),
        {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}});
    die(QRectF(6.5 * s, 6.5 * s, 9 * s, 9 * s), QColor(245, 245, 235),
        {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}});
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
