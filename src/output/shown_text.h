#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace vlm {

// Names and paths as the program shows them, by the rule its lists' contents follow:
// bytes that are valid UTF-8 are UTF-8, any others Windows-1252, the code page of files
// and names made on older Windows. What opens a file stays its bytes; only the text shown
// is converted.
QString shownText(std::string_view bytes);
QString shownText(const QByteArray& bytes);

// A path shown to a person: as above, with the system's own separators.
QString shownPath(std::string_view path);
QString shownPath(const QByteArray& path);

} // namespace vlm
