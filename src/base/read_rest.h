#pragma once

#include "base/file_access.h"
#include "base/memory_advice.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

namespace vlm {

// Reads what is left of an open file straight into the text: `expected` bytes, or more
// when the file grows meanwhile, but never more than `limit` (a file that grows past it
// is too large, not cut short). Shared by each system's file layer, which gives the one
// call that differs: `readSome(buffer, size)` reads at most `size` bytes and gives how
// many (0 at the end of the file), or the error of a read that failed.
template <typename ReadSome>
FileRead readRest(std::size_t expected, std::size_t limit, ReadSome readSome) {
    std::string content;
    // One byte more than expected, so that the end shows without growing the buffer; on
    // large pages, since it is written whole.
    content.reserve(std::min(expected, limit) + 1);
    adviseLargePages(content.data(), content.capacity());
    content.resize(std::min(expected, limit) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (filled > limit) {
                return FileError{FileError::tooLarge};
            }
            content.resize(std::min(content.size() + 65536, limit + 1));
        }
        const FileResult<std::size_t> got =
            readSome(content.data() + filled, content.size() - filled);
        if (!got) {
            return got.error();
        }
        if (*got == 0) {
            break;
        }
        filled += *got;
    }
    if (filled > limit) {
        return FileError{FileError::tooLarge};
    }
    content.resize(filled);
    return content;
}

} // namespace vlm
