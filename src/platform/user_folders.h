#pragma once

#include <QString>

namespace vlm {

// The folder where this user's settings of the program belong, ending in '/', as the
// system has it: %APPDATA%\Vellamund on Windows; $XDG_CONFIG_HOME/vellamund elsewhere, or
// ~/.config/vellamund when the variable is not set or not an absolute path. Read from the
// environment at each call; the folder need not exist yet.
QString userSettingsFolder();

} // namespace vlm
