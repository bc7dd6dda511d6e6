#pragma once

#include "selection/crit_dice.h"
#include "selection/engine.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vlm {

// The lines of a listing, as every writer of one makes them (selection/listing.cpp for
// the listing rule, selection/ranged_listing.cpp for the long listings written by ranges).

// The longest of the lines met so far (its bytes, line end included) and its number.
// Only a longer line takes its place, so of lines alike the first stays.
struct Widest {
    std::size_t bytes = 0;
    std::size_t line = 0;

    void take(std::size_t lineBytes, std::size_t lineNumber) {
        if (lineBytes > bytes) {
            bytes = lineBytes;
            line = lineNumber;
        }
    }
    void take(const Widest& later) { take(later.bytes, later.line); }
};

// The bytes of one line: `count` equal selections of a name of `name` bytes (count 0: not
// grouped), with `crits` crits when it is a crit item, and the line end. putLine writes
// that line at p and returns where it ends. Inline: the ranged writers call them for
// every line.
inline std::size_t digitsOf(std::int64_t value) {
    std::size_t digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

inline std::size_t lineLength(std::int64_t count, std::size_t name, bool crit, std::int64_t crits) {
    const std::size_t counted = count > 0 ? digitsOf(count) + 3 : 0;
    return counted + (crit ? name - critCut + digitsOf(crits) + 9 : name + 2);
}

inline char* putLine(char* p, std::int64_t count, std::string_view name, bool crit,
                     std::int64_t crits) {
    const auto copy = [&p](std::string_view piece) {
        std::memcpy(p, piece.data(), piece.size());
        p += piece.size();
    };
    if (count > 0) {
        p = std::to_chars(p, p + 24, count).ptr;
        copy(" x ");
    }
    if (crit) {
        copy(name.substr(0, name.size() - critCut));
        p = std::to_chars(p, p + 24, crits).ptr;
        copy(" crits)\r\n");
    } else {
        copy(name);
        copy("\r\n");
    }
    return p;
}

// Appends lines to a listing: every line ends in CR LF and its start is recorded. Lines
// are put together in a buffer of its own and the text takes them a buffer at a time,
// which costs far less than appending every piece of every line to the text.
class LineWriter {
public:
    explicit LineWriter(Listing& out) : out_(out) {}
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    ~LineWriter() { flush(); }

    // One line for `count` equal selections of `name` (count 0: not grouped).
    void write(std::int64_t count, std::string_view name, bool crit, std::int64_t crits) {
        // Digits of a count, " x ", digits of crits, " crits)", CR LF: below this.
        constexpr std::size_t extra = 64;
        if (out_.text.size() + used_ + name.size() + extra > maxStart) {
            return; // no caller lists this much (see maxListingBytes); the rest is left out
        }
        if (name.size() + extra > room_.size() - used_) {
            flush();
            if (name.size() + extra > room_.size()) {
                writeLong(count, name, crit, crits);
                return;
            }
        }
        out_.lineStarts.push_back(static_cast<std::uint32_t>(out_.text.size() + used_));
        char* const start = room_.data() + used_;
        char* const end = putLine(start, count, name, crit, crits);
        used_ = static_cast<std::size_t>(end - room_.data());
        noteLine(static_cast<std::size_t>(end - start));
    }

private:
    // Line starts are 32-bit.
    static constexpr std::size_t maxStart = UINT32_MAX;

    void flush() {
        out_.text.append(room_.data(), used_);
        used_ = 0;
    }

    // The line just written, `bytes` long, is the widest when none before was as long.
    void noteLine(std::size_t bytes) {
        widest_.take(bytes, out_.lineStarts.size() - 1);
        out_.widestLine = widest_.line;
    }

    // A line longer than the buffer goes to the text directly.
    void writeLong(std::int64_t count, std::string_view name, bool crit, std::int64_t crits) {
        const std::size_t start = out_.text.size();
        out_.lineStarts.push_back(static_cast<std::uint32_t>(start));
        out_.text.resize(start + lineLength(count, name.size(), crit, crits));
        putLine(out_.text.data() + start, count, name, crit, crits);
        noteLine(out_.text.size() - start);
    }

    Listing& out_;
    std::array<char, std::size_t{1} << 16> room_;
    std::size_t used_ = 0;
    Widest widest_;
};

} // namespace vlm
