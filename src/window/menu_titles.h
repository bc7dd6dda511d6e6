#pragma once

#include <QString>

namespace vlm {

// The menu captions carry blanks for their look in the menu bar ("&File   "); what a
// screen reader says is the caption alone.
QString spokenMenuCaption(const QString& caption);

// Makes assistive technology name the menu bar's menus by their spoken captions. Call
// before the menu bar is first asked for its accessible children; once is enough.
void speakMenuBarCaptionsTrimmed();

} // namespace vlm
