#pragma once

#include "table/unit_table_builder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm {

// What a load tells as it goes (table/table_loader.h reads the file): the entries, the
// problems, the progress and how it ends, to a host that decides how it looks.

enum class LoadOutcome {
    unchanged, // the path was not a unit-list file that could be read: nothing was touched
    loaded,    // a plain or nested file (possibly cut short by a sub-file that was not read)
    rejected,  // a mixed file: the table has nothing to draw from
    cancelled, // stopped by the job: the table is empty
    // Memory ran out: nothing of the load is kept, and what the host showed before the
    // load should stay (the caller keeps its table).
    outOfMemory,
};

// One entry as it was read: its text (UTF-8) and its frequency. In the first pass of a
// nested file the entries are its sub-files, with their weights.
struct LoadedEntry {
    std::string_view text;
    std::int32_t frequency = 0;
};

// Entries told together, in the order they were read: a view of the rows the loader has
// just added to the table it builds, valid during the call that is given it.
class EntryBlock {
public:
    EntryBlock(const UnitTableBuilder& rows, std::int32_t first, std::int32_t count)
        : rows_(&rows), first_(first), count_(count) {}

    std::size_t size() const { return static_cast<std::size_t>(count_); }
    LoadedEntry operator[](std::size_t i) const {
        const auto row = first_ + static_cast<std::int32_t>(i);
        return {rows_->name(row), rows_->freq(row)};
    }

    class Iterator {
    public:
        Iterator(const EntryBlock& block, std::size_t i) : block_(&block), i_(i) {}
        LoadedEntry operator*() const { return (*block_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return i_ != other.i_; }

    private:
        const EntryBlock* block_;
        std::size_t i_;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

private:
    const UnitTableBuilder* rows_;
    std::int32_t first_;
    std::int32_t count_;
};

// Something in the file that the user should hear of. `file` is the file concerned as
// the user knows it (the chosen file's name, or a sub-file's name as written in the
// nested file); `line` is the line of the chosen file that named the sub-file, or the
// line at which the problem shows, counted from 1 (0: the file as a whole).
struct LoadProblem {
    enum class Kind {
        mixedFile,         // sub-files and plain items together: nothing can be drawn
        missingSubFile,    // the expansion stops here, later sub-files are left out
        notRegularSubFile, // a folder, a pipe, a device: as a missing one
        unreadableSubFile, // there but not readable (`reason`): as a missing one
        tooLarge,          // above maxListFileBytes: the chosen file is not loaded, or
                           // the expansion stops at this sub-file
        tooManyItems,      // more than UnitTable::maxRows entries: the rest are left out
        outOfMemory,       // the load was given up: see LoadOutcome::outOfMemory
        // A frequency (or a weight, or a frequency times its weight) beyond 32 bits,
        // clamped to the nearest end: told for the first such line of a load only.
        frequencyClamped,
    };
    Kind kind = Kind::missingSubFile;
    std::string file;
    std::size_t line = 0;
    // Where a sub-file was looked for: the folder's path joined with the name.
    std::string lookedFor;
    // The sub-file's name was written as an absolute path (looked for in the folder).
    bool absoluteName = false;
    // The system's reason for an unreadable sub-file, e.g. "Permission denied".
    std::string reason;
};

// Told what a load finds, as it finds it: implemented by the window, the command line and
// tests, each of which decides how it looks. The calls come in this order:
//   problem(tooLarge) or problem(outOfMemory) alone, when the chosen file cannot be read
//   for its size; otherwise loadStarted (once the file is open, before its bytes are read:
//   a large file's read and split already count towards the percentage, which never
//   goes down), then entriesRead and progress as the lines are
//   read, entriesOutsideTable and nestedFileFound when the first pass found a nested file
//   (then entriesRead and progress of the sub-files), entriesOutsideTable before the
//   problem of a mixed file, problems where they arise, totalReached (not for a mixed
//   file), and last loadFinished. A cancelled load goes from wherever it stopped to
//   loadFinished, and so does one whose file could not be read to its end once it was
//   open (as cancelled); one that runs out of memory to problem(outOfMemory) and
//   loadFinished(outOfMemory). A host that runs out of memory while it is told something
//   may throw std::bad_alloc: the load ends as one that ran out of memory.
class LoaderHost {
public:
    enum class Pass { lines, subFiles };

    virtual ~LoaderHost() = default;

    // A load of the file `fileName` (its name without the folder) starts: whatever the
    // last load showed, and the selections drawn from it, are done with.
    virtual void loadStarted(std::string_view fileName) = 0;
    // Entries in the order they were read, in blocks; the texts are valid during the call.
    virtual void entriesRead(const EntryBlock& entries) = 0;
    // The entries of the chosen file will not be rows of a table: they name the sub-files
    // of a nested file, or they are the lines of a mixed file. All of them again, in order
    // and valid during the call, for a host that needs them only then: the rows of a table
    // can be had from the table, so a host need not keep every entry as it is told.
    virtual void entriesOutsideTable(const EntryBlock& entries) { static_cast<void>(entries); }
    // The entries told so far name the sub-files of a nested file; the entries that follow
    // are those of the sub-files.
    virtual void nestedFileFound() = 0;
    // The whole percentage of the pass read so far, told when it changes.
    virtual void progress(int percent, Pass pass) = 0;
    virtual void problem(const LoadProblem& problem) = 0;
    // Every entry of the table has been told; `total` is the sum of their frequencies.
    virtual void totalReached(std::int64_t total) = 0;
    // The load is over: `loaded`, `rejected`, `cancelled` or `outOfMemory`.
    virtual void loadFinished(LoadOutcome outcome) = 0;
};

} // namespace vlm
