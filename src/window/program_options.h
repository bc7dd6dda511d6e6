#pragma once

#include <functional>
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

// A text of the command line in the user's language, from its English (UTF-8); where
// none is given, the English itself.
using SayInLanguage = std::function<std::string(const char* english)>;

ProgramOptions readProgramOptions(const std::vector<std::string>& arguments,
                                  const SayInLanguage& say = {});

// What the program writes on standard error for a usage error: the program's name, the
// error and where to find help, each line ended by LF.
std::string usageErrorText(const std::string& error, const SayInLanguage& say = {});

// The --help text in English, every line ended by LF.
std::string_view programHelpText();

} // namespace vlm
