#include "window/shown_listing.h"

#include "selection/engine.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vlm {

ShownListing::ShownListing(Listing&& listing)
    : text_(std::move(listing.text)), lines_(listing.lineCount()), widestLine_(listing.widestLine) {
    starts_.reserve((lines_ + step - 1) / step);
    for (std::size_t i = 0; i < lines_; i += step) {
        starts_.push_back(listing.lineStarts[i]);
    }
    listing.lineStarts = {};
}

std::string_view ShownListing::line(std::size_t i) const {
    const char* const end = text_.data() + text_.size();
    // Where the line from `at` ends: at its line feed, or at the end of the text.
    const auto feedAfter = [end](const char* at) {
        const void* feed = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        return feed != nullptr ? static_cast<const char*>(feed) : end;
    };
    const char* at = text_.data() + starts_[i / step];
    for (std::size_t k = i % step; k > 0; --k) {
        at = std::min(end, feedAfter(at) + 1);
    }
    const char* stop = feedAfter(at);
    if (stop != end && stop > at && stop[-1] == '\r') {
        --stop; // the CR of the line's CR LF
    }
    return {at, static_cast<std::size_t>(stop - at)};
}

} // namespace vlm
