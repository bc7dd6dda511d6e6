#pragma once

#include <QString>

namespace vlm {

class Desktop;

// Opens `path` in the desktop's program for text files; when none could be started, an
// information box names the file and says so. False in that case.
bool openInTextEditor(Desktop& desktop, const QString& path);

} // namespace vlm
