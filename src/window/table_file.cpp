#include "window/table_file.h"

#include <QFileInfo>

namespace vlm {

ImportFormat tableFormatOf(const QString& fileName, std::string_view bytes) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("json")) {
        return ImportFormat::foundry;
    }
    if (suffix == QLatin1String("csv")) {
        return ImportFormat::csv;
    }
    if (suffix == QLatin1String("txt") || suffix == QLatin1String("md")) {
        return ImportFormat::dtable;
    }
    const std::size_t first = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string_view::npos && (bytes[first] == '{' || bytes[first] == '[')) {
        return ImportFormat::foundry;
    }
    return importTable(bytes, ImportFormat::dtable).ok() ? ImportFormat::dtable : ImportFormat::csv;
}

QString unitListFileName(const std::string& tableName, const QString& fromFile) {
    QString name = QString::fromUtf8(tableName.data(), static_cast<qsizetype>(tableName.size()));
    // Characters no file name may hold on Windows, and control characters anywhere.
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) {
            c = QLatin1Char(' ');
        }
    }
    name = name.simplified();
    // Windows drops dots and blanks at a name's end.
    while (name.endsWith(QLatin1Char('.'))) {
        name.chop(1);
    }
    if (name.isEmpty()) {
        name = QFileInfo(fromFile).completeBaseName();
    }
    if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        return name;
    }
    return name + QStringLiteral(".txt");
}

FileRead HeldFile::read(const std::string& path, std::size_t limit) const {
    if (path != path_) {
        return FileError(FileError::missing);
    }
    if (bytes_.size() > limit) {
        return FileError(FileError::tooLarge);
    }
    return bytes_;
}

std::uint64_t HeldFile::length(const std::string& path) const {
    return path == path_ ? bytes_.size() : 0;
}

FileResult<std::vector<FolderEntry>> HeldFile::list(const std::string&) const {
    return std::vector<FolderEntry>{};
}

} // namespace vlm
