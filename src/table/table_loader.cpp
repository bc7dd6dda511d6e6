#include "table/table_loader.h"

#include "base/file_source.h"
#include "base/job.h"
#include "base/parallel.h"
#include "base/paths.h"
#include "table/item_line.h"
#include "table/known_sub_files.h"
#include "table/line_parts.h"
#include "table/load_progress.h"
#include "table/loaded_rows.h"
#include "table/nested_list.h"
#include "table/number_reading.h"
#include "table/text_encoding.h"
#include "table/text_lines.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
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

static_assert(maxListFileBytes <= line_mark::end, "a line's end fits its mark");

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

// UnitTableBuilder::derive beside the caller, joined before the builder is used for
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

// One file's bytes as the load goes through its lines, and what it is told of them.
struct FileLines {
    std::string_view bytes;
    double weight;                         // each number times this
    std::string_view file;                 // the file as the user knows it
    ListKindCounter* kind;                 // the chosen file: told of every item line,
    std::vector<std::size_t>* nestedLines; // and of those that name sub-files
    KnownSubFile* known;                   // what a later reading of it needs, when wanted
    std::size_t bytesOnDisk;               // as stored: a UTF-16 file's text has others
};

// One call of loadUnitList.
class Load {
public:
    Load(std::string_view fileName, LoaderHost& host, Job& job, const FileSource& files,
         bool& started)
        : fileName_(fileName), host_(host), job_(job), files_(files), started_(started),
          rows_(host) {}

    // Reads the list at `path`; the host hears of the load once the file is open.
    LoadResult run(const std::string& path, const std::string& folder);

private:
    class Reading;
    enum class SubFileWent { on, stopped, notRead };

    LoadResult unread(const FileRead& file, const std::string& path);
    LoadResult plainTable();
    LoadResult mixedFile(const ListKindCounter& kind);
    LoadResult nestedFile(const std::vector<std::size_t>& nestedLines, const std::string& folder);
    std::vector<SubFile> subFilesNamed(const std::vector<std::size_t>& nestedLines) const;
    LoadResult finish(Outcome outcome, std::shared_ptr<const UnitTable> table);
    LoadResult cancel();

    // The percentage of the position in the pass, told when it changes, after the rows
    // read before it.
    void progress(std::size_t position) {
        if (progress_.due(position)) [[unlikely]] {
            tellProgress(position);
        }
    }
    void tellProgress(std::size_t position);

    // Each false when the job stopped.
    bool readLines(const FileLines& lines);
    bool goThroughMarks(const FileLines& lines, const LinesInParts& found);
    bool readConvertedLines(const FileLines& lines);
    bool readKnownLines(const KnownSubFile& known, double weight, std::string_view file);
    void passOverLines(const KnownSubFile& known, std::size_t& line, std::size_t last);

    bool readSubFiles(const std::vector<SubFile>& subFiles, const std::string& folder);
    std::uint64_t findSubFiles(const std::vector<SubFile>& subFiles, const std::string& folder,
                               KnownSubFiles& names) const;
    SubFileWent readNewSubFile(const SubFile& sub, KnownSubFiles::Name& name, KnownSubFiles& names,
                               std::uint64_t total);
    void reserveOnce(std::uint64_t total);

