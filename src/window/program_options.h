#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// What the window program's command line asks for: the window, opened on a list or a
// folder or on its start folder; a text to print and leave (--help, --version); or a
// usage error. Read before the toolkit starts, so that --help and --version need no
// display.
struct ProgramOptions {
    enum class Kind { open, print, usageError };

    Kind kind = Kind::open;
    std::string text;               // to print, or the error without the program's name
    std::vector<std::string> given; // FILE.txt or FOLDER, then what is not opened
};

ProgramOptions readProgramOptions(const std::vector<std::string>& arguments);

// The --help text, every line ended by LF.
std::string_view programHelpText();

} // namespace vlm
