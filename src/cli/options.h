#pragma once

#include "formats/plain_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::cli {

// What the command line asks for.
struct Options {
    enum class Mode { roll, table, odds, check, exportTable, importTable };

    Mode mode = Mode::roll;
    std::string countText = "10"; // read like the window's count box
    bool sorted = false;
    bool grouped = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> drawsFile; // "-" is standard input
    bool crlf = false;
    bool deck = false;      // draw without replacement, each frequency a number of cards
    bool printSeed = false; // tell the seed of the roll on standard error
    // How the documents are written, and the option that chose it (none: plain lines).
    const DocumentFormat* output = &plainFormat();
    std::string_view outputOption;
    std::string format; // of --export or --import
    std::string file;
};

// The outcome of reading the arguments: options to run with, a text to print and leave
// (help, version), or a usage error.
struct ParsedArguments {
    enum class Kind { run, print, usageError };

    Kind kind = Kind::run;
    Options options;
    std::string text; // the text to print, or the error without the program's name
};

ParsedArguments parseArguments(const std::vector<std::string_view>& args);

// The --help text, every line ended by LF.
std::string_view helpText();

} // namespace vlm::cli
