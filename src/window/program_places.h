#pragma once

#include <QString>

namespace vlm {

// Where the program keeps its settings, finds its help file and sample lists, and opens
// its folder list. A portable folder (one the program can write to) holds all of it, as
// it always has. An installed program (a folder it cannot write to, such as /usr/bin)
// keeps its settings in the user's configuration folder and finds the help file and the
// samples in the shared data folder beside its own.
struct ProgramPlaces {
    QString programFolder;  // the program's own folder; every folder here ends in '/'
    QString settingsFolder; // VLM.ini
    QString helpFolder;     // readme.txt and the sample lists
    QString startFolder;    // where the folder list opens
    bool installed = false;

    // Everything in `programFolder`, as for a portable folder (and for tests).
    static ProgramPlaces portable(const QString& programFolder);
};

// What start-up finds out about the machine, for the decision below.
struct PlaceFacts {
    QString programFolder;
    bool programFolderWritable = true;
    QString xdgConfigHome; // the variable's value; empty when unset
    QString home;
    QString lastFolder; // the folder used last, from the installed settings; empty if none
    bool lastFolderExists = false;
    bool sharedDataExists = true; // <program folder>/../share/vellamund/ is a folder
};

// The settings folder alone: it must be known before the last folder can be read.
QString settingsFolderFor(const PlaceFacts& facts);
// The decision itself, without looking at the machine.
ProgramPlaces decidePlaces(const PlaceFacts& facts);

// The facts of this machine for a program folder that can or cannot be written: the
// environment, the home folder and, when installed, the folder used last.
PlaceFacts gatherPlaceFacts(const QString& programFolder, bool programFolderWritable);

// The places of this run: whether the program's folder can be written decides, then
// the facts above. Decided once, at start-up.
ProgramPlaces findProgramPlaces(const QString& programFolder);

// The section and key of the installed settings that keep the folder used last; a
// section of its own, so that "Position" stays as it always was.
inline constexpr const char* kFoldersSection = "Folders";
inline constexpr const char* kLastFolderKey = "Last";

} // namespace vlm
