#pragma once

#include <QString>

namespace vlm {

// Where the program keeps its settings, finds its help file and sample lists, and opens
// its folder list, decided by how it was laid down, not by who runs it:
//  - installed: a program with ../share/vellamund/ beside its folder (a package, or an
//    install under any prefix, ~/.local too), or one beside the marker file that the
//    Windows installer lays down. Its settings go to the user's settings folder, the help
//    file and the samples are in share/vellamund/ (beside the program on Windows), and the
//    folder list opens where it was left;
//  - portable: any other folder, such as an unpacked archive with readme.txt beside the
//    program. Everything is beside the program, and the folder list opens there. A
//    portable folder that cannot be written (a read-only medium) keeps its settings, and
//    the folder used last, in the user's settings folder instead.
struct ProgramPlaces {
    QString programFolder;  // the program's own folder; every folder here ends in '/'
    QString settingsFolder; // VLM.ini
    QString helpFolder;     // readme.txt and the sample lists
    QString startFolder;    // where the folder list opens
    // The settings are in the user's settings folder, with the folder used last.
    bool installed = false;

    // Everything in `programFolder`, as for a portable folder (and for tests).
    static ProgramPlaces portable(const QString& programFolder);
};

// The empty file beside vellamund.exe by which the Windows installer marks its install.
inline constexpr const char* kInstalledMarker = "vellamund.installed";

// What start-up finds out about the machine, for the decision below.
struct PlaceFacts {
    QString programFolder;
    bool sharedDataExists = false; // <program folder>/../share/vellamund/ is a folder
    bool installedMarker = false;  // kInstalledMarker is beside the program
    bool programFolderWritable = true;
    QString userSettingsFolder; // where this user's settings belong
    QString lastFolder;         // the folder used last, from the user's settings; empty if none
    bool lastFolderExists = false;
};

// Whether the settings go to the user's settings folder: an installed layout, or a folder
// that cannot be written. Only then are the folder used last and the user's folder needed.
bool usesUserSettings(const PlaceFacts& facts);
// The decision itself, without looking at the machine.
ProgramPlaces decidePlaces(const PlaceFacts& facts);

// The facts of this machine for a program folder: its layout, whether it can be written,
// the user's settings folder and, when that is where the settings are, the folder used last.
PlaceFacts gatherPlaceFacts(const QString& programFolder);

// The places of this run. Decided once, at start-up.
ProgramPlaces findProgramPlaces(const QString& programFolder);

// The section and key of the user's settings that keep the folder used last; a section
// of its own, so that "Position" stays as it always was.
inline constexpr const char* kFoldersSection = "Folders";
inline constexpr const char* kLastFolderKey = "Last";

} // namespace vlm
