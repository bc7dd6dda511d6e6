#include "window/program_options.h"

#include <QtGlobal>

namespace vlm {

namespace {

constexpr const char* help = QT_TRANSLATE_NOOP(
    "vlm::ProgramOptions",
    "Usage: vellamund [FILE.txt | FOLDER]\n"
    "Opens the window of Vellamund, which draws weighted random selections from unit\n"
    "lists. With a unit list FILE.txt the window starts in the list's folder with the\n"
    "list chosen and loaded; with a FOLDER it starts in that folder.\n"
    "\n"
    "  -h, --help       print this help and exit\n"
    "      --version    print the version and exit\n"
    "      --           the next argument is FILE.txt or FOLDER, even when it begins\n"
    "                   with '-'\n"
    "\n"
    "Qt's own options are not read from the command line; its environment variables\n"
    "(QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) are. Exit status: 0 when the window has\n"
    "been closed, 2 on a usage error.\n");

std::string said(const SayInLanguage& say, const char* english) {
    return say ? say(english) : std::string(english);
}

// `english` said with `value` (bytes as given, not translated) in place of its "%1".
std::string said(const SayInLanguage& say, const char* english, const std::string& value) {
    std::string text = said(say, english);
    if (const std::size_t at = text.find("%1"); at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

ProgramOptions printing(std::string text) {
    return {ProgramOptions::Kind::print, std::move(text), {}};
}

ProgramOptions usageError(std::string text) {
    return {ProgramOptions::Kind::usageError, std::move(text), {}};
}

} // namespace

ProgramOptions readProgramOptions(const std::vector<std::string>& arguments,
                                  const SayInLanguage& say) {
    ProgramOptions options;
    bool optionsEnded = false;
    for (const std::string& arg : arguments) {
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.given.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(0, arg.find('='));
        if (arg == "--") {
            optionsEnded = true;
        } else if (name != arg && (name == "--help" || name == "--version")) {
            return usageError(said(
                say, QT_TRANSLATE_NOOP("vlm::ProgramOptions", "option %1 takes no value"), name));
        } else if (arg == "-h" || arg == "--help") {
            return printing(said(say, help));
        } else if (arg == "--version") {
            return printing(std::string("vellamund ") + VLM_VERSION_TEXT + "\n");
        } else {
            return usageError(
                said(say, QT_TRANSLATE_NOOP("vlm::ProgramOptions", "unknown option '%1'"), name));
        }
    }
    return options;
}

std::string usageErrorText(const std::string& error, const SayInLanguage& say) {
    return "vellamund: " + error + "\n" +
           said(say, QT_TRANSLATE_NOOP("vlm::ProgramOptions",
                                       "Try 'vellamund --help' for more information.")) +
           "\n";
}

std::string_view programHelpText() {
    return help;
}

} // namespace vlm
