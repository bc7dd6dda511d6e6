#include "cli/roller.h"

#include "base/file_source.h"
#include "base/job.h"
#include "base/paths.h"
#include "cli/collecting_host.h"
#include "cli/conversion_run.h"
#include "cli/draw_list.h"
#include "cli/list_check.h"
#include "selection/deck.h"
#include "selection/engine.h"
#include "selection/item_odds.h"
#include "selection/listing_size.h"
#include "selection/random_source.h"
#include "table/item_line.h"
#include "table/table_loader.h"

#include <memory>
#include <new>
#include <optional>

namespace vlm::cli {

namespace {

constexpr std::string_view program = "vellamund-roll";

class Run {
public:
    // The output format is chosen here, once: every document of the run is the format's.
    Run(const Options& options, std::FILE* drawInput)
        : o_(options), format_(*options.output), drawInput_(drawInput), head_{options.file, {}} {}

    RunOutput go();
    // After memory ran out anywhere in go(): lets go of all the run made and tells so,
    // after the load's messages, in the format's document too.
    RunOutput outOfMemory();

private:
    int fail(int status, const std::string& text) {
        result_.out = {};
        error_ = text;
        result_.err += std::string(program) + ": " + text + "\n";
        if (status == exitUsage) {
            result_.err += "Try 'vellamund-roll --help' for more information.\n";
        }
        return status;
    }
    std::string_view lineEnd() const { return o_.crlf ? "\r\n" : "\n"; }

    std::string readProblem(const FileError& error) const;
    std::optional<std::string> fileProblem() const;
    bool readDraws();
    int checkList();
    int loadAndShow();
    int roll(std::shared_ptr<const UnitTable> table);
    int exportTable(const UnitTable& table);

    void keep(std::shared_ptr<const void> made);
    void drawDeck(Selections& s, std::shared_ptr<const UnitTable> table, Rng64& random);