    std::string fileName_;
    LoaderHost& host_;
    Job& job_;
    const FileSource& files_;
    bool& started_; // the host was told loadStarted
    LoadedRows rows_;
    LoadProgress progress_;
    std::string scratch_;
    std::string content_;               // the chosen file's bytes
    std::span<std::byte> spare_;        // the same, once read, as working space
    RowArray<std::uint32_t> marks_;     // of the lines of the file being read
    KnownSubFile* recording_ = nullptr; // what a sub-file's reading is kept in
    bool reserved_ = false;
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
            load_.progress_.startPass(length, Pass::lines);
        }
        load_.progress_.startFile(length);
    }
    bool read(std::size_t done) override {
        LoadProgress& progress = load_.progress_;
        if (done < progress.fileBytes()) {
            progress.readInPieces();
        }
        if (progress.fileReadShare() > 0.0) {
            load_.progress(progress.afterRead(done));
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

LoadResult Load::run(const std::string& path, const std::string& folder) {
    Reading reading(*this, true);
    FileRead file = files_.readInSteps(path, maxListFileBytes, reading);
    if (reading.stopped()) {
        return cancel();
    }
    if (!file.ok()) {
        return unread(file, path);
    }
    const std::size_t bytesOnDisk = file->size();
    utf16ToUtf8(*file);
    content_ = std::move(*file);
    spare_ = std::as_writable_bytes(std::span(content_));
    ListKindCounter kind;
    std::vector<std::size_t> nestedLines; // where each sub-file is named
    const bool read =
        readLines({content_, 1.0, fileName_, &kind, &nestedLines, nullptr, bytesOnDisk});
    marks_ = {};
    if (!read || job_.yield()) {
        return cancel();
    }
    switch (kind.kind()) {
    case ListKind::plain:
        return plainTable();
    case ListKind::mixed:
        return mixedFile(kind);
    case ListKind::nested:
        break;
    }
    return nestedFile(nestedLines, folder);
}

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

LoadResult Load::plainTable() {
    rows_.flush();
    host_.totalReached(rows_.total());
    // The table holds the lines now: the file's bytes serve as working space.
    return finish(Outcome::loaded, rows_.finish(spare_));
}

LoadResult Load::mixedFile(const ListKindCounter& kind) {
    // Nothing of it can be drawn from: the lines stay on show for the user to see.
    rows_.flush();
    host_.entriesOutsideTable(rows_.all());
    rows_.problem({LoadProblem::Kind::mixedFile, fileName_, kind.mixedLine(), {}, false, {}});
    rows_.forgetFull();
    return finish(Outcome::rejected, UnitTable::empty());
}

LoadResult Load::nestedFile(const std::vector<std::size_t>& nestedLines,
                            const std::string& folder) {
    rows_.flush();
    host_.entriesOutsideTable(rows_.all());
    host_.nestedFileFound();
    const std::vector<SubFile> subFiles = subFilesNamed(nestedLines);
    rows_.restart();
    if (!readSubFiles(subFiles, folder)) {
        return cancel();
    }
    rows_.flush();
    host_.totalReached(rows_.total());
    if (job_.yield()) {
        return cancel();
    }
    return finish(Outcome::loaded, rows_.finish(spare_));
}

// The sub-files the rows read name, each with its weight and the line naming it.
std::vector<SubFile> Load::subFilesNamed(const std::vector<std::size_t>& nestedLines) const {
    std::vector<SubFile> subFiles;
    subFiles.reserve(static_cast<std::size_t>(rows_.count()));
    for (std::int32_t row = 1; row <= rows_.count(); ++row) {
        const UnitTableBuilder& rows = rows_.builder();
        subFiles.push_back({std::string(rows.name(row)),
                            rows.freq(row),
                            nestedLines[static_cast<std::size_t>(row - 1)],
                            {}});
    }
    if (!isValidUtf8(content_)) {
        // The names were converted to be shown; a file may carry the bytes as stored.
        LineReader lines(content_);
        std::string_view line;
        std::size_t k = 0;
        while (k < subFiles.size() && lines.next(line)) {
            if (const auto item = splitItemLine(line)) {
                subFiles[k++].stored = std::string(item->text);
            }
        }
    }
    return subFiles;
}

void Load::tellProgress(std::size_t position) {
    if (const auto percent = progress_.at(position)) {
        rows_.flush();
        host_.progress(*percent, progress_.pass());
    }
}

// Reads the lines of one file into the table: on several threads, ahead of the calls, when
// it is UTF-8, else line by line.
bool Load::readLines(const FileLines& f) {
    progress_.startLines(f.bytes.size(), f.bytesOnDisk, f.bytes.size() >= linePartsFrom);
    if (f.known != nullptr) {
        f.known->readShare = progress_.fileReadShare();
        f.known->splitShare = progress_.fileSplitShare();
        f.known->fileBytes = progress_.fileBytes();
        f.known->textBytes = progress_.fileTextBytes();
    }
    // Where the parts counted end; nothing counted yet tells nothing (when that is seen
    // depends on the threads).
    const auto steps = [this, known = f.known](std::size_t counted) {
        if (progress_.fileSplitShare() > 0.0 && counted > 0) {
            progress(progress_.afterCount(counted));
            if (known != nullptr &&
                (known->countedParts.empty() || known->countedParts.back() != counted)) {
                known->countedParts.push_back(counted);
            }
        }
        return job_.idle();
    };
    const LinesInParts found =
        readLinesInParts(f.bytes, f.weight, rows_.builder(), marks_,
                         f.known != nullptr ? &f.known->numbers : nullptr, steps);
    if (found.stopped) {
        return false;
    }
    if (!found.utf8) {
        return readConvertedLines(f);
    }
    if (f.known != nullptr) {
        f.known->firstRow = rows_.count() + 1;
    }
    return goThroughMarks(f, found);
}

// The lines were read ahead, on several threads: here the load goes through them one by
// one, as the host and the job must see it.
bool Load::goThroughMarks(const FileLines& f, const LinesInParts& found) {
    // The rows of a large plain file are the table's: its fractions and names are worked
    // out beside this, while the host is told of them here, with their texts' offsets as
    // narrow as the table keeps them.
    const bool derives =
        f.kind != nullptr && found.subFileItems == 0 && found.staged >= parallelFrom;
    if (derives) {
        rows_.builder().narrowStarts();
    }
    Deriving deriving(rows_.builder(), found.staged, spare_, derives);
    std::size_t number = 0;
    for (std::size_t k = 0; k < marks_.size(); ++k) {
        const std::uint32_t mark = marks_[k];
        ++number;
        if ((mark & line_mark::item) != 0) {
            const bool subFile = (mark & line_mark::subFile) != 0;
            if (f.kind != nullptr && f.kind->addItem(subFile, number)) {
                f.nestedLines->push_back(number);
            }
            if (f.known != nullptr) {
                f.known->itemLines.push_back(static_cast<std::uint32_t>(k));
            }
            if (rows_.addStaged(f.file, number) && rows_.lastAtInt32End()) [[unlikely]] {
                const std::size_t start = k == 0 ? 0 : marks_[k - 1] & line_mark::end;
                rows_.noteIfClamped(f.bytes.substr(start, (mark & line_mark::end) - start),
                                    f.weight, f.file, number);
            }
        }
        progress_.linesTo(mark & line_mark::end);
        progress(progress_.afterLines(mark & line_mark::end));
        if (job_.yield()) {
            return false;
        }
    }
    if (!deriving.join(job_)) {
        return false;
    }
    if (f.known != nullptr) {
        f.known->marks = std::move(marks_);
    }
    return true;
}

// The same for a file that is not UTF-8, whose texts are converted line by line.
bool Load::readConvertedLines(const FileLines& f) {
    if (f.known != nullptr) {
        f.known->firstRow = rows_.count() + 1;
        f.known->numbers = {};
    }
    if (rows_.count() == 0) {
        rows_.builder().reserve(std::min<std::size_t>(UnitTable::maxRows, f.bytes.size() / 2 + 1),
                                f.bytes.size() * 2);
    }
    LineReader lines(f.bytes);
    std::string_view line;
    std::size_t number = 0;
    while (lines.next(line)) {
        ++number;
        const auto item = splitItemLine(line);
        if (item) {
            scratch_.clear();
            appendWindows1252AsUtf8(item->text, scratch_);
            if (f.kind != nullptr && f.kind->add(scratch_, number)) {
                f.nestedLines->push_back(number);
            }
            const double value = readLeadingNumber(item->number).value;
            if (f.known != nullptr) {
                f.known->itemLines.push_back(static_cast<std::uint32_t>(number - 1));
                f.known->numbers.push_back(value);
            }
            if (rows_.add(scratch_, frequencyFromNumber(value * f.weight), f.file, number)) {
                rows_.noteIfClamped(value * f.weight, f.file, number);
            }
        }
        progress_.linesTo(lines.consumed());
        if (f.known != nullptr) {
            f.known->marks.push_back(static_cast<std::uint32_t>(lines.consumed()) |
                                     (item ? line_mark::item : 0));
        }
        progress(progress_.afterLines(lines.consumed()));
        if (job_.yield()) {
            return false;
        }
    }
    return true;
}

// The lines of a sub-file read before, again, each number times `weight`: the same rows,
// problems and percentages as reading it, without the file. Each item line yields; the
// lines between them are passed over, but for where the percentage changes.
bool Load::readKnownLines(const KnownSubFile& known, double weight, std::string_view file) {
    // Its read and its split told again, where they were told.
    progress_.startFile(known.fileBytes, known.readShare, known.splitShare);
    for (const std::size_t done : known.readPieces) {
        progress(progress_.afterRead(done));
    }
    progress_.startLines(known.textBytes, known.fileBytes, known.splitShare > 0.0);
    for (const std::size_t counted : known.countedParts) {
        progress(progress_.afterCount(counted));
    }
    const std::size_t items = known.itemLines.size();
    const std::size_t staged =
        std::min(items, static_cast<std::size_t>(UnitTable::maxRows - rows_.count()));
    if (staged > 0) {
        const UnitTableBuilder::StagedRows rows =
            rows_.builder().stageAgain(known.firstRow, staged);
        for (std::size_t k = 0; k < staged; ++k) {
            rows.freq[k] = frequencyFromNumber(known.numbers[k] * weight);
        }
    }
    std::size_t line = 0; // the next line to go through
    for (std::size_t k = 0; k < items; ++k) {
        const std::uint32_t at = known.itemLines[k];
        passOverLines(known, line, at);
        if (rows_.addStaged(file, std::size_t{at} + 1) && rows_.lastAtInt32End()) [[unlikely]] {
            rows_.noteIfClamped(known.numbers[k] * weight, file, std::size_t{at} + 1);
        }
        progress(progress_.afterLines(known.marks[at] & line_mark::end));
        line = std::size_t{at} + 1;
        if (job_.yield()) {
            return false;
        }
    }
    passOverLines(known, line, known.marks.size());
    progress_.linesTo(known.marks.empty() ? 0 : known.marks.back() & line_mark::end);
    return true;
}

// Goes from `line` on past the lines before `last`, none of them an item, telling the
// percentage at each line where it changes, as reading them one by one would.
void Load::passOverLines(const KnownSubFile& known, std::size_t& line, std::size_t last) {
    const auto positionAfter = [this](std::uint32_t mark) {
        return progress_.afterLines(mark & line_mark::end);
    };
    const std::uint32_t* const marks = known.marks.data();
    while (line < last && positionAfter(marks[last - 1]) >= progress_.nextChange()) {
        const std::uint32_t* const changes =
            std::partition_point(marks + line, marks + last, [&](std::uint32_t mark) {
                return positionAfter(mark) < progress_.nextChange();
            });
        progress(positionAfter(*changes));
        line = static_cast<std::size_t>(changes - marks) + 1;
    }
    line = last;
}

bool Load::readSubFiles(const std::vector<SubFile>& subFiles, const std::string& folder) {
    // A sub-file named many times is looked up, read and split into lines once.
    KnownSubFiles names;
    const std::uint64_t total = findSubFiles(subFiles, folder, names);
    progress_.startPass(total, Pass::subFiles);
    for (const SubFile& sub : subFiles) {
        if (rows_.full()) {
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
        const SubFileWent went = readNewSubFile(sub, name, names, total);
        if (went == SubFileWent::stopped) {
            return false;
        }
        if (went == SubFileWent::notRead) {
            break;
        }
    }
    marks_ = {};
    return true;
}

// Where each distinct sub-file is, and the bytes of the pass: a sub-file is found for its
// length by the search that its reading follows, so that one found in another letter case
// or through '\' counts its bytes.
std::uint64_t Load::findSubFiles(const std::vector<SubFile>& subFiles, const std::string& folder,
                                 KnownSubFiles& names) const {
    std::uint64_t total = 0;
    for (const SubFile& sub : subFiles) {
        total += names
                     .count(sub.name,
                            [&](KnownSubFiles::Name& name) {
                                name.place = findSubFile(folder, sub.name, files_, sub.stored);
                                name.length = name.place.found ? files_.length(name.place.path) : 0;
                            })
                     .length;
    }
    return total;
}

// Reads a sub-file that is not kept from an earlier reading; what it finds is kept when the
// name comes again.
Load::SubFileWent Load::readNewSubFile(const SubFile& sub, KnownSubFiles::Name& name,
                                       KnownSubFiles& names, std::uint64_t total) {
    auto known = names.wanted(name) ? std::make_unique<KnownSubFile>() : nullptr;
    recording_ = known.get();
    Reading reading(*this, false);
    const SubFileRead found = readSubFileAt(name.place, maxListFileBytes, files_, &reading);
    recording_ = nullptr;
    if (reading.stopped()) {
        return SubFileWent::stopped;
    }
    if (!found.file.ok()) {
        rows_.problem({problemOf(found.file.error()), sub.name, sub.line, found.path,
                       found.absoluteName, found.file.error().reason});
        return SubFileWent::notRead;
    }
    reserveOnce(total);
    if (!readLines({*found.file, static_cast<double>(sub.weight), sub.name, nullptr, nullptr,
                    known.get(), found.bytesOnDisk}) ||
        job_.yield()) {
        return SubFileWent::stopped;
    }
    names.keep(name, std::move(known));
    names.used(name);
    return SubFileWent::on;
}

// A guess from the lengths, never more than a full table's worth: a sub-file named many
// times adds its length each time, while at most maxRows entries are kept.
void Load::reserveOnce(std::uint64_t total) {
    if (reserved_) {
        return;
    }
    const auto bytes = static_cast<std::size_t>(
        std::min<std::uint64_t>(total, std::uint64_t{maxReservedTextBytes}));
    rows_.builder().reserve(std::min<std::size_t>(UnitTable::maxRows, bytes / 2 + 1), bytes);
    reserved_ = true;
}

LoadResult Load::finish(Outcome outcome, std::shared_ptr<const UnitTable> table) {
    if (job_.cancelled()) {
        return cancel();
    }
    rows_.tellFull();
    rows_.flush();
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
