#include "table/table_loader.h"

#include "base/file_source.h"
#include "base/job.h"
#include "base/paths.h"
#include "table/item_line.h"
#include "table/known_sub_files.h"
#include "table/line_parts.h"
#include "table/nested_list.h"
#include "table/number_reading.h"
#include "table/parallel_parts.h"
#include "table/text_encoding.h"
#include "table/text_lines.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <vector>

namespace vlm {

namespace {

using Outcome = LoadOutcome;
using Pass = LoaderHost::Pass;

// The texts of a full table of names of a usual length; a table with longer names grows
// beyond it as it needs.
constexpr std::size_t maxReservedTextBytes = std::size_t{32} * UnitTable::maxRows;

// Entries told to the host at a time: so many, or so many bytes of text.
constexpr std::int32_t blockRows = 4096;
static_assert(maxListFileBytes <= line_mark::end, "a line's end fits its mark");
constexpr std::size_t blockBytes = 65536;

struct SubFile {
    std::string name;
    std::int32_t weight;
    std::size_t line;   // of the nested file
    std::string stored; // the name's bytes in a file that is not UTF-8
};

LoadProblem::Kind problemOf(const FileError& error) {
    switch (error.kind) {
    case FileError::notRegularFile:
        return LoadProblem::Kind::notRegularSubFile;
    case FileError::unreadable:
        return LoadProblem::Kind::unreadableSubFile;
    case FileError::tooLarge:
        return LoadProblem::Kind::tooLarge;
    case FileError::missing:
        break;
    }
    return LoadProblem::Kind::missingSubFile;
}

// UnitTableBuilder::derive on a thread of its own, joined before the builder is used for
// anything but adding the rows it works on; not started when asked not to or when no
// thread can be had (finish() then does the work).
class Deriving {
public:
    Deriving(UnitTableBuilder& builder, std::size_t rows, std::span<std::byte> spare, bool start)
        : work_([this, &builder, rows,
                 spare] { builder.derive(static_cast<std::int32_t>(rows), spare, &stop_); },
                start, false) {}
    Deriving(const Deriving&) = delete;
    Deriving& operator=(const Deriving&) = delete;
    // Left before join(): the load stopped or failed, so the work is given up, not waited for.
    ~Deriving() { stop_.store(true, std::memory_order_relaxed); }
    // Waits for the work, with the job's idle() meanwhile: false when that asked to stop.
    // Throws std::bad_alloc when the work ran out of memory.
    bool join(Job& job) {
        return work_.join([&job] { return job.idle(); });
    }

private:
    std::atomic<bool> stop_{false}; // made before the work starts, kept until it has ended
    Beside work_;
};

// One call of loadUnitList.
class Load {
public:
    Load(std::string_view fileName, LoaderHost& host, Job& job, const FileSource& files,
         bool& started)
        : fileName_(fileName), host_(host), job_(job), files_(files), started_(started) {}

    // Reads the list at `path`; the host hears of the load once the file is open.
    LoadResult run(const std::string& path, const std::string& folder);

private:
    // Where the bytes of the file being read stand in the pass: reading the file takes the
    // first `readShare` of its span (when it is read in pieces), splitting it into lines
    // in parts the next `splitShare` (when it is split so), and going through its lines
    // the rest. A file read at once and in one part is all lines: the position is the
    // bytes consumed.
    struct Span {
        std::size_t base = 0;  // the bytes of the pass before the file
        std::size_t bytes = 0; // the file's
        double readShare = 0.0;
        double splitShare = 0.0;
    };
    static constexpr double readShare = 0.25;
    static constexpr double splitShare = 0.25;

    // The position once the lines up to `consumed` bytes of the pass are gone through.
    std::size_t positionAfterLines(std::size_t consumed) const {
        const double before = span_.readShare + span_.splitShare;
        const std::size_t into = consumed - span_.base;
        if (before == 0.0 || into >= span_.bytes) {
            return consumed;
        }
        return span_.base + static_cast<std::size_t>(before * static_cast<double>(span_.bytes) +
                                                     (1.0 - before) * static_cast<double>(into));
    }
    std::size_t positionAfterRead(std::size_t done) const {
        return span_.base + static_cast<std::size_t>(
                                span_.readShare * static_cast<double>(std::min(done, span_.bytes)));
    }
    std::size_t positionAfterCount(std::size_t counted) const {
        return span_.base +
               static_cast<std::size_t>(span_.readShare * static_cast<double>(span_.bytes) +
                                        span_.splitShare * static_cast<double>(counted));
    }

