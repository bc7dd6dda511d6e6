// vellamund-roll: the window's load, roll and listing from the command line.
#include "base/large_buffers.h"
#include "base/program_arguments.h"
#include "cli/options.h"
#include "cli/output_stream.h"
#include "cli/roller.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Standard streams carry bytes: a text-mode stream on Windows would turn every LF into
// CR LF (and --crlf's CR LF into CR CR LF), and would end a list read from standard input
// at its first Ctrl-Z. Binary streams make the output the same, byte for byte, everywhere.
void useBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

void write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Writes the output (and the listing, if any) and closes standard output: a full disk or
// a closed pipe must not pass for success.
int finish(const vlm::Rendered& out, int status) {
    std::optional<std::string> error = vlm::cli::writeAll(stdout, out.text);
    if (!error && out.listing) {
        error = vlm::cli::writeListing(stdout, *out.listing, out.listingLf);
    }
    if (!error) {
        error = vlm::cli::closeStream(stdout);
    }
    if (error) {
        write(stderr, "vellamund-roll: write error: " + *error + "\n");
        return vlm::cli::exitFailure;
    }
    return status;
}

int rollerMain(int argc, char** argv) {
    using namespace vlm::cli;
    const std::vector<std::string> arguments = vlm::programArguments(argc, argv);
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    const ParsedArguments parsed = parseArguments(args);
    switch (parsed.kind) {
    case ParsedArguments::Kind::print:
        return finish({parsed.text, nullptr, false}, exitOk);
    case ParsedArguments::Kind::usageError:
        write(stderr, "vellamund-roll: " + parsed.text +
                          "\nTry 'vellamund-roll --help' for more information.\n");
        return exitUsage;
    case ParsedArguments::Kind::run:
        break;
    }
    const RunOutput run = runRoller(parsed.options, stdin);
    write(stderr, run.err);
    const int status = finish(run.out, run.status);
    if (run.made) {
        // Everything is written, flushed and checked; the table and the selections are
        // let go with the process instead of block by block (tens of megabytes).
        std::fflush(stderr);
        std::_Exit(status);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // One load and one listing a run: nothing large is made again, so freed buffers go
    // back at once (keeping them for reuse costs --check on a large list a sixth more time).
    vlm::shareOneAllocatorArena();
    useBinaryStandardStreams();
    try {
        return rollerMain(argc, argv);
    } catch (const std::bad_alloc&) {
        // Out of the run's own handler (the arguments, the output): all it held is let go
        // by now, and the message needs no memory.
        std::fputs("vellamund-roll: out of memory\n", stderr);
        return vlm::cli::exitFailure;
    }
}
