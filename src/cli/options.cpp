#include "cli/options.h"

#include "formats/csv_format.h"
#include "formats/json_format.h"
#include "formats/table_export.h"
#include "table/table_import.h"

#include <charconv>

namespace vlm::cli {

namespace {

constexpr std::string_view help =
    "Usage: vellamund-roll [OPTIONS] FILE\n"
    "Draws weighted random selections from the unit list FILE (a .txt file, plain or\n"
    "nested; sub-files are read from FILE's folder) and prints the listing.\n"
    "\n"
    "  -n, --count N    selections to draw, read like the count box (leading number,\n"
    "                   halves to even, 0 without a number); above 1000000 it is\n"
    "                   clamped to 1000000; default 10\n"
    "  -s, --sort       sorted listing\n"
    "  -g, --group      grouped listing (\"N x item\"); implies --sort\n"
    "      --seed N     seed the random source (unsigned 64-bit): the same seed, file\n"
    "                   and options give the same output, crit dice included\n"
    "      --draws F    use the draws listed in F (one number in [0, 1) a line, \"-\"\n"
    "                   for standard input) instead of rolling; their number is the count\n"
    "      --deck       draw from a deck: each frequency is a number of cards (zero and\n"
    "                   negative none), no card is put back; asking for more cards than\n"
    "                   the deck holds draws all of them\n"
    "      --print-seed write the seed of the roll to standard error (\"seed: N\"), so\n"
    "                   that --seed N repeats it\n"
    "      --table      print the available items as the list shows them after the\n"
    "                   load, and roll nothing\n"
    "      --odds       print every distinct item with its chance and its expected\n"
    "                   count in N selections\n"
    "      --check      print every problem found in FILE and its sub-files, one a\n"
    "                   line, and exit 1 if any\n"
    "      --json       print one JSON document (UTF-8) instead of lines, in every mode\n"
    "                   but --export and --import\n"
    "      --csv        print comma-separated values under a header line instead of\n"
    "                   lines, in every mode but --export and --import\n"
    "      --export F   print the list as a table for another tool, with the same odds:\n"
    "                   F is foundry (a Foundry VTT RollTable, JSON), csv or markdown\n"
    "      --import F   read FILE, a table of another tool (\"-\" for standard input),\n"
    "                   and print it as a unit list: F is foundry, csv or dtable (a\n"
    "                   \"d8\" table as books print it)\n"
    "      --crlf       end output lines with CR LF; the default is LF\n"
    "  -h, --help       print this help and exit\n"
    "      --version    print the version and exit\n"
    "\n"
    "Messages of the load and of a conversion go to standard error. Exit status: 0 on\n"
    "success (also when a sub-file is missing), 1 when FILE cannot be used or\n"
    "converted, --check found a problem or the output could not be written (\"write\n"
    "error\" and the reason), 2 on a usage error.\n";

// The output formats but plain lines, each chosen by its option.
struct OutputOption {
    std::string_view name;
    const DocumentFormat& (*format)();
};
constexpr OutputOption outputOptions[] = {
    {"--json", jsonFormat},
    {"--csv", csvFormat},
};

const OutputOption* outputOptionNamed(std::string_view name) {
    for (const OutputOption& option : outputOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

bool isConversion(Options::Mode mode) {
    return mode == Options::Mode::exportTable || mode == Options::Mode::importTable;
}

std::optional<std::uint64_t> readSeed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Walks the arguments once; every option that takes a value takes it from "--opt=V",
// "-oV" or the next argument.
class Parser {
public:
    explicit Parser(const std::vector<std::string_view>& args) : args_(args) {}

    ParsedArguments run();

private:
    bool longOption(std::string_view arg);
    bool shortOptions(std::string_view arg);
    bool takeValue(std::string_view name, std::optional<std::string_view> attached,
                   std::string_view& value);
    bool apply(std::string_view name, std::optional<std::string_view> attached);
    bool setMode(Options::Mode mode, std::string_view name);
    bool setConversion(std::string_view name, std::string_view format);
    bool setOutput(const OutputOption& option);
    bool fail(std::string text) {
        result_.kind = ParsedArguments::Kind::usageError;
        result_.text = std::move(text);
        return false;
    }
    bool print(std::string text) {
        result_.kind = ParsedArguments::Kind::print;
        result_.text = std::move(text);
        return false;
    }

    const std::vector<std::string_view>& args_;
    std::size_t next_ = 0;
    ParsedArguments result_;
    std::vector<std::string_view> files_;
    bool countGiven_ = false;
    std::string_view modeName_;
};

ParsedArguments Parser::run() {
    bool optionsEnded = false;
    while (next_ < args_.size()) {
        const std::string_view arg = args_[next_++];
        if (optionsEnded || arg == "-" || arg.size() < 2 || arg[0] != '-') {
            files_.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (!(arg[1] == '-' ? longOption(arg) : shortOptions(arg))) {
            return result_;
        }
    }
    Options& o = result_.options;
    if (files_.empty()) {
        fail("no FILE given");
    } else if (files_.size() > 1) {
        fail("more than one FILE given: '" + std::string(files_[1]) + "'");
    } else if (o.drawsFile && countGiven_) {
        fail("--draws and --count cannot be combined: the draws give the count");
    } else if (o.drawsFile && o.mode != Options::Mode::roll) {
        fail("--draws cannot be combined with " + std::string(modeName_));
    } else if (o.deck && o.drawsFile) {
        fail("--deck and --draws cannot be combined");
    } else if (o.deck && o.mode != Options::Mode::roll) {
        fail("--deck cannot be combined with " + std::string(modeName_));
    } else if (!o.outputOption.empty() && isConversion(o.mode)) {
        fail(std::string(o.outputOption) + " cannot be combined with " + std::string(modeName_));
    } else if (o.printSeed && o.mode != Options::Mode::roll) {
        fail("--print-seed cannot be combined with " + std::string(modeName_) +
             ": nothing is rolled");
    } else {
        o.file = std::string(files_[0]);
    }
    return result_;
}

bool Parser::longOption(std::string_view arg) {
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    std::optional<std::string_view> attached;
    if (eq != std::string_view::npos) {
        attached = arg.substr(eq + 1);
    }
    return apply(name, attached);
}

bool Parser::shortOptions(std::string_view arg) {
    // Flags may be bundled ("-sg"); a value may follow its letter directly ("-n5").
    for (std::size_t k = 1; k < arg.size(); ++k) {
        const std::string name = std::string("-") + arg[k];
        if (name == "-n") {
            std::optional<std::string_view> attached;
            if (k + 1 < arg.size()) {
                attached = arg.substr(k + 1);
            }
            return apply(name, attached);
        }
        if (!apply(name, std::nullopt)) {
            return false;
        }
    }
    return true;
}

bool Parser::takeValue(std::string_view name, std::optional<std::string_view> attached,
                       std::string_view& value) {
    if (attached) {
        value = *attached;
        return true;
    }
    if (next_ >= args_.size()) {
        return fail("option " + std::string(name) + " needs a value");
    }
    value = args_[next_++];
    return true;
}

bool Parser::setMode(Options::Mode mode, std::string_view name) {
    Options& o = result_.options;
    if (o.mode != Options::Mode::roll && o.mode != mode) {
        return fail(std::string(modeName_) + " and " + std::string(name) + " cannot be combined");
    }
    o.mode = mode;
    modeName_ = name;
    return true;
}

bool Parser::setConversion(std::string_view name, std::string_view format) {
    const bool exporting = name == "--export";
    const bool known =
        exporting ? exportFormatNamed(format).has_value() : importFormatNamed(format).has_value();
    if (!known) {
        return fail(std::string(name) + " needs " +
                    std::string(exporting ? exportFormatNames : importFormatNames) + ", not '" +
                    std::string(format) + "'");
    }
    result_.options.format = std::string(format);
    return setMode(exporting ? Options::Mode::exportTable : Options::Mode::importTable, name);
}

bool Parser::setOutput(const OutputOption& option) {
    Options& o = result_.options;
    if (!o.outputOption.empty() && o.outputOption != option.name) {
        return fail(std::string(o.outputOption) + " and " + std::string(option.name) +
                    " cannot be combined");
    }
    o.output = &option.format();
    o.outputOption = option.name;
    return true;
}

bool Parser::apply(std::string_view name, std::optional<std::string_view> attached) {
    Options& o = result_.options;
    const bool takesValue = name == "-n" || name == "--count" || name == "--seed" ||
                            name == "--draws" || name == "--export" || name == "--import";
    if (attached && !takesValue) {
        return fail("option " + std::string(name) + " takes no value");
    }
    std::string_view value;
    if (name == "-n" || name == "--count") {
        if (!takeValue(name, attached, value)) {
            return false;
        }
        o.countText = std::string(value);
        countGiven_ = true;
    } else if (name == "--seed") {
        if (!takeValue(name, attached, value)) {
            return false;
        }
        o.seed = readSeed(value);
        if (!o.seed) {
            return fail("--seed needs an unsigned 64-bit number, not '" + std::string(value) + "'");
        }
    } else if (name == "--draws") {
        if (!takeValue(name, attached, value)) {
            return false;
        }
        o.drawsFile = std::string(value);
    } else if (name == "-s" || name == "--sort") {
        o.sorted = true;
    } else if (name == "-g" || name == "--group") {
        o.grouped = true;
        o.sorted = true; // equal selections must stand side by side to be grouped
    } else if (name == "--export" || name == "--import") {
        return takeValue(name, attached, value) && setConversion(name, value);
    } else if (name == "--table") {
        return setMode(Options::Mode::table, name);
    } else if (name == "--odds") {
        return setMode(Options::Mode::odds, name);
    } else if (name == "--check") {
        return setMode(Options::Mode::check, name);
    } else if (name == "--crlf") {
        o.crlf = true;
    } else if (name == "--deck") {
        o.deck = true;
    } else if (const OutputOption* output = outputOptionNamed(name)) {
        return setOutput(*output);
    } else if (name == "--print-seed") {
        o.printSeed = true;
    } else if (name == "-h" || name == "--help") {
        return print(std::string(help));
    } else if (name == "--version") {
        return print(std::string("vellamund-roll ") + VLM_VERSION_TEXT + "\n");
    } else {
        return fail("unknown option '" + std::string(name) + "'");
    }
    return true;
}

} // namespace

ParsedArguments parseArguments(const std::vector<std::string_view>& args) {
    return Parser(args).run();
}

std::string_view helpText() {
    return help;
}

} // namespace vlm::cli