    class Reading;
    LoadResult unread(const FileRead& file, const std::string& path);

    // The entries go to the host in blocks, straight out of the table being built.
    void flush() {
        const std::int32_t count = builder_.count();
        if (count > told_) {
            host_.entriesRead(EntryBlock(builder_, told_ + 1, count - told_));
            told_ = count;
            pendingBytes_ = 0;
        }
    }
    void problem(const LoadProblem& p) {
        flush();
        host_.problem(p);
    }

    // At most 100: a sub-file may have grown since the lengths were taken.
    double percentOf(std::size_t consumed) const {
        return std::min(100.0, roundHalfEven(static_cast<double>(consumed) / length_ * 100.0));
    }

    // The percentage only grows with the bytes consumed, so the next count of bytes at
    // which it changes is found once per change, not computed again for every line.
    void progress(std::size_t consumed) {
        if (consumed < nextChange_ || length_ <= 0.0) {
            return;
        }
        const double percent = percentOf(consumed);
        if (percent != lastPercent_) {
            lastPercent_ = percent;
            flush();
            host_.progress(static_cast<int>(percent), pass_);
        }
        std::size_t low = consumed; // percentOf(low) == percent
        std::size_t high = std::max(consumed, static_cast<std::size_t>(length_)) * 2 + 2;
        if (percentOf(high) == percent) {
            nextChange_ = high;
            return;
        }
        while (high - low > 1) {
            const std::size_t mid = low + (high - low) / 2;
            (percentOf(mid) == percent ? low : high) = mid;
        }
        nextChange_ = high;
    }

    // Reads the lines of one file into the table, each number times `weight`; `kind`,
    // when given, is told of every item line, and nestedLines gets those that name
    // sub-files; `known`, when given, what a later reading of the same file needs. False
    // when the job stopped.
    bool readLines(std::string_view bytes, double weight, std::string_view file,
                   ListKindCounter* kind, std::vector<std::size_t>* nestedLines,
                   KnownSubFile* known = nullptr) {
        span_.bytes = bytes.size();
        span_.splitShare = bytes.size() >= linePartsFrom ? splitShare : 0.0;
        if (known != nullptr) {
            known->readShare = span_.readShare;
            known->splitShare = span_.splitShare;
            known->fileBytes = span_.bytes;
        }
        // Where the parts counted end; nothing counted yet tells nothing (when that is
        // seen depends on the threads).
        const auto steps = [this, known](std::size_t counted) {
            if (span_.splitShare > 0.0 && counted > 0) {
                progress(positionAfterCount(counted));
                if (known != nullptr &&
                    (known->countedParts.empty() || known->countedParts.back() != counted)) {
                    known->countedParts.push_back(counted);
                }
            }
            return job_.idle();
        };
        const LinesInParts found = readLinesInParts(
            bytes, weight, builder_, marks_, known != nullptr ? &known->numbers : nullptr, steps);
        if (found.stopped) {
            return false;
        }
        if (!found.utf8) {
            return readConvertedLines(bytes, weight, file, kind, nestedLines, known);
        }
        if (known != nullptr) {
            known->firstRow = builder_.count() + 1;
        }
        // The rows of a large plain file are the table's: its fractions and names are
        // worked out on another thread while the host is told of them here, with their
        // texts' offsets as narrow as the table keeps them.
        const bool derives =
            kind != nullptr && found.subFileItems == 0 && found.staged >= parallelFrom;
        if (derives) {
            builder_.narrowStarts();
        }
        Deriving deriving(builder_, found.staged, spare_, derives);
        // The lines were read ahead, on several threads: here the load goes through them
        // one by one, as the host and the job must see it.
        const std::size_t before = consumed_;
        std::size_t number = 0;
        for (std::size_t k = 0; k < marks_.size(); ++k) {
            const std::uint32_t mark = marks_[k];
            ++number;
            if ((mark & line_mark::item) != 0) {
                const bool subFile = (mark & line_mark::subFile) != 0;
                if (kind != nullptr && kind->addItem(subFile, number)) {
                    nestedLines->push_back(number);
                }
                if (known != nullptr) {
                    known->itemLines.push_back(static_cast<std::uint32_t>(k));
                }
                if (addStagedEntry(file, number) && atInt32End(builder_.freq(builder_.count())))
                    [[unlikely]] {
                    const std::size_t start = k == 0 ? 0 : marks_[k - 1] & line_mark::end;
                    noteIfClamped(bytes.substr(start, (mark & line_mark::end) - start), weight,
                                  file, number);
                }
            }
            consumed_ = before + (mark & line_mark::end);
            progress(positionAfterLines(consumed_));
            if (job_.yield()) {
                return false;
            }
        }
        if (!deriving.join(job_)) {
            return false;
        }
        if (known != nullptr) {
            known->marks = std::move(marks_);
        }
        return true;
    }

