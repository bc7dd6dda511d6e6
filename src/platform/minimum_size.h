#pragma once

class QWidget;

namespace vlm {

// Keeps `window` from being shown smaller than its minimum size. The toolkit tells the
// window manager the minimum on every desktop but one: under Wine a window manager of
// X is never told, shrinks the frame below it and leaves the window cut off there. On
// Windows the window then takes its own size again, which gives the frame back its
// size; elsewhere this does nothing.
void keepMinimumSize(QWidget* window);

} // namespace vlm
