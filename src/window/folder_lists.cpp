#include "window/folder_lists.h"

#include "base/file_access.h"
#include "output/shown_text.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace vlm::folders {

namespace {

void sortForPeople(QStringList& names) {
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

} // namespace

QString withTrailingSeparator(const QString& path) {
    QString result = QDir::fromNativeSeparators(path);
    while (result.size() > 1 && result.endsWith(QLatin1Char('/'))) {
        result.chop(1);
    }
    if (!result.endsWith(QLatin1Char('/'))) {
        result += QLatin1Char('/');
    }
    return result;
}

QStringList volumeRoots() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && isReadableFolder(volume.rootPath())) {
            roots << withTrailingSeparator(volume.rootPath());
        }
    }
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());
    return roots;
}

QString volumeRootOf(const QString& folder) {
    return withTrailingSeparator(QStorageInfo(folder).rootPath());
}

QStringList pathChain(const QString& folder) {
    QStringList chain;
    QDir dir(QDir::cleanPath(folder));
    for (;;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp()) {
            break;
        }
    }
    return chain;
}

QStringList subFolders(const QString& folder) {
    QDir dir(folder);
    QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable | QDir::Hidden);
    sortForPeople(names);
    QStringList paths;
    for (const QString& name : names) {
        paths << dir.absoluteFilePath(name);
    }
    return paths;
}

bool isReadableFolder(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QList<ListedFile> unitListFiles(const QString& folder) {
    QList<ListedFile> files;
    // Read as bytes: names from old Windows archives are often not UTF-8, and a listing
    // through QString would drop them.
    const auto entries = listFolder(QFile::encodeName(folder).toStdString());
    if (!entries) {
        return files;
    }
    for (const FolderEntry& entry : *entries) {
        const std::string_view name = entry.name;
        if (entry.kind != FolderEntry::Kind::regularFile || name.size() < 4 ||
            QByteArray(name.substr(name.size() - 4).data(), 4).toLower() != ".txt") {
            continue;
        }
        const QByteArray stored(name.data(), qsizetype(name.size()));
        files.push_back({shownText(stored), stored});
    }
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(files.begin(), files.end(), [&collator](const ListedFile& a, const ListedFile& b) {
        const int order = collator.compare(a.shown, b.shown);
        if (order != 0) {
            return order < 0;
        }
        return a.shown != b.shown ? a.shown < b.shown : a.stored < b.stored;
    });
    return files;
}

} // namespace vlm::folders