    // The same for a file that is not UTF-8, whose texts are converted line by line.
    bool readConvertedLines(std::string_view bytes, double weight, std::string_view file,
                            ListKindCounter* kind, std::vector<std::size_t>* nestedLines,
                            KnownSubFile* known) {
        if (known != nullptr) {
            known->firstRow = builder_.count() + 1;
            known->numbers = {};
        }
        if (builder_.count() == 0) {
            builder_.reserve(std::min<std::size_t>(UnitTable::maxRows, bytes.size() / 2 + 1),
                             bytes.size() * 2);
        }
        LineReader lines(bytes);
        std::string_view line;
        const std::size_t before = consumed_;
        std::size_t number = 0;
        while (lines.next(line)) {
            ++number;
            const auto item = splitItemLine(line);
            if (item) {
                scratch_.clear();
                appendWindows1252AsUtf8(item->text, scratch_);
                if (kind != nullptr && kind->add(scratch_, number)) {
                    nestedLines->push_back(number);
                }
                const double value = readLeadingNumber(item->number).value;
                if (known != nullptr) {
                    known->itemLines.push_back(static_cast<std::uint32_t>(number - 1));
                    known->numbers.push_back(value);
                }
                if (addEntry(scratch_, frequencyFromNumber(value * weight), file, number)) {
                    noteIfClamped(value * weight, file, number);
                }
            }
            consumed_ = before + lines.consumed();
            if (known != nullptr) {
                known->marks.push_back(static_cast<std::uint32_t>(lines.consumed()) |
                                       (item ? line_mark::item : 0));
            }
            progress(positionAfterLines(consumed_));
            if (job_.yield()) {
                return false;
            }
        }
        return true;
    }

    bool readKnownLines(const KnownSubFile& known, double weight, std::string_view file);
    void passOverLines(const KnownSubFile& known, std::size_t before, std::size_t& line,
                       std::size_t last);

    // Called for every entry: the rare ways out are kept out of line. False when the
    // table was full.
    bool addEntry(std::string_view text, std::int32_t freq, std::string_view file,
                  std::size_t line) {
        if (!builder_.add(text, freq)) [[unlikely]] {
            noteOverflow(file, line);
            return false;
        }
        entryAdded(text.size());
        return true;
    }
    bool addStagedEntry(std::string_view file, std::size_t line) {
        if (!builder_.addStaged()) [[unlikely]] {
            noteOverflow(file, line);
            return false;
        }
        entryAdded(builder_.name(builder_.count()).size());
        return true;
    }
    // Tells the host of the first frequency of a load that was clamped to 32 bits:
    // `number` is the entry's number times its weight, before the rounding.
    void noteIfClamped(double number, std::string_view file, std::size_t line) {
        const double rounded = roundHalfEven(number);
        if (clampTold_ || std::isnan(rounded) ||
            (rounded >= std::numeric_limits<std::int32_t>::min() &&
             rounded <= std::numeric_limits<std::int32_t>::max())) {
            return;
        }
        clampTold_ = true;
        problem({LoadProblem::Kind::frequencyClamped, std::string(file), line, {}, false, {}});
    }
    // The same from the item line the number was read from.
    void noteIfClamped(std::string_view itemLine, double weight, std::string_view file,
                       std::size_t line) {
        if (const auto item = splitItemLine(itemLine)) {
            noteIfClamped(readLeadingNumber(item->number).value * weight, file, line);
        }
    }
    // Only an entry at either end of the range can have been clamped.
    static bool atInt32End(std::int32_t freq) {
        return freq == std::numeric_limits<std::int32_t>::max() ||
               freq == std::numeric_limits<std::int32_t>::min();
    }
    void entryAdded(std::size_t textBytes) {
        pendingBytes_ += textBytes;
        if (builder_.count() - told_ >= blockRows || pendingBytes_ >= blockBytes) [[unlikely]] {
            flush();
        }
    }
    void noteOverflow(std::string_view file, std::size_t line) {
        if (!overflow_) {
            overflow_ = true;
            overflowAt_ = {LoadProblem::Kind::tooManyItems, std::string(file), line, {}, false, {}};
        }
    }

