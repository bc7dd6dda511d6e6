#include "table/table_loader.h"

#include "base/file_source.h"
#include "base/job.h"
#include "base/paths.h"
#include "table/item_line.h"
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
    // Waits for the work; throws std::bad_alloc when it ran out of memory.
    void join() { work_.join(); }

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

    // Reads the list in `content`; its bytes are spent by the end (worked in).
    LoadResult run(std::string& content, const std::string& folder);

private:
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
    // sub-files. False when the job stopped.
    bool readLines(std::string_view bytes, double weight, std::string_view file,
                   ListKindCounter* kind, std::vector<std::size_t>* nestedLines) {
        const LinesInParts found = readLinesInParts(bytes, weight, builder_, marks_);
        if (!found.utf8) {
            return readConvertedLines(bytes, weight, file, kind, nestedLines);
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
                if (addStagedEntry(file, number) && atInt32End(builder_.freq(builder_.count())))
                    [[unlikely]] {
                    const std::size_t start = k == 0 ? 0 : marks_[k - 1] & line_mark::end;
                    noteIfClamped(bytes.substr(start, (mark & line_mark::end) - start), weight,
                                  file, number);
                }
            }
            consumed_ = before + (mark & line_mark::end);
            progress(consumed_);
            if (job_.yield()) {
                return false;
            }
        }
        deriving.join();
        return true;
    }

    // The same for a file that is not UTF-8, whose texts are converted line by line.
    bool readConvertedLines(std::string_view bytes, double weight, std::string_view file,
                            ListKindCounter* kind, std::vector<std::size_t>* nestedLines) {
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
            if (const auto item = splitItemLine(line)) {
                scratch_.clear();
                appendWindows1252AsUtf8(item->text, scratch_);
                if (kind != nullptr && kind->add(scratch_, number)) {
                    nestedLines->push_back(number);
                }
                const double value = readLeadingNumber(item->number).value * weight;
                if (addEntry(scratch_, frequencyFromNumber(value), file, number)) {
                    noteIfClamped(value, file, number);
                }
            }
            consumed_ = before + lines.consumed();
            progress(consumed_);
            if (job_.yield()) {
                return false;
            }
        }
        return true;
    }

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
    std::size_t nextChange_ = 0;
    bool overflow_ = false;
    LoadProblem overflowAt_;
    bool clampTold_ = false;
};

LoadResult Load::run(std::string& content, const std::string& folder) {
    started_ = true;
    spare_ = std::as_writable_bytes(std::span(content));
    host_.loadStarted(fileName_);
    length_ = static_cast<double>(content.size());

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

bool Load::readSubFiles(const std::vector<SubFile>& subFiles, const std::string& folder) {
    std::uint64_t total = 0;
    for (const SubFile& sub : subFiles) {
        total += files_.length(joinPath(folder, sub.name));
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
        const SubFileRead found =
            readSubFile(folder, sub.name, maxListFileBytes, files_, sub.stored);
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
        const bool read = readLines(*found.file, sub.weight, sub.name, nullptr, nullptr);
        if (!read || job_.yield()) {
            return false;
        }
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

// Loads the bytes of the file read. When memory runs out, all that the load holds is let
// go before the host hears of it, and the host keeps what it showed before.
LoadResult loadRead(std::string& bytes, std::string_view name, const std::string& path,
                    const std::string& folder, LoaderHost& host, Job& job,
                    const FileSource& files) {
    bool started = false;
    try {
        Load load(name, host, job, files, started);
        return load.run(bytes, folder);
    } catch (const std::bad_alloc&) {
    }
    std::string().swap(bytes);
    host.problem({LoadProblem::Kind::outOfMemory, std::string(name), 0, path, false, {}});
    if (started) {
        host.loadFinished(Outcome::outOfMemory);
    }
    LoadResult result;
    result.outcome = Outcome::outOfMemory;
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
    const std::string_view name = nameOfPath(path);
    FileRead file;
    try {
        file = files.read(path, maxListFileBytes);
    } catch (const std::bad_alloc&) {
        host.problem({LoadProblem::Kind::outOfMemory, std::string(name), 0, path, false, {}});
        LoadResult unread;
        unread.outcome = Outcome::outOfMemory;
        return unread;
    }
    if (file.failedAs(FileError::tooLarge)) {
        host.problem({LoadProblem::Kind::tooLarge, std::string(name), 0, path, false, {}});
    }
    if (!file.ok()) {
        LoadResult unread;
        unread.fileError = file.error();
        return unread;
    }
    return loadRead(*file, name, path, folder, host, job, files);
}

} // namespace vlm
