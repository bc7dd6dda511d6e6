#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

namespace vlm {

// The faces the window is drawn in, at the sizes its layout was designed for: the
// controls at 8 pt, the hint line bold at 8.25 pt.
QFont windowFont();
QFont hintFont();

// The faces asked for, best first. On Windows the system's own user-interface face, then
// the faces every Windows has; elsewhere Liberation Sans, which has the widths of the
// face the layout was measured with, then the usual sans-serif faces.
QStringList wantedUiFaces();

// The first of `wanted` that `available` finds, else `fallback`.
QString firstAvailableFace(const QStringList& wanted,
                           const std::function<bool(const QString&)>& available,
                           const QString& fallback);

// The face the captions get: the first wanted face this system has, else the system's
// own sans-serif default (never a serif face the toolkit would fall back to).
QString uiFace();

// On Windows, the faces the toolkit takes from the system for menus, message boxes and
// the other windows: one the system lacks (a fresh profile has no Tahoma behind "MS Shell
// Dlg") becomes uiFace() at its own size. Elsewhere the desktop's faces stay as they are.
void replaceMissingSystemFaces();

} // namespace vlm
