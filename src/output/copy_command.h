#pragma once

#include <string_view>

namespace vlm {

class Desktop;

// Puts `utf8` on the clipboard as plain text, exactly as it is. Whatever the clipboard
// held is dropped first, so an empty text leaves an empty text there. A clipboard that
// refuses is not reported. Returns false when there was not memory enough for the
// clipboard's own copy of the text: the clipboard is then left empty.
bool copyText(std::string_view utf8);

// Copy: the listing (UTF-8, every line ended by CR LF, the last one included) on the
// clipboard. When memory runs out for it, a "Not Enough Memory" box says so; the
// listing stays as it is.
void copyListing(Desktop& desktop, std::string_view listingText);

} // namespace vlm
