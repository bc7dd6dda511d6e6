#include "platform/editor_choice.h"

#include "platform/program_start.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace vlm {

namespace {

// Editors that draw in a terminal. Emacs and Vim are such only when told so (below).
// "editor" is Debian's name for the system's chosen one. (Not "sensible-editor": Debian
// wants a program that names it to depend on sensible-utils.)
constexpr std::string_view terminalEditors[] = {
    "vi",    "vim",   "vim.basic", "vim.tiny", "vim.nox", "nvim",   "nvi",       "elvis", "view",
    "ex",    "ed",    "red",       "nano",     "rnano",   "pico",   "micro",     "jed",   "joe",
    "jmacs", "jstar", "jpico",     "jove",     "ne",      "mcedit", "mg",        "zile",  "kak",
    "hx",    "helix", "vis",       "tilde",    "dte",     "le",     "emacs-nox", "editor"};

// Programs that hand a file to the desktop's own choice for it, which may be this program.
constexpr std::string_view openers[] = {
    "xdg-open",  "gio",        "gvfs-open",  "exo-open", "kde-open",    "kde-open5", "kde-open6",
    "kioclient", "kioclient5", "gnome-open", "mimeopen", "run-mailcap", "see",       "open"};

// Terminal windows and how each is told the program to run in it, the first found used.
const std::vector<std::vector<std::string_view>> terminals = {{"x-terminal-emulator", "-e"},
                                                              {"xdg-terminal-exec"},
                                                              {"gnome-terminal", "--"},
                                                              {"konsole", "-e"},
                                                              {"xfce4-terminal", "-x"},
                                                              {"mate-terminal", "-x"},
                                                              {"alacritty", "-e"},
                                                              {"kitty"},
                                                              {"foot"},
                                                              {"xterm", "-e"}};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view baseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool contains(const std::vector<std::string>& words, std::initializer_list<std::string_view> any) {
    return std::any_of(words.begin(), words.end(), [any](const std::string& word) {
        return std::find(any.begin(), any.end(), word) != any.end();
    });
}

bool runsInTerminal(std::string_view name, const std::vector<std::string>& words) {
    if (name == "emacs" || name == "emacsclient") {
        return contains(words, {"-nw", "-t", "--tty", "--no-window-system"});
    }
    if (name == "vim" && contains(words, {"-g"})) {
        return false;
    }
    return std::find(std::begin(terminalEditors), std::end(terminalEditors), name) !=
           std::end(terminalEditors);
}

// A command line as a shell would split it, without anything else a shell does: blanks
// separate words, quotes and backslashes keep them in; a "~/" at a word's start is the
// home folder. Nothing when a quote is not closed.
std::optional<std::vector<std::string>> commandWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0 && c == quote) {
            quote = 0;
        } else if (c == '\\' && quote != '\'' && i + 1 < line.size() &&
                   (quote == 0 ||
                    std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos)) {
            // Within double quotes only these four are escaped; within single ones none.
            word.push_back(line[++i]);
            inWord = true;
        } else if (quote != 0) {
            word.push_back(c);
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else {
            if (!inWord && c == '~' && i + 1 < line.size() && line[i + 1] == '/') {
                const char* home = std::getenv("HOME");
                word += home ? home : "";
            } else {
                word.push_back(c);
            }
            inWord = true;
        }
    }
    if (quote != 0) {
        return std::nullopt;
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

class Planner {
public:
    Planner(const EditorFacts& facts, const std::string& path) : facts_(facts), path_(path) {}

    std::vector<EditorLaunch> run();

private:
    bool isThisProgram(const std::string& program) const;
    bool isForbidden(const std::string& program, std::string_view written) const;
    void addCommand(const std::vector<std::string>& words, bool terminal);
    void addEnvironment(const std::string& line);
    void addDesktopEntry(const DesktopEntry& entry);
    void add(EditorLaunch launch);

    const EditorFacts& facts_;
    const std::string& path_;
    std::vector<EditorLaunch> launches_;
};

bool Planner::isThisProgram(const std::string& program) const {
    const bool windows = facts_.system == EditorFacts::System::windows;
    const std::string name = windows ? lower(baseName(program)) : std::string(baseName(program));
    if (name == "vellamund" || name == "vellamund.exe") {
        return true;
    }
    return windows ? lower(program) == lower(facts_.ownProgram) : program == facts_.ownProgram;
}

bool Planner::isForbidden(const std::string& program, std::string_view written) const {
    if (isThisProgram(program) || isThisProgram(std::string(written))) {
        return true;
    }
    const auto opener = [](std::string_view name) {
        return std::find(std::begin(openers), std::end(openers), name) != std::end(openers);
    };
    return opener(baseName(program)) || opener(baseName(written));
}

void Planner::add(EditorLaunch launch) {
    if (std::find(launches_.begin(), launches_.end(), launch) == launches_.end()) {
        launches_.push_back(std::move(launch));
    }
}

// `words` is the program as written, then its arguments, the file among them.
void Planner::addCommand(const std::vector<std::string>& words, bool terminal) {
    const std::string program = facts_.findProgram(words.front());
    if (program.empty() || isForbidden(program, words.front())) {
        return;
    }
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), words.begin() + 1, words.end());
    terminal = terminal || runsInTerminal(baseName(words.front()), words) ||
               runsInTerminal(baseName(program), words);
    if (!terminal) {
        add({EditorLaunch::Kind::program, std::move(arguments)});
        return;
    }
    for (const std::vector<std::string_view>& way : terminals) {
        const std::string window = facts_.findProgram(way.front());
        if (!window.empty()) {
            std::vector<std::string> inWindow{window};
            inWindow.insert(inWindow.end(), way.begin() + 1, way.end());
            inWindow.insert(inWindow.end(), arguments.begin(), arguments.end());
            add({EditorLaunch::Kind::program, std::move(inWindow)});
            return;
        }
    }
}

