#include "window/program_places.h"

#include "platform/user_folders.h"
#include "settings/vlm_bas.h"
#include "window/folder_lists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vlm {

namespace {

QString folder(const QString& path) {
    return folders::withTrailingSeparator(QDir::cleanPath(path));
}

QString sharedDataFolder(const QString& programFolder) {
    return folder(programFolder + QStringLiteral("/../share/vellamund"));
}

bool installedLayout(const PlaceFacts& facts) {
    return facts.installedMarker || facts.sharedDataExists;
}

} // namespace

ProgramPlaces ProgramPlaces::portable(const QString& programFolder) {
    const QString own = folders::withTrailingSeparator(programFolder);
    return {own, own, own, own, false};
}

bool usesUserSettings(const PlaceFacts& facts) {
    return installedLayout(facts) || !facts.programFolderWritable;
}

ProgramPlaces decidePlaces(const PlaceFacts& facts) {
    if (!usesUserSettings(facts)) {
        return ProgramPlaces::portable(facts.programFolder);
    }
    ProgramPlaces places;
    places.installed = true;
    places.programFolder = folders::withTrailingSeparator(facts.programFolder);
    places.settingsFolder = folders::withTrailingSeparator(facts.userSettingsFolder);
    // The Windows installer puts the help file and the samples beside the program, as a
    // portable folder has them.
    places.helpFolder = facts.sharedDataExists && !facts.installedMarker
                            ? sharedDataFolder(facts.programFolder)
                            : places.programFolder;
    places.startFolder = facts.lastFolderExists && !facts.lastFolder.isEmpty()
                             ? folders::withTrailingSeparator(facts.lastFolder)
                             : places.helpFolder;
    return places;
}

PlaceFacts gatherPlaceFacts(const QString& programFolder) {
    PlaceFacts facts;
    facts.programFolder = programFolder;
    facts.sharedDataExists = QFileInfo(sharedDataFolder(programFolder)).isDir();
    facts.installedMarker =
        QFileInfo::exists(QDir(programFolder).filePath(QString::fromLatin1(kInstalledMarker)));
    // What this user may do there (Qt asks the system), read-only mounts included.
    facts.programFolderWritable = QFileInfo(programFolder).isWritable();
    facts.userSettingsFolder = userSettingsFolder();
    if (usesUserSettings(facts)) {
        const VlmBas settings(QFile::encodeName(facts.userSettingsFolder).toStdString());
        if (const auto last = settings.ReadText(kFoldersSection, kLastFolderKey)) {
            const QByteArray bytes(last->data(), qsizetype(last->size()));
            facts.lastFolder = QFile::decodeName(bytes);
            facts.lastFolderExists =
                QFileInfo(facts.lastFolder).isDir() && QDir::isAbsolutePath(facts.lastFolder);
        }
    }
    return facts;
}

ProgramPlaces findProgramPlaces(const QString& programFolder) {
    return decidePlaces(gatherPlaceFacts(programFolder));
}

} // namespace vlm
