#pragma once

#include <QIcon>

namespace vlm {

// The program's own icon, two dice, drawn at the usual sizes.
QIcon programIcon();
QPixmap programIconPixmap(int size);

} // namespace vlm
