#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

struct Listing;

// A listing as the window keeps it, until the next one: its text, and where every 64th
// of its lines starts; a line between is found from there in the text (every line ends
// in CR LF, and no line holds a line feed of its own). The start of every line of a
// million would take 4 MB more for as long as the listing is shown.
class ShownListing {
public:
    ShownListing() = default;
    explicit ShownListing(Listing&& listing);

    std::size_t lineCount() const { return lines_; }
    // Line i (from 0), without its line end.
    std::string_view line(std::size_t i) const;
    const std::string& text() const { return text_; }
    // The longest line (see Listing::widestLine).
    std::size_t widestLine() const { return widestLine_; }

private:
    static constexpr std::size_t step = 64;
    std::string text_;
    std::vector<std::uint32_t> starts_; // of lines 0, step, 2 * step, ...
    std::size_t lines_ = 0;
    std::size_t widestLine_ = 0;
};

} // namespace vlm