    bool readSubFiles(const std::vector<SubFile>& subFiles, const std::string& folder);
    LoadResult finish(Outcome outcome, std::shared_ptr<const UnitTable> table);
    LoadResult cancel();

    std::string fileName_;
    LoaderHost& host_;
    Job& job_;
    const FileSource& files_;
    bool& started_; // the host was told loadStarted
    UnitTableBuilder builder_;
    std::int32_t told_ = 0; // rows of builder_ the host has been told
    std::size_t pendingBytes_ = 0;
    std::string scratch_;
    std::span<std::byte> spare_;    // the chosen file's bytes, once read
    RowArray<std::uint32_t> marks_; // of the lines of the file being read
    Pass pass_ = Pass::lines;
    double length_ = 0.0;
    double lastPercent_ = 0.0;
    std::size_t consumed_ = 0;
    Span span_;
    std::string content_;               // the chosen file's bytes
    KnownSubFile* recording_ = nullptr; // what a sub-file's reading is kept in
    std::size_t nextChange_ = 0;
    bool overflow_ = false;
    LoadProblem overflowAt_;
    bool clampTold_ = false;
};

// The load's side of reading a file: the host hears of the load once the chosen file is
// open, the read counts towards the pass's percentage, and Cancel stops it.
class Load::Reading final : public ReadSteps {
public:
    Reading(Load& load, bool chosen) : load_(load), chosen_(chosen) {}