void Planner::addEnvironment(const std::string& line) {
    std::optional<std::vector<std::string>> words = commandWords(line);
    if (words && !words->empty()) {
        words->push_back(path_);
        addCommand(*words, false);
    }
}

void Planner::addDesktopEntry(const DesktopEntry& entry) {
    // This program's own entry, from the package or a portable folder.
    if (entry.id == "vellamund.desktop" ||
        (!entry.tryExec.empty() && facts_.findProgram(entry.tryExec).empty())) {
        return;
    }
    if (const auto words = execArguments(entry.exec, path_)) {
        addCommand(*words, entry.terminal);
    }
}

std::vector<EditorLaunch> Planner::run() {
    if (facts_.system == EditorFacts::System::windows) {
        if (!facts_.fileTypeHandler.empty() && !isThisProgram(facts_.fileTypeHandler)) {
            add({EditorLaunch::Kind::fileTypeHandler, {}});
        }
        const std::string notepad = facts_.findProgram("notepad.exe");
        add({EditorLaunch::Kind::program, {notepad.empty() ? "notepad.exe" : notepad, path_}});
        return launches_;
    }
    for (const std::string* line : {&facts_.visual, &facts_.editor}) {
        addEnvironment(*line);
    }
    if (facts_.system == EditorFacts::System::mac) {
        add({EditorLaunch::Kind::program, {"/usr/bin/open", "-t", path_}});
    }
    for (const DesktopEntry& entry : facts_.textApplications) {
        addDesktopEntry(entry);
    }
    return launches_;
}

} // namespace

std::vector<EditorLaunch> editorLaunches(const EditorFacts& facts, const std::string& path) {
    return Planner(facts, path).run();
}

EditorFacts systemEditorFacts(const std::string& path) {
    EditorFacts facts;
    facts.ownProgram = ownProgram();
    facts.findProgram = [](std::string_view name) { return findProgram(name); };
#if defined(_WIN32)
    facts.system = EditorFacts::System::windows;
    facts.fileTypeHandler = fileTypeHandler(path);
#else
    static_cast<void>(path);
    for (auto [name, value] : {std::pair{"VISUAL", &facts.visual}, {"EDITOR", &facts.editor}}) {
        const char* set = std::getenv(name);
        *value = set ? set : "";
    }
#if defined(__APPLE__)
    facts.system = EditorFacts::System::mac;
#else
    facts.textApplications = applicationsFor("text/plain", xdgFoldersFromEnvironment());
#endif
#endif
    return facts;
}

bool startFirst(const std::vector<EditorLaunch>& launches,
                const std::function<bool(const EditorLaunch&)>& start) {
    return std::any_of(launches.begin(), launches.end(), start);
}

bool startTextEditor(const std::string& path) {
    return startFirst(editorLaunches(systemEditorFacts(path), path),
                      [&path](const EditorLaunch& launch) {
                          return launch.kind == EditorLaunch::Kind::fileTypeHandler
                                     ? openWithFileTypeHandler(path)
                                     : startProgram(launch.arguments);
                      });
}

} // namespace vlm
