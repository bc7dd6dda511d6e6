// Dragging the separator: a press on Div starts a drag of the separator itself; a drop
// on one of the controls below moves it to the pointer, and the layout does the rest.
#include "window/vlm.h"

#include "platform/desktop.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

namespace vlm {

namespace {

const QString separatorMime = QStringLiteral("application/x-vellamund-separator");

// Where a control receives drops: a list's viewport, else the control itself.
QWidget* dropArea(QWidget* control) {
    auto* list = qobject_cast<QAbstractItemView*>(control);
    return list ? list->viewport() : control;
}

} // namespace

double VLM::leftTwips(const QWidget* control) const {
    // Every target lies in Frame or, for PickButton, in the client area; both start at the
    // client area's origin, so a control's left edge is also a client coordinate.
    return control->mapTo(client_, QPoint(0, 0)).x() * twipsPerPixel();
}

void VLM::separatorDropped(const QWidget* target, QObject* source, double x, double) {
    const auto found =
        std::find_if(separatorTargets_.begin(), separatorTargets_.end(),
                     [target](const SeparatorTarget& t) { return t.control == target; });
    if (found == separatorTargets_.end()) {
        return;
    }
    if (found->refusedWhileBusy && BusyFlag) {
        desktop_.beep();
        return;
    }
    if (source == Div) {
        divLeft_ = leftTwips(target) + x;
        DivMoved = true;
    }
    Form_Resize();
}

void VLM::startSeparatorDrag() {
    auto* drag = new QDrag(Div);
    auto* mime = new QMimeData;
    mime->setData(separatorMime, QByteArray());
    drag->setMimeData(mime);
    // The outline that follows the pointer: the separator's own shape.
    QPixmap outline(std::max(3, Div->width()), std::max(1, Div->height()));
    outline.fill(QColor(0, 0, 0, 110));
    drag->setPixmap(outline);
    drag->setHotSpot(QPoint(outline.width() / 2, outline.height() / 2));
    drag->exec(Qt::MoveAction);
}

void VLM::watchSeparatorDrops() {
    // Each control, whether a running job refuses its drop with a beep, and whether the
    // separator follows the pointer over it before the drop (over the drive list only).
    // The window itself gets a drop only where neither Frame nor PickButton covers it.
    separatorTargets_ = {
        {client_, true, false},   {Avail, true, false},      {Dir1, true, false},
        {Drive1, true, true},     {File1, false, false},     {Info, true, false},
        {NumUnits, false, false}, {PickButton, true, false},
    };
    for (QLabel* label : Label1) {
        separatorTargets_.push_back({label, true, false});
    }
    Div->installEventFilter(this);
    const auto accept = [this](QWidget* w) {
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    };
    for (const SeparatorTarget& target : separatorTargets_) {
        accept(dropArea(target.control));
    }
    // Frame takes what falls on its bare area or on a control that is no target, so
    // such a drop ends there and changes nothing instead of reaching the window.
    accept(Frame);
}

const VLM::SeparatorTarget* VLM::separatorTarget(const QObject* watched) const {
    for (const SeparatorTarget& target : separatorTargets_) {
        if (dropArea(target.control) == watched) {
            return &target;
        }
    }
    return nullptr;
}

bool VLM::separatorEvent(QObject* watched, QEvent* event) {
    if (watched == Div) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            startSeparatorDrag();
            return true;
        }
        return false;
    }
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave &&
        type != QEvent::Drop) {
        return false;
    }
    const SeparatorTarget* target = separatorTarget(watched);
    if (!target && watched != Frame) {
        return false;
    }
    if (type == QEvent::DragLeave) {
        return target && target->followsDrag;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasFormat(separatorMime)) {
        return false;
    }
    drop->acceptProposedAction();
    if (!target || (type != QEvent::Drop && !target->followsDrag)) {
        return true;
    }
    // A viewport stands for its list: positions are taken relative to the list itself.
    const double tpp = twipsPerPixel();
    const QPointF at =
        dropArea(target->control)->mapTo(target->control, drop->position().toPoint());
    // Only the separator's drag carries this data: the dragged object is the separator.
    separatorDropped(target->control, Div, at.x() * tpp, at.y() * tpp);
    return true;
}

} // namespace vlm
