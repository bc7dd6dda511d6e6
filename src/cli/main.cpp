// vellamund-roll: the window's load, roll and listing from the command line.
#include "cli/options.h"
#include "cli/roller.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

void write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

int main(int argc, char** argv) {
    using namespace vlm::cli;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedArguments parsed = parseArguments(args);
    switch (parsed.kind) {
    case ParsedArguments::Kind::print:
        write(stdout, parsed.text);
        return std::fflush(stdout) == 0 ? exitOk : exitFailure;
    case ParsedArguments::Kind::usageError:
        write(stderr, "vellamund-roll: " + parsed.text +
                          "\nTry 'vellamund-roll --help' for more information.\n");
        return exitUsage;
    case ParsedArguments::Kind::run:
        break;
    }
    const RunOutput run = runRoller(parsed.options, stdin);
    write(stderr, run.err);
    write(stdout, run.out);
    // A full disk or a closed pipe must not pass for success.
    if (std::fflush(stdout) != 0 && run.status == exitOk) {
        return exitFailure;
    }
    return run.status;
}
