#include "output/shown_text.h"

#include "table/text_encoding.h"

#include <QDir>

namespace vlm {

QString shownText(std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    std::string utf8;
    appendWindows1252AsUtf8(bytes, utf8);
    return QString::fromStdString(utf8);
}

QString shownText(const QByteArray& bytes) {
    return shownText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString shownPath(std::string_view path) {
    return QDir::toNativeSeparators(shownText(path));
}

QString shownPath(const QByteArray& path) {
    return QDir::toNativeSeparators(shownText(path));
}

} // namespace vlm
