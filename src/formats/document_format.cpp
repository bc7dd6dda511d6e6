#include "formats/document_format.h"

namespace vlm {

std::string Rendered::wholeText() const {
    std::string whole = text;
    if (!listing) {
        return whole;
    }
    if (!listingLf) {
        return whole + listing->text;
    }
    whole.reserve(whole.size() + listing->text.size());
    for (std::size_t i = 0; i < listing->lineCount(); ++i) {
        whole.append(listing->line(i));
        whole.push_back('\n');
    }
    return whole;
}

} // namespace vlm
