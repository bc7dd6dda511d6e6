#include "window/text_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace vlm {

namespace {

QString nameOf(const QWidget& control) {
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
}

QString textOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    return {};
}

// Where a button draws its text: the style's contents area at the button's present size.
// Empty for a widget that is no push button, check box or radio button.
QRect buttonTextArea(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement area = QStyle::SE_CheckBoxContents;
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        area = QStyle::SE_PushButtonContents;
        if (push->isDefault()) {
            option.features |= QStyleOptionButton::DefaultButton;
        }
        if (push->autoDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        area = QStyle::SE_RadioButtonContents;
    } else if (!qobject_cast<const QCheckBox*>(&button)) {
        return {};
    }
    return button.style()->subElementRect(area, &option, &button);
}

} // namespace

QSize sizeForWholeText(const QWidget& control) {
    const QString text = textOf(control);
    if (text.isEmpty()) {
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->wordWrap()) {
            return {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
        }
        return label->sizeHint();
    }
    const QRect area = buttonTextArea(static_cast<const QAbstractButton&>(control));
    if (area.isEmpty()) {
        return {};
    }
    // The button's size less the area its style keeps for the text, plus the text: the
    // size at which that area holds the whole text (the check mark, the bevel and the
    // padding stay what the style makes them).
    const QSize whole = control.fontMetrics().size(Qt::TextShowMnemonic, text);
    return control.size() - area.size() + whole;
}

QList<CutText> cutTexts(const QWidget& root) {
    QList<const QWidget*> controls{&root};
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        if (child->isVisibleTo(&root)) {
            controls << child;
        }
    }
    QList<CutText> cut;
    for (const QWidget* control : controls) {
        const QSize needed = sizeForWholeText(*control);
        const QSize has = control->size();
        if (!needed.isEmpty() && (needed.width() > has.width() || needed.height() > has.height())) {
            cut.push_back({nameOf(*control), textOf(*control), needed, has});
        }
    }
    return cut;
}

} // namespace vlm
