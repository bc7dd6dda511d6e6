#pragma once

#include "platform/desktop_entries.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Which program opens a file for editing, and how it is started.

// One way to start an editor on the file, in the order they are tried.
struct EditorLaunch {
    enum class Kind {
        fileTypeHandler, // Windows: the program registered for the file's type
        program,         // `arguments`: the program's full path, then its arguments
    };
    Kind kind = Kind::program;
    std::vector<std::string> arguments;

    bool operator==(const EditorLaunch& other) const = default;
};

// What the choice looks at: gathered from the system, or given by a test.
struct EditorFacts {
    enum class System { windows, freeDesktop, mac };
    System system = System::freeDesktop;
    std::string visual; // $VISUAL
    std::string editor; // $EDITOR
    // The free desktop's applications for text/plain, the most preferred first.
    std::vector<DesktopEntry> textApplications;
    std::string fileTypeHandler; // Windows: the program registered for the file's type
    std::string ownProgram;
    std::function<std::string(std::string_view)> findProgram; // as findProgram() does
};

// The ways to open `path` in a text editor, the first choice first. Never this program,
// and never an opener that hands the file to the desktop's choice, which may be this
// program again:
//  - Windows: the program registered for the file's type, then Notepad, which every
//    Windows has;
//  - elsewhere: $VISUAL, $EDITOR, then (free desktops) the desktop's applications for text
//    files or (macOS) the system's text editor. A program that runs in a terminal (a
//    terminal editor such as vim or nano, an entry with Terminal=true) is started in a
//    terminal window, since the program has no terminal of its own to lend it.
std::vector<EditorLaunch> editorLaunches(const EditorFacts& facts, const std::string& path);

// The facts of this system for a file.
EditorFacts systemEditorFacts(const std::string& path);

// Tries the launches in turn with `start`; true at the first that starts.
bool startFirst(const std::vector<EditorLaunch>& launches,
                const std::function<bool(const EditorLaunch&)>& start);

// Opens `path` (bytes as the file system has them; UTF-8 on Windows) in a text editor
// of this system, as above. False when none could be started.
bool startTextEditor(const std::string& path);

} // namespace vlm
