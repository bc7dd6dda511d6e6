#pragma once

#include <cstddef>
#include <string>

namespace vlm {

// One thing found in a unit list (or one of its sub-files) that makes a load go other than
// its author likely meant.
struct ListProblem {
    enum class Kind {
        noNumber,         // a comma but no number after it: 0
        beyond32Bits,     // a frequency or weight clamped to 32 bits
        neverDrawn,       // a frequency or weight of 0
        negative,         // a negative frequency or weight
        mixedFile,        // plain items beside sub-files: the file is rejected
        notUtf8,          // read as Windows-1252
        subFileUnread,    // missing, not a regular file, unreadable or too large
        subFileReadAgain, // a sub-file named more than once
        namesAnotherList, // a sub-file's line that names a list, which is not expanded
        duplicateItem,    // an item text that an earlier entry has
        tooManyItems,     // more than a table holds: the rest are left out
        noItems,          // nothing to draw from
        totalZero,        // every draw selects the last item
    };

    std::string file;     // the list as named, or a sub-file as its folder and name
    std::size_t line = 0; // from 1; 0: the file as a whole
    Kind kind = Kind::noNumber;
    std::string text; // in the user's words, naming neither the file nor the line
};

} // namespace vlm
