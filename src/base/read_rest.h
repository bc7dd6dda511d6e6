#pragma once

#include "base/file_access.h"
#include "base/memory_advice.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

namespace vlm {

// Read at a time when the reader is told of each piece: a few milliseconds' worth.
inline constexpr std::size_t readPieceBytes = std::size_t{4} << 20;

// Reads what is left of an open file straight into the text: `expected` bytes, or more
// when the file grows meanwhile, but never more than `limit` (a file that grows past it
// is too large, not cut short). Shared by each system's file layer, which gives the one
// call that differs: `readSome(buffer, size)` reads at most `size` bytes and gives how
// many (0 at the end of the file), or the error of a read that failed. `steps`, when
// given, is told of the read piece by piece.
template <typename ReadSome>
FileRead readRest(std::size_t expected, std::size_t limit, ReadSome readSome,
                  ReadSteps* steps = nullptr) {
    if (steps != nullptr) {
        steps->opened(std::min(expected, limit));
    }
    std::string content;
    // One byte more than expected, so that the end shows without growing the buffer; on
    // large pages, since it is written whole.
    std::size_t room = std::min(expected, limit) + 1; // the bytes the text may hold so far
    content.reserve(room);
    adviseLargePages(content.data(), content.capacity());
    std::size_t filled = 0;
    for (;;) {
        if (filled == room) {
            if (filled > limit) {
                return FileError(FileError::tooLarge);
            }
            room = std::min(room + 65536, limit + 1);
        }
        // Made room for piece by piece when told of: its first touch costs as much as its
        // read, and a stop is seen between pieces.
        const std::size_t ask =
            steps != nullptr ? std::min(room - filled, readPieceBytes) : room - filled;
        content.resize(filled + ask);
        const FileResult<std::size_t> got = readSome(content.data() + filled, ask);
        if (!got) {
            return got.error();
        }
        if (*got == 0) {
            break;
        }
        filled += *got;
        if (steps != nullptr && steps->read(filled)) {
            return FileError(FileError::unreadable);
        }
    }
    if (filled > limit) {
        return FileError(FileError::tooLarge);
    }
    content.resize(filled);
    return content;
}

} // namespace vlm