    void opened(std::size_t length) override {
        if (chosen_) {
            load_.started_ = true;
            load_.host_.loadStarted(load_.fileName_);
            load_.length_ = static_cast<double>(length);
        }
        load_.span_ = {load_.consumed_, length, 0.0, 0.0};
    }
    bool read(std::size_t done) override {
        if (done < load_.span_.bytes) {
            load_.span_.readShare = readShare; // read in pieces
        }
        if (load_.span_.readShare > 0.0) {
            load_.progress(load_.positionAfterRead(done));
            if (load_.recording_ != nullptr) {
                load_.recording_->readPieces.push_back(done);
            }
        }
        stopped_ = load_.job_.idle();
        return stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    Load& load_;
    bool chosen_;
    bool stopped_ = false;
};

LoadResult Load::unread(const FileRead& file, const std::string& path) {
    if (file.failedAs(FileError::tooLarge)) {
        host_.problem({LoadProblem::Kind::tooLarge, fileName_, 0, path, false, {}});
    }
    LoadResult result;
    result.fileError = file.error();
    if (started_) {
        // The file changed while it was read: what was shown before the load is gone.
        host_.loadFinished(Outcome::cancelled);
        result.outcome = Outcome::cancelled;
        result.table = UnitTable::empty();
    }
    return result;
}

LoadResult Load::run(const std::string& path, const std::string& folder) {
    Reading reading(*this, true);
    FileRead file = files_.readInSteps(path, maxListFileBytes, reading);
    if (reading.stopped()) {
        return cancel();
    }
    if (!file.ok()) {
        return unread(file, path);
    }
    content_ = std::move(*file);
    std::string& content = content_;
    spare_ = std::as_writable_bytes(std::span(content));

    ListKindCounter kind;
    std::vector<std::size_t> nestedLines; // where each sub-file is named
    const bool read = readLines(content, 1.0, fileName_, &kind, &nestedLines);
    marks_ = {};
    if (!read || job_.yield()) {
        return cancel();
    }

    switch (kind.kind()) {
    case ListKind::plain:
        flush();
        host_.totalReached(builder_.total());
        // The table holds the lines now: the file's bytes serve as working space.
        return finish(Outcome::loaded, builder_.finish(std::as_writable_bytes(std::span(content))));
    case ListKind::mixed:
        // Nothing of it can be drawn from: the lines stay on show for the user to see.
        flush();
        host_.entriesOutsideTable(EntryBlock(builder_, 1, builder_.count()));
        problem({LoadProblem::Kind::mixedFile, fileName_, kind.mixedLine(), {}, false, {}});
        overflow_ = false;
        return finish(Outcome::rejected, UnitTable::empty());
    case ListKind::nested:
        break;
    }

    flush();
    host_.entriesOutsideTable(EntryBlock(builder_, 1, builder_.count()));
    host_.nestedFileFound();
    std::vector<SubFile> subFiles;
    subFiles.reserve(static_cast<std::size_t>(builder_.count()));
    for (std::int32_t row = 1; row <= builder_.count(); ++row) {
        subFiles.push_back({std::string(builder_.name(row)),
                            builder_.freq(row),
                            nestedLines[static_cast<std::size_t>(row - 1)],
                            {}});
    }
    if (!isValidUtf8(content)) {
        // The names were converted to be shown; a file may carry the bytes as stored.
        LineReader lines(content);
        std::string_view line;
        std::size_t k = 0;
        while (k < subFiles.size() && lines.next(line)) {
            if (const auto item = splitItemLine(line)) {
                subFiles[k++].stored = std::string(item->text);
            }
        }
    }
    builder_ = UnitTableBuilder();
    told_ = 0;
    if (!readSubFiles(subFiles, folder)) {
        return cancel();
    }
    flush();
    host_.totalReached(builder_.total());
    if (job_.yield()) {
        return cancel();
    }
    return finish(Outcome::loaded, builder_.finish(std::as_writable_bytes(std::span(content))));
}

// The lines of a sub-file read before, again, each number times `weight`: the same rows,
// problems and percentages as reading it, without the file. Each item line yields; the
// lines between them are passed over, but for where the percentage changes. False when
// the job stopped.
bool Load::readKnownLines(const KnownSubFile& known, double weight, std::string_view file) {
    const std::size_t before = consumed_;
    // Its read and its split told again, where they were told.
    span_ = {before, known.fileBytes, known.readShare, known.splitShare};
    for (const std::size_t done : known.readPieces) {
        progress(positionAfterRead(done));
    }
    for (const std::size_t counted : known.countedParts) {
        progress(positionAfterCount(counted));
    }
    const std::size_t items = known.itemLines.size();
    const std::size_t staged =
        std::min(items, static_cast<std::size_t>(UnitTable::maxRows - builder_.count()));
    if (staged > 0) {
        const UnitTableBuilder::StagedRows rows = builder_.stageAgain(known.firstRow, staged);
        for (std::size_t k = 0; k < staged; ++k) {
            rows.freq[k] = frequencyFromNumber(known.numbers[k] * weight);
        }
    }
    std::size_t line = 0; // the next line to go through
    for (std::size_t k = 0; k < items; ++k) {
        const std::uint32_t at = known.itemLines[k];
        passOverLines(known, before, line, at);
        if (addStagedEntry(file, std::size_t{at} + 1) &&
            atInt32End(builder_.freq(builder_.count()))) [[unlikely]] {
            noteIfClamped(known.numbers[k] * weight, file, std::size_t{at} + 1);
        }
        progress(positionAfterLines(before + (known.marks[at] & line_mark::end)));
        line = std::size_t{at} + 1;
        if (job_.yield()) {
            return false;
        }
    }
    passOverLines(known, before, line, known.marks.size());
    consumed_ = before + (known.marks.empty() ? 0 : known.marks.back() & line_mark::end);
    return true;
}

// Goes from `line` on past the lines before `last`, none of them an item, telling the
// percentage at each line where it changes, as reading them one by one would.
void Load::passOverLines(const KnownSubFile& known, std::size_t before, std::size_t& line,
                         std::size_t last) {
    const auto positionAfter = [&](std::uint32_t mark) {
        return positionAfterLines(before + (mark & line_mark::end));
    };
    const std::uint32_t* const marks = known.marks.data();
    while (line < last && length_ > 0.0 && positionAfter(marks[last - 1]) >= nextChange_) {
        const std::uint32_t* const changes =
            std::partition_point(marks + line, marks + last, [&](std::uint32_t mark) {
                return positionAfter(mark) < nextChange_;
            });
        progress(positionAfter(*changes));
        line = static_cast<std::size_t>(changes - marks) + 1;
    }
    line = last;
}

bool Load::readSubFiles(const std::vector<SubFile>& subFiles, const std::string& folder) {
    // A sub-file named many times is looked up, read and split into lines once.
    KnownSubFiles names;
    std::uint64_t total = 0;
    for (const SubFile& sub : subFiles) {
        total +=
            names.count(sub.name, [&] { return files_.length(joinPath(folder, sub.name)); }).length;
    }
    length_ = static_cast<double>(total);
    consumed_ = 0;
    nextChange_ = 0;
    pass_ = Pass::subFiles;
    bool reserved = false;
    for (const SubFile& sub : subFiles) {
        if (overflow_) {
            break; // the table is full: nothing more could be kept
        }
        KnownSubFiles::Name& name = names[sub.name];
        if (const KnownSubFile* known = names.use(name)) {
            if (!readKnownLines(*known, sub.weight, sub.name) || job_.yield()) {
                return false;
            }
            names.used(name);
            continue;
        }
        auto known = names.wanted(name) ? std::make_unique<KnownSubFile>() : nullptr;
        recording_ = known.get();
        Reading reading(*this, false);
        const SubFileRead found =
            readSubFile(folder, sub.name, maxListFileBytes, files_, sub.stored, &reading);
        recording_ = nullptr;
        if (reading.stopped()) {
            return false;
        }
        if (!found.file.ok()) {
            problem({problemOf(found.file.error()), sub.name, sub.line, found.path,
                     found.absoluteName, found.file.error().reason});
            break;
        }
        if (!reserved) {
            // A guess from the lengths, never more than a full table's worth: a sub-file
            // named many times adds its length each time, while at most maxRows entries
            // are kept.
            const auto bytes = static_cast<std::size_t>(
                std::min<std::uint64_t>(total, std::uint64_t{maxReservedTextBytes}));
            builder_.reserve(std::min<std::size_t>(UnitTable::maxRows, bytes / 2 + 1), bytes);
            reserved = true;
        }
        const bool read =
            readLines(*found.file, sub.weight, sub.name, nullptr, nullptr, known.get());
        if (!read || job_.yield()) {
            return false;
        }
        names.keep(name, std::move(known));
        names.used(name);
    }
    marks_ = {};
    return true;
}

LoadResult Load::finish(Outcome outcome, std::shared_ptr<const UnitTable> table) {
    if (job_.cancelled()) {
        return cancel();
    }
    if (overflow_) {
        problem(overflowAt_);
    }
    flush();
    host_.loadFinished(outcome);
    LoadResult result;
    result.outcome = outcome;
    result.table = std::move(table);
    return result;
}

LoadResult Load::cancel() {
    host_.loadFinished(Outcome::cancelled);
    LoadResult result;
    result.outcome = Outcome::cancelled;
    result.table = UnitTable::empty();
    return result;
}

} // namespace

LoadResult loadUnitList(const std::string& path, const std::string& folder, LoaderHost& host,
                        Job& job, const FileSource& files) {
    // Anything but a readable regular file named like a list is passed over without a
    // trace, as if it were not there.
    if (!endsWithTxtMark(path)) {
        return {};
    }
    // When memory runs out, all that the load holds is let go before the host hears of
    // it, and the host keeps what it showed before.
    const std::string_view name = nameOfPath(path);
    bool started = false;
    try {
        Load load(name, host, job, files, started);
        return load.run(path, folder);
    } catch (const std::bad_alloc&) {
    }
    host.problem({LoadProblem::Kind::outOfMemory, std::string(name), 0, path, false, {}});
    if (started) {
        host.loadFinished(Outcome::outOfMemory);
    }
    LoadResult result;
    result.outcome = Outcome::outOfMemory;
    return result;
}

} // namespace vlm
