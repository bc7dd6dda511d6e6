#pragma once

#include "formats/documents.h"

#include <memory>
#include <string>
#include <string_view>

namespace vlm {

// A document as a format writes it: `text`, then, when `listing` is set, the listing's own
// lines as they stand, or each ended by LF in place of its CR LF when `listingLf`. Kept
// apart so that a listing of a gigabyte is written out as it is, never copied.
struct Rendered {
    std::string text;
    std::shared_ptr<const Listing> listing;
    bool listingLf = false;

    // The whole document in one string.
    std::string wholeText() const;
};

// One way of writing the documents for a reader: plain lines, JSON, CSV. Each renders
// every document, with every line ended by `lineEnd` ("\n" or "\r\n").
class DocumentFormat {
public:
    virtual ~DocumentFormat() = default;

    virtual Rendered listing(const ListingDocument& d, std::string_view lineEnd) const = 0;
    virtual std::string table(const TableDocument& d, std::string_view lineEnd) const = 0;
    virtual std::string odds(const OddsDocument& d, std::string_view lineEnd) const = 0;
    virtual std::string check(const CheckDocument& d, std::string_view lineEnd) const = 0;
    // What a run that failed for `error` prints in place of its document (the error itself
    // is told on standard error in every format).
    virtual std::string failure(const DocumentHead& head, std::string_view error,
                                std::string_view lineEnd) const = 0;
};

} // namespace vlm
