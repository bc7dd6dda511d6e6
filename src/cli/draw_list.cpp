#include "cli/draw_list.h"

#include "base/float_text.h"
#include "selection/selections.h"

#include <charconv>
#include <utility>

namespace vlm::cli {

namespace {

// Far beyond any number a program prints as a draw; a longer line is not one, and is not
// kept whole (a device that gives bytes without end has no line end at all).
constexpr std::size_t maxLineBytes = 1000;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool DrawListReader::failLine(const std::string& why) {
    error_ = "line " + std::to_string(number_) + ": " + why;
    return false;
}

bool DrawListReader::takeLine(std::string_view line) {
    if (number_ == 1 && line.substr(0, byteOrderMark.size()) == byteOrderMark) {
        line.remove_prefix(byteOrderMark.size());
    }
    const std::string_view text = trimmed(line);
    double value = 0.0;
    const auto [end, error] = readDouble(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(value >= 0.0 && value < 1.0)) {
        std::string message = "'"; // appended: GCC 12 warns wrongly of "'" + std::string
        message += line;
        message += "' is not a draw in [0, 1)";
        return failLine(message);
    }
    if (draws_.size() == static_cast<std::size_t>(Selections::maxCount)) {
        error_ = "more than " + std::to_string(Selections::maxCount) + " draws";
        return false;
    }
    draws_.push_back(value + 0.0); // -0 is 0
    ++number_;
    return true;
}

// Whether the first line, as far as it is read with `piece`, begins with a byte-order mark,
// which is not part of the line's length.
bool DrawListReader::beginsWithMark(std::string_view piece) const {
    std::string head = line_.substr(0, byteOrderMark.size());
    head.append(piece.substr(0, byteOrderMark.size() - head.size()));
    return head.size() == byteOrderMark.size() && head == byteOrderMark;
}

bool DrawListReader::add(std::string_view bytes) {
    if (!error_.empty()) {
        return false;
    }
    while (!bytes.empty()) {
        if (std::exchange(afterCr_, false) && bytes.front() == '\n') {
            bytes.remove_prefix(1);
            continue;
        }
        const std::size_t end = bytes.find_first_of("\r\n");
        const std::string_view piece = bytes.substr(0, end);
        const std::size_t allowed =
            maxLineBytes + (number_ == 1 && beginsWithMark(piece) ? byteOrderMark.size() : 0);
        if (line_.size() + piece.size() > allowed) {
            return failLine("longer than " + std::to_string(maxLineBytes) +
                            " bytes, so not a draw in [0, 1)");
        }
        if (end == std::string_view::npos) {
            line_.append(piece);
            return true;
        }
        bool taken = false;
        if (line_.empty()) {
            taken = takeLine(piece); // the usual case: the whole line in one piece
        } else {
            line_.append(piece);
            taken = takeLine(line_);
        }
        if (!taken) {
            return false;
        }
        line_.clear();
        afterCr_ = bytes[end] == '\r';
        bytes.remove_prefix(end + 1);
    }
    return true;
}

bool DrawListReader::finish() {
    if (!error_.empty()) {
        return false;
    }
    // A last line without a line end is still a line; a byte-order mark alone is none.
    if (!line_.empty() && !(number_ == 1 && line_ == byteOrderMark)) {
        return takeLine(line_);
    }
    return true;
}

DrawList readDrawList(std::FILE* stream) {
    DrawListReader reader;
    DrawList list;
    char block[65536];
    bool going = true;
    for (std::size_t got = 0; going && (got = std::fread(block, 1, sizeof block, stream)) > 0;) {
        going = reader.add(std::string_view(block, got));
    }
    if (going) {
        if (std::ferror(stream)) {
            list.unreadable = true;
            return list;
        }
        reader.finish();
    }
    list.error = reader.error();
    list.draws = std::move(reader.draws());
    return list;
}

} // namespace vlm::cli
