#include "window/program_places.h"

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

bool canWrite(const QString& path) {
    // What this user may do there (Qt asks the system), read-only mounts included.
    return QFileInfo(path).isWritable();
}

} // namespace

ProgramPlaces ProgramPlaces::portable(const QString& programFolder) {
    const QString own = folders::withTrailingSeparator(programFolder);
    return {own, own, own, own, false};
}

QString settingsFolderFor(const PlaceFacts& facts) {
    if (facts.programFolderWritable) {
        return folders::withTrailingSeparator(facts.programFolder);
    }
    // A relative or empty XDG_CONFIG_HOME is to be ignored.
    const QString config = QDir::isAbsolutePath(facts.xdgConfigHome)
                               ? facts.xdgConfigHome
                               : facts.home + QStringLiteral("/.config");
    return folder(config + QStringLiteral("/vellamund"));
}

ProgramPlaces decidePlaces(const PlaceFacts& facts) {
    if (facts.programFolderWritable) {
        return ProgramPlaces::portable(facts.programFolder);
    }
    ProgramPlaces places;
    places.installed = true;
    places.programFolder = folders::withTrailingSeparator(facts.programFolder);
    places.settingsFolder = settingsFolderFor(facts);
    // A portable folder that merely cannot be written (unpacked on a read-only medium)
    // still has its help file and samples beside the program.
    places.helpFolder =
        facts.sharedDataExists ? sharedDataFolder(facts.programFolder) : places.programFolder;
    places.startFolder = facts.lastFolderExists && !facts.lastFolder.isEmpty()
                             ? folders::withTrailingSeparator(facts.lastFolder)
                             : places.helpFolder;
    return places;
}

PlaceFacts gatherPlaceFacts(const QString& programFolder, bool programFolderWritable) {
    PlaceFacts facts;
    facts.programFolder = programFolder;
    facts.programFolderWritable = programFolderWritable;
    facts.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    facts.home = QDir::homePath();
    facts.sharedDataExists = QFileInfo(sharedDataFolder(programFolder)).isDir();
    if (!facts.programFolderWritable) {
        const VlmBas settings(QFile::encodeName(settingsFolderFor(facts)).toStdString());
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
    return decidePlaces(gatherPlaceFacts(programFolder, canWrite(programFolder)));
}

} // namespace vlm
