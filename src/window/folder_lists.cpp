#include "window/folder_lists.h"

#include <QCollator>
#include <QDir>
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

QStringList unitListNames(const QString& folder) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.txt")});
    dir.setFilter(QDir::Files | QDir::Hidden);
    QStringList names = dir.entryList(); // name filters ignore letter case by default
    sortForPeople(names);
    return names;
}

} // namespace vlm::folders
