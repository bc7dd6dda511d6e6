#pragma once

#include <QByteArray>

namespace vlm {

class Desktop;

// Opens `path` (the bytes the file system has) in a text editor; when none could be
// started, an information box names the file and says so. False in that case.
bool openInTextEditor(Desktop& desktop, const QByteArray& path);

} // namespace vlm
