#pragma once

#include <QList>
#include <QSize>
#include <QString>

class QWidget;

namespace vlm {

// Whether a control shows its text whole, measured as the control itself measures it:
// in its present font, through its style, for whatever text it holds now (another
// language, another face or another screen density gives other sizes).

// A text that its control cuts: what the whole text needs and what the control has,
// pixels.
struct CutText {
    QString control; // the control's objectName, or its class when it has none
    QString text;
    QSize needed;
    QSize has;
};

// The size a label, check box, radio button or push button needs to show its own text
// whole; an empty size for any other widget and for a control without text. A label
// that wraps needs its longest word across and its wrapped lines down at its width.
QSize sizeForWholeText(const QWidget& control);

// Every label, check box, radio button and push button in `root` (root included) that
// would be shown with `root` and is smaller than its text needs.
QList<CutText> cutTexts(const QWidget& root);

} // namespace vlm
