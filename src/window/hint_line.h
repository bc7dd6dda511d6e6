#pragma once

#include <QFont>
#include <QLabel>

namespace vlm {

// The one-line hint along the bottom of the window. Its text is drawn in the hint font;
// where the line is too short for a text (a window at its smallest), the font shrinks
// until the whole text fits, so nothing of a hint is cut off.
class HintLine final : public QLabel {
public:
    explicit HintLine(QWidget* parent = nullptr);

    void setHintFont(const QFont& font);
    void setHint(const QString& text);
    // The smallest size the font is shrunk to, points.
    static constexpr double kSmallestPointSize = 5.0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QFont hintFont_;
};

} // namespace vlm
