#pragma once

#include <cstddef>
#include <string_view>

namespace vlm {

// The lines of a text as stored. A CR LF pair, a lone CR and a lone LF each end a line
// (files made on any system read line by line); the line end is not part of the line; a
// last line without a line end is still a line. A UTF-8 byte-order mark at the very
// start is not part of the first line, but counts as consumed.
class LineReader {
public:
    explicit LineReader(std::string_view bytes);
    // The lines from `from` on, which must be where a line starts (after a line end):
    // no byte-order mark is looked for there. consumed() counts from the start of `bytes`.
    LineReader(std::string_view bytes, std::size_t from);

    // The next line, or false at the end of the text.
    bool next(std::string_view& line);
    // Bytes consumed so far, line ends and the byte-order mark included.
    std::size_t consumed() const { return pos_; }

private:
    std::size_t find(char c, std::size_t from) const;

    std::string_view bytes_;
    std::size_t pos_ = 0;
    // The next CR and LF at or after pos_ (or the size): each is searched again only once
    // passed, so a file that uses only one of them is scanned once.
    std::size_t nextCr_ = 0;
    std::size_t nextLf_ = 0;
};

} // namespace vlm
