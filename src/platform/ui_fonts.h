#pragma once

#include <QFont>

namespace vlm {

// The faces the window is drawn in, at the sizes its layout was designed for: the
// controls at 8 pt, the hint line bold at 8.25 pt. On Windows they are the system's own
// user-interface face (what dialogs and menus use there); elsewhere Liberation Sans,
// which has the metrics of the face the layout was measured with.
QFont windowFont();
QFont hintFont();

} // namespace vlm
