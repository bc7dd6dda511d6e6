#include "table/text_lines.h"

#include "table/text_encoding.h"

#include <cstring>

namespace vlm {

LineReader::LineReader(std::string_view bytes)
    : bytes_(bytes), pos_(utf8BomLength(bytes)), nextCr_(find('\r', pos_)),
      nextLf_(find('\n', pos_)) {}

LineReader::LineReader(std::string_view bytes, std::size_t from)
    : bytes_(bytes), pos_(from), nextCr_(find('\r', pos_)), nextLf_(find('\n', pos_)) {}

std::size_t LineReader::find(char c, std::size_t from) const {
    if (from >= bytes_.size()) {
        return bytes_.size();
    }
    const void* hit = std::memchr(bytes_.data() + from, c, bytes_.size() - from);
    return hit == nullptr ? bytes_.size()
                          : static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data());
}

bool LineReader::next(std::string_view& line) {
    const std::size_t size = bytes_.size();
    if (pos_ >= size) {
        return false;
    }
    if (nextCr_ < pos_) {
        nextCr_ = find('\r', pos_);
    }
    if (nextLf_ < pos_) {
        nextLf_ = find('\n', pos_);
    }
    const std::size_t end = nextCr_ < nextLf_ ? nextCr_ : nextLf_;
    line = bytes_.substr(pos_, end - pos_);
    if (end == size) {
        pos_ = size;
    } else if (bytes_[end] == '\r' && end + 1 < size && bytes_[end + 1] == '\n') {
        pos_ = end + 2;
    } else {
        pos_ = end + 1;
    }
    return true;
}

} // namespace vlm
