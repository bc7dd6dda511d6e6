#pragma once

#include "selection/random_source.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::cli {

// A list of draws read as it arrives: one number in [0, 1) a line (blanks and tabs
// around it allowed; CR LF, CR or LF end a line; a UTF-8 byte-order mark at the start is
// passed over). The list fails at its first line that is no draw and at its first draw
// past the count limit, and needs nothing after that: an endless input ends there.
class DrawListReader {
public:
    // Takes the next bytes of the input; false once the list has failed.
    bool add(std::string_view bytes);
    // The input has ended; false if the list has failed.
    bool finish();

    // Why the list failed, naming the line; empty while it has not.
    const std::string& error() const { return error_; }
    std::vector<double>& draws() { return draws_; }

private:
    bool beginsWithMark(std::string_view piece) const;
    bool takeLine(std::string_view line);
    bool failLine(const std::string& why);

    std::vector<double> draws_;
    std::string error_;
    std::string line_;     // the part of a line that came before the bytes in hand
    bool afterCr_ = false; // the last byte ended a line with CR: an LF next belongs to it
    std::size_t number_ = 1;
};

// The draws listed in `stream`, read until its end or until the list fails.
struct DrawList {
    std::vector<double> draws;
    std::string error;       // why the list failed, naming the line; empty if it did not
    bool unreadable = false; // the stream gave a read error first
};
DrawList readDrawList(std::FILE* stream);

// A random source that hands out the listed draws in order, then 0.
class ListedDraws final : public RandomSource {
public:
    explicit ListedDraws(const std::vector<double>& draws) : draws_(draws) {}
    void reseed(std::uint64_t) override {}
    double next() override { return next_ < draws_.size() ? draws_[next_++] : 0.0; }

private:
    const std::vector<double>& draws_;
    std::size_t next_ = 0;
};

} // namespace vlm::cli
