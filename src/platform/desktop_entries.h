#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// The free desktops' way of naming the programs for a type of file: desktop entries
// (the .desktop files of the applications folders) and the mimeapps.list files that
// choose among them.

// What a desktop entry says of how to start its program.
struct DesktopEntry {
    std::string id;   // "org.gnome.gedit.desktop"; sub-folders joined with '-'
    std::string exec; // the Exec value, its string escapes undone
    std::string tryExec;
    bool terminal = false; // the program runs in a terminal
    bool hidden = false;   // the entry counts as deleted
    std::vector<std::string> mimeTypes;
};

// The [Desktop Entry] group of a desktop file; nothing when the text has none or it is
// not an application.
std::optional<DesktopEntry> parseDesktopEntry(std::string_view text);

// The arguments of an Exec value for one file: the value split by its quoting rules, a
// file field code (%f %F %u %U) replaced by `file` and the other field codes left out.
// A value without a file field code gets the file as its last argument. Nothing when the
// value is empty or its quotes are not closed.
std::optional<std::vector<std::string>> execArguments(std::string_view exec,
                                                      const std::string& file);

// The folders the lookups read, most important first.
struct XdgFolders {
    std::vector<std::string> config;   // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
    std::vector<std::string> data;     // $XDG_DATA_HOME, then $XDG_DATA_DIRS
    std::vector<std::string> desktops; // $XDG_CURRENT_DESKTOP, in lower case
};
XdgFolders xdgFoldersFromEnvironment();

// The installed applications for a type of file, most preferred first: the defaults of
// the mimeapps.list files, their added associations, then every entry that lists the
// type itself; an association removed by a mimeapps.list is left out, and so is an entry
// that is hidden.
std::vector<DesktopEntry> applicationsFor(std::string_view mimeType, const XdgFolders& folders);

} // namespace vlm
