#pragma once

#include <QString>

namespace vlm {

// Puts the listing on the clipboard as plain text, exactly as it is (every line ended by
// CR LF, the last one included). Whatever the clipboard held is dropped first, so an empty
// listing leaves an empty text there. A clipboard that refuses is not reported.
void copyListing(const QString& listingText);

} // namespace vlm
