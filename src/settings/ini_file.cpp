#include "settings/ini_file.h"

#include <cstddef>
#include <limits>

namespace vlm {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// One line of the file, as offsets into it: [start, contentEnd) is the line's text and
// [contentEnd, end) its line break (empty for a last line without one).
struct Line {
    std::size_t start = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
};

enum class LineKind { Other, Blank, Comment, Header, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;       // section name of a header, key of a key line
    std::size_t valueStart = 0;  // offset of a key line's value, past its leading blanks
    std::size_t afterEquals = 0; // offset just past a key line's '='
};

// Walks the file line by line without copying it.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {
        if (text_.starts_with(kByteOrderMark)) {
            pos_ = kByteOrderMark.size();
        }
    }

    bool next(Line& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        line.start = pos_;
        std::size_t i = pos_;
        while (i < text_.size() && text_[i] != '\r' && text_[i] != '\n') {
            ++i;
        }
        line.contentEnd = i;
        if (i < text_.size()) {
            i += (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ? 2 : 1;
        }
        line.end = i;
        pos_ = i;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

ParsedLine parse(std::string_view text, const Line& line) {
    const std::string_view content = text.substr(line.start, line.contentEnd - line.start);
    const std::string_view body = trimmed(content);
    ParsedLine parsed;
    if (body.empty()) {
        parsed.kind = LineKind::Blank;
    } else if (body.front() == ';') {
        parsed.kind = LineKind::Comment;
    } else if (body.front() == '[') {
        const auto close = body.find(']');
        if (close != std::string_view::npos) {
            parsed.kind = LineKind::Header;
            parsed.name = trimmed(body.substr(1, close - 1));
        }
    } else if (const auto equals = content.find('='); equals != std::string_view::npos) {
        parsed.kind = LineKind::Key;
        parsed.name = trimmed(content.substr(0, equals));
        parsed.afterEquals = line.start + equals + 1;
        std::size_t valueStart = equals + 1;
        while (valueStart < content.size() && isBlank(content[valueStart])) {
            ++valueStart;
        }
        parsed.valueStart = line.start + valueStart;
    }
    return parsed;
}

// Where a section and a key stand in the file; each part is set only when found.
struct Location {
    bool sectionFound = false;
    Line lastNonBlank; // of the section, its header at least
    bool keyFound = false;
    Line keyLine;
    std::size_t valueStart = 0;
    std::size_t afterEquals = 0;
};

Location locate(std::string_view text, std::string_view section, std::string_view key) {
    Location where;
    LineReader reader(text);
    Line line;
    bool inSection = false;
    while (reader.next(line)) {
        const ParsedLine parsed = parse(text, line);
        if (parsed.kind == LineKind::Header) {
            if (inSection) {
                break; // only the first section of the name counts
            }
            if (sameName(parsed.name, section)) {
                inSection = true;
                where.sectionFound = true;
                where.lastNonBlank = line;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (parsed.kind != LineKind::Blank) {
            where.lastNonBlank = line;
        }
        if (parsed.kind == LineKind::Key && sameName(parsed.name, key)) {
            where.keyFound = true;
            where.keyLine = line;
            where.valueStart = parsed.valueStart;
            where.afterEquals = parsed.afterEquals;
            break;
        }
    }
    return where;
}

bool endsInLineBreak(std::string_view text) {
    return text.empty() || text == kByteOrderMark || text.back() == '\r' || text.back() == '\n';
}

} // namespace

std::optional<std::string_view> iniLookup(std::string_view text, std::string_view section,
                                          std::string_view key) {
    const Location where = locate(text, section, key);
    if (!where.keyFound) {
        return std::nullopt;
    }
    return trimmed(text.substr(where.valueStart, where.keyLine.contentEnd - where.valueStart));
}

std::int32_t iniLeadingInteger(std::string_view value) {
    value = trimmed(value);
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    // Accumulated in 64 bits and stopped just past the 32-bit range, so any number of
    // digits is read without overflow and still known to be out of range.
    constexpr std::int64_t kPastRange = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') {
            break;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kPastRange) {
            return 0;
        }
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(number);
}

std::int32_t iniReadInt(std::string_view text, std::string_view section, std::string_view key,
                        std::int32_t defaultValue) {
    const auto value = iniLookup(text, section, key);
    if (!value || value->empty()) {
        return defaultValue;
    }
    return iniLeadingInteger(*value);
}

std::string iniWriteString(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value) {
    const Location where = locate(text, section, key);
    std::string result;
    result.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (where.keyFound) {
        // The blanks before the old value stay, unless the new value brings its own:
        // writing the same value again must give the same file.
        const bool ownBlanks = !value.empty() && isBlank(value.front());
        result.append(text.substr(0, ownBlanks ? where.afterEquals : where.valueStart));
        result.append(value);
        result.append(text.substr(where.keyLine.contentEnd));
        return result;
    }

    std::string entry;
    entry.append(trimmed(key)).append("=").append(value).append(kLineEnd);
    if (where.sectionFound) {
        const Line& after = where.lastNonBlank;
        result.append(text.substr(0, after.end));
        if (after.end == after.contentEnd) {
            result.append(kLineEnd); // the section's last line was the file's unended last line
        }
        result.append(entry);
        result.append(text.substr(after.end));
        return result;
    }

    result.append(text);
    if (!endsInLineBreak(text)) {
        result.append(kLineEnd);
    }
    result.append("[").append(trimmed(section)).append("]").append(kLineEnd).append(entry);
    return result;
}

} // namespace vlm
