#include "cli/output_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vlm::cli {

namespace {

constexpr std::size_t pieceBytes = std::size_t{1} << 20;

std::string lastError() {
    return std::strerror(errno);
}

} // namespace

std::optional<std::string> writeAll(std::FILE* stream, std::string_view text) {
    while (!text.empty()) {
        const std::size_t piece = std::min(text.size(), pieceBytes);
        errno = 0;
        if (std::fwrite(text.data(), 1, piece, stream) != piece) {
            return lastError();
        }
        text.remove_prefix(piece);
    }
    return std::nullopt;
}

std::optional<std::string> writeListing(std::FILE* stream, const Listing& listing, bool lf) {
    if (!lf) {
        return writeAll(stream, listing.text);
    }
    // Short lines are gathered into a piece; a line that would not fit one goes out as it
    // stands, never copied: one name can be hundreds of megabytes.
    std::string piece;
    piece.reserve(pieceBytes);
    const auto flush = [&]() -> std::optional<std::string> {
        auto error = writeAll(stream, piece);
        piece.clear();
        return error;
    };
    for (std::size_t i = 0; i < listing.lineCount(); ++i) {
        const std::string_view line = listing.line(i);
        if (piece.size() + line.size() + 1 > pieceBytes) {
            if (auto error = flush()) {
                return error;
            }
        }
        if (line.size() + 1 > pieceBytes) {
            if (auto error = writeAll(stream, line)) {
                return error;
            }
            piece.push_back('\n');
            continue;
        }
        piece.append(line);
        piece.push_back('\n');
    }
    return flush();
}

std::optional<std::string> closeStream(std::FILE* stream) {
    errno = 0;
    if (std::fflush(stream) != 0) {
        return lastError();
    }
    if (std::fclose(stream) != 0) {
        return lastError();
    }
    return std::nullopt;
}

} // namespace vlm::cli