    const Options& o_;
    const DocumentFormat& format_;
    std::FILE* drawInput_;
    const DiskFileSource files_;
    std::vector<double> draws_;
    DocumentHead head_; // the load's messages in it as standard error shows them
    std::string error_; // why the run failed
    RunOutput result_;
};

} // namespace

void Run::keep(std::shared_ptr<const void> made) {
    if (!result_.made) {
        result_.made = std::move(made);
        return;
    }
    // Both, held together.
    result_.made =
        std::make_shared<std::pair<std::shared_ptr<const void>, std::shared_ptr<const void>>>(
            std::move(result_.made), std::move(made));
}

// Why FILE cannot be read, in the user's words.
std::string Run::readProblem(const FileError& error) const {
    switch (error.kind) {
    case FileError::missing:
        return o_.file + ": no such file";
    case FileError::notRegularFile:
        return o_.file + ": not a regular file";
    case FileError::tooLarge:
    case FileError::unreadable:
        break;
    }
    return o_.file + ": cannot be read";
}

// Why FILE is not something the loader would read, when that shows without reading it.
// The loader passes over such a file without a word; here the user is told.
std::optional<std::string> Run::fileProblem() const {
    if (endsWithTxtMark(o_.file)) {
        return std::nullopt; // the read itself tells
    }
    // A limit of 0 looks at the file without reading any of it: a file with content is
    // "too large", which is all that is asked.
    const FileRead look = files_.read(o_.file, 0);
    if (look.failedAs(FileError::missing) || look.failedAs(FileError::notRegularFile)) {
        return readProblem(look.error());
    }
    return o_.file + ": not a unit list (.txt)";
}

bool Run::readDraws() {
    const std::string& name = *o_.drawsFile;
    // Opened as a stream, so a pipe (a shell's process substitution) works too.
    std::FILE* stream = name == "-" ? drawInput_ : openForReading(name).value_or(nullptr);
    if (!stream) {
        fail(exitUsage, "--draws: cannot read '" + name + "'");
        return false;
    }
    DrawList read = readDrawList(stream);
    if (stream != drawInput_) {
        std::fclose(stream);
    }
    if (read.unreadable) {
        fail(exitUsage, "--draws: cannot read '" + name + "'");
        return false;
    }
    if (!read.error.empty()) {
        fail(exitUsage, "--draws: " + (name == "-" ? std::string("standard input") : name) + ": " +
                            read.error);
        return false;
    }
    draws_ = std::move(read.draws);
    return true;
}

int Run::checkList() {
    const auto problems = checkUnitList(o_.file, std::string(folderOfPath(o_.file)), files_);
    if (!problems) {
        return fail(exitFailure, readProblem(problems.error()));
    }
    result_.out.text = format_.check({head_, *problems}, lineEnd());
    return problems->empty() ? exitOk : exitFailure;
}

int Run::roll(std::shared_ptr<const UnitTable> table) {
    UninterruptedJob job;
    // One source per run: the same seed gives the same draws and the same crit dice.
    const std::uint64_t seed = o_.seed ? *o_.seed : freshSeed();
    if (o_.printSeed) {
        result_.err += "seed: " + std::to_string(seed) + "\n";
    }
    Rng64 random(seed);
    auto made = std::make_shared<Selections>();
    keep(made);
    Selections& s = *made;
    const PercentSink noProgress = [](int) {};
    if (o_.deck) {
        drawDeck(s, std::move(table), random);
    } else {
        if (o_.drawsFile) {
            ListedDraws listed(draws_);
            rollDraws(s, static_cast<std::int32_t>(draws_.size()), listed, job);
        } else {
            rollDraws(s, countFromText(o_.countText), random, job);
        }
        mapDraws(s, std::move(table), job, noProgress);
    }
    orderSelections(s, o_.sorted, job);
    if (listingSizeBound(s, o_.grouped) > maxListingBytes) {
        return fail(exitFailure, "the listing would be larger than 1 GB; roll fewer or group them");
    }
    auto listing =
        std::make_shared<const Listing>(writeListing(s, o_.grouped, random, job, noProgress));
    const std::optional<std::uint64_t> rolledWith =
        o_.drawsFile ? std::nullopt : std::optional<std::uint64_t>(seed);
    result_.out =
        format_.listing({head_, s, listing, o_.sorted, o_.grouped, o_.deck, rolledWith}, lineEnd());
    keep(std::move(listing));
    return exitOk;
}

void Run::drawDeck(Selections& s, std::shared_ptr<const UnitTable> table, Rng64& random) {
    UninterruptedJob job;
    const std::int32_t asked = countFromText(o_.countText);
    const std::int64_t cards = deckCards(*table);
    drawFromDeck(s, std::move(table), asked, random, job);
    if (asked > cards) {
        result_.err += std::string(program) + ": the deck holds only " + std::to_string(cards) +
                       (cards == 1 ? " card" : " cards") + ": all of them are drawn\n";
    }
}

int Run::loadAndShow() {
    // Only --table prints the entries as the load reads them.
    CollectingHost host(o_.mode == Options::Mode::table);
    UninterruptedJob job;
    const LoadResult load =
        loadUnitList(o_.file, std::string(folderOfPath(o_.file)), host, job, files_);
    keep(load.table);
    head_.messages = host.messages();
    for (const std::string& message : head_.messages) {
        result_.err += message + "\n";
    }
    switch (load.outcome) {
    case LoadResult::Outcome::unchanged:
        return fail(exitFailure,
                    load.fileError ? readProblem(*load.fileError) : o_.file + ": cannot be read");
    case LoadResult::Outcome::rejected:
        return fail(exitFailure, o_.file + ": not loaded");
    case LoadResult::Outcome::cancelled: // nothing here stops a job
        return fail(exitFailure, o_.file + ": load stopped");
    case LoadResult::Outcome::outOfMemory:
        return fail(exitFailure, o_.file + ": not loaded");
    case LoadResult::Outcome::loaded:
        break;
    }
    switch (o_.mode) {
    case Options::Mode::table: {
        const std::string shown = host.tableText();
        result_.out.text = format_.table({head_, *load.table, shown}, lineEnd());
        break;
    }
    case Options::Mode::odds: {
        const std::vector<ItemOdds> odds = itemOdds(*load.table);
        result_.out.text = format_.odds({head_, odds, countFromText(o_.countText)}, lineEnd());
        break;
    }
    case Options::Mode::exportTable:
        return exportTable(*load.table);
    case Options::Mode::importTable: // read before any load
        break;
    case Options::Mode::roll:
    case Options::Mode::check:
        return roll(load.table);
    }
    return exitOk;
}

int Run::exportTable(const UnitTable& table) {
    Export exported = exportLoadedList(o_, table, files_);
    for (const std::string& note : exported.notes) {
        result_.err.append(program).append(": ").append(o_.file).append(": ").append(note);
        result_.err.push_back('\n');
    }
    if (!exported.error.empty()) {
        return fail(exitFailure, o_.file + ": " + exported.error);
    }
    result_.out.text = std::move(exported.text);
    return exitOk;
}

RunOutput Run::go() {
    if (o_.mode == Options::Mode::importTable) {
        return importAsUnitList(o_, drawInput_); // FILE is another tool's, not a list
    }
    if (o_.drawsFile && !readDraws()) {
        result_.status = exitUsage;
        return std::move(result_);
    }
    if (const auto problem = fileProblem()) {
        result_.status = fail(exitFailure, *problem);
    } else {
        result_.status = o_.mode == Options::Mode::check ? checkList() : loadAndShow();
    }
    if (!error_.empty()) {
        // A script reading the document learns why there is no listing.
        result_.out.text = format_.failure(head_, error_, lineEnd());
    }
    return std::move(result_);
}

RunOutput Run::outOfMemory() {
    result_.made.reset();
    result_.out = {};
    std::vector<double>().swap(draws_);
    result_.status = fail(exitFailure, "out of memory");
    result_.out.text = format_.failure(head_, error_, lineEnd());
    return std::move(result_);
}

RunOutput runRoller(const Options& options, std::FILE* drawInput) {
    // Memory can run out anywhere: in the load, the draws read, the check or the listing.
    Run run(options, drawInput);
    try {
        return run.go();
    } catch (const std::bad_alloc&) {
    }
    return run.outOfMemory();
}

} // namespace vlm::cli
