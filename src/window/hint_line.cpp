#include "window/hint_line.h"

#include <QFontMetricsF>

namespace vlm {

HintLine::HintLine(QWidget* parent) : QLabel(parent) {}

void HintLine::setHintFont(const QFont& font) {
    hintFont_ = font;
    fit();
}

void HintLine::setHint(const QString& text) {
    setText(text);
    fit();
}

void HintLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void HintLine::fit() {
    QFont font = hintFont_;
    const double room = contentsRect().width() - 2 * margin();
    // Quarter points down from the design size: the text keeps its look wherever it fits.
    while (font.pointSizeF() - 0.25 >= kSmallestPointSize &&
           QFontMetricsF(font).horizontalAdvance(text()) > room) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    if (font != this->font()) {
        setFont(font);
    }
}

} // namespace vlm
