// Dragging the separator: a press on Div starts a drag of the separator itself; a drop
// on one of the controls below moves it to the pointer, and the layout does the rest.
#include "window/vlm.h"

#include "platform/desktop.h"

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
} // namespace

double VLM::leftTwips(const QWidget* control) const {
    // Every target lies in Frame or, for PickButton, in the client area; both start at the
    // client area's origin, so a control's left edge is also a client coordinate.
    return control->mapTo(client_, QPoint(0, 0)).x() * twipsPerPixel();
}

void VLM::dropSeparator(const QWidget* target, QObject* source, double x, bool refusedWhileBusy) {
    if (refusedWhileBusy && BusyFlag) {
        desktop_.beep();
        return;
    }
    if (source == Div) {
        divLeft_ = (target ? leftTwips(target) : 0.0) + x;
        DivMoved = true;
    }
    Form_Resize();
}

void VLM::Form_DragDrop(QObject* source, double x, double) {
    dropSeparator(nullptr, source, x, true);
}
void VLM::Avail_DragDrop(QObject* source, double x, double) {
    dropSeparator(Avail, source, x, true);
}
void VLM::Dir1_DragDrop(QObject* source, double x, double) {
    dropSeparator(Dir1, source, x, true);
}
void VLM::Drive1_DragOver(QObject* source, double x, double, int) {
    dropSeparator(Drive1, source, x, true);
}
void VLM::File1_DragDrop(QObject* source, double x, double) {
    dropSeparator(File1, source, x, false);
}
void VLM::Info_DragDrop(QObject* source, double x, double) {
    dropSeparator(Info, source, x, true);
}
void VLM::Label1_DragDrop(int index, QObject* source, double x, double) {
    if (index >= 0 && index < 6) {
        dropSeparator(Label1[index], source, x, true);
    }
}
void VLM::NumUnits_DragDrop(QObject* source, double x, double) {
    dropSeparator(NumUnits, source, x, false);
}
void VLM::PickButton_DragDrop(QObject* source, double x, double) {
    dropSeparator(PickButton, source, x, true);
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

std::array<QAbstractItemView*, 3> VLM::dropLists() const {
    return {Avail, Dir1, File1};
}

void VLM::watchSeparatorDrops() {
    Div->installEventFilter(this);
    const auto accept = [this](QWidget* w) {
        w->setAcceptDrops(true);
        w->installEventFilter(this);
        dropTargets_.insert(w);
    };
    for (QAbstractItemView* view : dropLists()) {
        accept(view->viewport());
    }
    for (QWidget* w :
         {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Info),
          static_cast<QWidget*>(NumUnits), static_cast<QWidget*>(PickButton), client_}) {
        accept(w);
    }
    for (QLabel* label : Label1) {
        accept(label);
    }
    // Frame takes what falls on its bare area or on a control that is no target, so
    // such a drop ends there and changes nothing instead of reaching the window.
    accept(Frame);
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
    auto* target = qobject_cast<QWidget*>(watched);
    if (!dropTargets_.contains(target)) {
        return false;
    }
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave &&
        type != QEvent::Drop) {
        return false;
    }
    // A viewport stands for its list: positions are taken relative to the list itself.
    QWidget* control = target;
    for (QAbstractItemView* view : dropLists()) {
        if (target == view->viewport()) {
            control = view;
        }
    }
    if (type == QEvent::DragLeave) {
        return control == Drive1;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasFormat(separatorMime)) {
        return false;
    }
    drop->acceptProposedAction();
    const double tpp = twipsPerPixel();
    const QPointF at = target->mapTo(control, drop->position().toPoint());
    const double x = at.x() * tpp;
    const double y = at.y() * tpp;
    // Only the separator's drag carries this data: the dragged object is the separator.
    QObject* source = Div;
    if (control == Drive1) {
        // Over the drive list the separator follows the pointer live.
        Drive1_DragOver(source, x, y, 0);
        return true;
    }
    if (type != QEvent::Drop || control == Frame) {
        return true;
    }
    if (control == Avail) {
        Avail_DragDrop(source, x, y);
    } else if (control == Dir1) {
        Dir1_DragDrop(source, x, y);
    } else if (control == File1) {
        File1_DragDrop(source, x, y);
    } else if (control == Info) {
        Info_DragDrop(source, x, y);
    } else if (control == NumUnits) {
        NumUnits_DragDrop(source, x, y);
    } else if (control == PickButton) {
        PickButton_DragDrop(source, x, y);
    } else if (control == client_) {
        Form_DragDrop(source, x, y);
    } else {
        for (int i = 0; i < 6; ++i) {
            if (control == Label1[i]) {
                Label1_DragDrop(i, source, x, y);
            }
        }
    }
    return true;
}

} // namespace vlm
