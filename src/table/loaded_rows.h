#pragma once

#include "table/loader_host.h"
#include "table/unit_table_builder.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

namespace vlm {

// The rows of the table a load builds, in the builder the load owns: told to the host in
// blocks straight out of the builder, with the first row that did not fit and the first
// frequency clamped to 32 bits noted on the way.
class LoadedRows {
public:
    explicit LoadedRows(LoaderHost& host) : host_(host) {}

    UnitTableBuilder& builder() { return builder_; }
    const UnitTableBuilder& builder() const { return builder_; }
    std::int32_t count() const { return builder_.count(); }
    std::int64_t total() const { return builder_.total(); }
    // All the rows, as a block for the host.
    EntryBlock all() const { return {builder_, 1, builder_.count()}; }

    // Adds one row (called for every entry: the rare ways out are kept out of line).
    // False when the table was full.
    bool add(std::string_view text, std::int32_t freq, std::string_view file, std::size_t line) {
        if (!builder_.add(text, freq)) [[unlikely]] {
            noteFull(file, line);
            return false;
        }
        added(text.size());
        return true;
    }
    // Adds the next staged row, as add() does.
    bool addStaged(std::string_view file, std::size_t line) {
        if (!builder_.addStaged()) [[unlikely]] {
            noteFull(file, line);
            return false;
        }
        added(builder_.name(builder_.count()).size());
        return true;
    }
    // Whether the last row added has a frequency that may have been clamped: only one at
    // either end of the range can have been.
    bool lastAtInt32End() const {
        const std::int32_t freq = builder_.freq(builder_.count());
        return freq == std::numeric_limits<std::int32_t>::max() ||
               freq == std::numeric_limits<std::int32_t>::min();
    }
    // Tells the host of the first frequency of a load that was clamped to 32 bits:
    // `number` is the entry's number times its weight, before the rounding.
    void noteIfClamped(double number, std::string_view file, std::size_t line);
    // The same from the item line the number was read from.
    void noteIfClamped(std::string_view itemLine, double weight, std::string_view file,
                       std::size_t line);

    // Tells the host the rows added since it was last told.
    void flush() {
        if (builder_.count() > told_) {
            host_.entriesRead(EntryBlock(builder_, told_ + 1, builder_.count() - told_));
            told_ = builder_.count();
            pendingBytes_ = 0;
        }
    }
    // Tells the host of a problem, after the rows before it.
    void problem(const LoadProblem& p) {
        flush();
        host_.problem(p);
    }

    // Whether a row did not fit; tellFull() tells the host where, forgetFull() forgets it.
    bool full() const { return full_; }
    void tellFull() {
        if (full_) {
            problem(fullAt_);
        }
    }
    void forgetFull() { full_ = false; }

    // The table, finished; `spare` is memory the load no longer needs, to work in.
    std::shared_ptr<const UnitTable> finish(std::span<std::byte> spare) {
        return builder_.finish(spare);
    }
    // A new table is built from here on (the sub-files of a nested file).
    void restart() {
        builder_ = UnitTableBuilder();
        told_ = 0;
    }

private:
    // Entries told to the host at a time: so many, or so many bytes of text.
    static constexpr std::int32_t blockRows = 4096;
    static constexpr std::size_t blockBytes = 65536;

    void added(std::size_t textBytes) {
        pendingBytes_ += textBytes;
        if (builder_.count() - told_ >= blockRows || pendingBytes_ >= blockBytes) [[unlikely]] {
            flush();
        }
    }
    void noteFull(std::string_view file, std::size_t line);

    LoaderHost& host_;
    UnitTableBuilder builder_;
    std::int32_t told_ = 0; // rows of builder_ the host has been told
    std::size_t pendingBytes_ = 0;
    bool full_ = false;
    LoadProblem fullAt_;
    bool clampTold_ = false;
};

} // namespace vlm
