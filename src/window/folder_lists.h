#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vlm {

// What the drive, folder and file lists show, read from the file system.
namespace folders {

// The path with exactly one separator at its end ("/" stays "/").
QString withTrailingSeparator(const QString& path);

// The mounted volumes that can be read, by root path.
QStringList volumeRoots();
// The volume root that holds the folder.
QString volumeRootOf(const QString& folder);

// The folders from the root down to `folder` itself, as full paths.
QStringList pathChain(const QString& folder);
// The sub-folders of `folder`, sorted as a person expects.
QStringList subFolders(const QString& folder);
// Whether the folder exists and its entries can be read.
bool isReadableFolder(const QString& folder);

// A unit list of a folder: its name as shown (read as Windows-1252 when it is not UTF-8,
// as the lists' contents are) and as stored, which is what opens it.
struct ListedFile {
    QString shown;
    QByteArray stored;
};

// The unit lists in `folder`: "*.txt" in any letter case, regular files and links to
// them, whatever bytes their names hold, sorted as a person expects.
QList<ListedFile> unitListFiles(const QString& folder);

} // namespace folders
} // namespace vlm
