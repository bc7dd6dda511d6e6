#include "table/json_reader.h"

#include <algorithm>
#include <cstdint>

namespace vlm {

namespace {

constexpr int maxDepth = 200;

void appendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonParse run() {
        JsonParse result;
        JsonValue value;
        skipBlanks();
        if (!parseValue(value, 0)) {
            result.error = error_;
            return result;
        }
        skipBlanks();
        if (pos_ < text_.size()) {
            fail("more after the end of the document");
            result.error = error_;
            return result;
        }
        result.value = std::move(value);
        return result;
    }

private:
    bool fail(std::string_view why) {
        const std::size_t at = std::min(pos_, text_.size());
        const std::string_view before = text_.substr(0, at);
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
        error_ = "line " + std::to_string(line) + ", column " + std::to_string(column + 1) + ": " +
                 std::string(why);
        return false;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++pos_;
        }
    }
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) {
            return fail("not a JSON value");
        }
        pos_ += word.size();
        return true;
    }

    bool parseValue(JsonValue& value, int depth);
    bool parseArray(JsonValue& value, int depth);
    bool parseObject(JsonValue& value, int depth);
    bool parseString(std::string& out);
    bool parseEscape(std::string& out);
    bool parseHex4(std::uint32_t& code);
    bool parseNumber(std::string& out);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

bool Parser::parseValue(JsonValue& value, int depth) {
    if (depth > maxDepth) {
        return fail("nested more than 200 levels deep");
    }
    switch (peek()) {
    case '{':
        return parseObject(value, depth);
    case '[':
        return parseArray(value, depth);
    case '"':
        value.kind = JsonValue::Kind::string;
        return parseString(value.text);
    case 't':
        value.kind = JsonValue::Kind::boolean;
        value.flag = true;
        return literal("true");
    case 'f':
        value.kind = JsonValue::Kind::boolean;
        return literal("false");
    case 'n':
        value.kind = JsonValue::Kind::null;
        return literal("null");
    default:
        value.kind = JsonValue::Kind::number;
        return parseNumber(value.text);
    }
}

bool Parser::parseArray(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::array;
    ++pos_;
    skipBlanks();
    if (peek() == ']') {
        ++pos_;
        return true;
    }
    while (true) {
        value.items.emplace_back();
        if (!parseValue(value.items.back(), depth + 1)) {
            return false;
        }
        skipBlanks();
        if (peek() == ']') {
            ++pos_;
            return true;
        }
        if (peek() != ',') {
            return fail("expected ',' or ']'");
        }
        ++pos_;
        skipBlanks();
    }
}

bool Parser::parseObject(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::object;
    ++pos_;
    skipBlanks();
    if (peek() == '}') {
        ++pos_;
        return true;
    }
    while (true) {
        if (peek() != '"') {
            return fail("expected a member name in double quotes");
        }
        value.names.emplace_back();
        value.items.emplace_back();
        if (!parseString(value.names.back())) {
            return false;
        }
        skipBlanks();
        if (peek() != ':') {
            return fail("expected ':'");
        }
        ++pos_;
        skipBlanks();
        if (!parseValue(value.items.back(), depth + 1)) {
            return false;
        }
        skipBlanks();
        if (peek() == '}') {
            ++pos_;
            return true;
        }
        if (peek() != ',') {
            return fail("expected ',' or '}'");
        }
        ++pos_;
        skipBlanks();
    }
}

bool Parser::parseString(std::string& out) {
    ++pos_; // the opening quote
    while (true) {
        const std::size_t plain = text_.find_first_of("\"\\", pos_);
        if (plain == std::string_view::npos) {
            pos_ = text_.size();
            return fail("a string is not closed");
        }
        for (std::size_t i = pos_; i < plain; ++i) {
            if (static_cast<unsigned char>(text_[i]) < 0x20) {
                pos_ = i;
                return fail("a control character inside a string");
            }
        }
        out.append(text_.substr(pos_, plain - pos_));
        pos_ = plain + 1;
        if (text_[plain] == '"') {
            return true;
        }
        if (!parseEscape(out)) {
            return false;
        }
    }
}

bool Parser::parseEscape(std::string& out) {
    const char c = peek();
    ++pos_;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        out.push_back(c);
        return true;
    case 'b':
        out.push_back('\b');
        return true;
    case 'f':
        out.push_back('\f');
        return true;
    case 'n':
        out.push_back('\n');
        return true;
    case 'r':
        out.push_back('\r');
        return true;
    case 't':
        out.push_back('\t');
        return true;
    case 'u':
        break;
    default:
        --pos_;
        return fail("an unknown escape in a string");
    }
    std::uint32_t code = 0;
    if (!parseHex4(code)) {
        return false;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) {
        return fail("a lone low surrogate in a string");
    }
    if (code >= 0xD800 && code <= 0xDBFF) {
        std::uint32_t low = 0;
        if (text_.substr(pos_, 2) != "\\u") {
            return fail("a high surrogate without its low half");
        }
        pos_ += 2;
        if (!parseHex4(low)) {
            return false;
        }
        if (low < 0xDC00 || low > 0xDFFF) {
            return fail("a high surrogate without its low half");
        }
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(code, out);
    return true;
}

bool Parser::parseHex4(std::uint32_t& code) {
    code = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = peek();
        std::uint32_t digit = 0;
        if (isDigit(c)) {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return fail("\\u needs four hexadecimal digits");
        }
        code = code * 16 + digit;
        ++pos_;
    }
    return true;
}

bool Parser::parseNumber(std::string& out) {
    const std::size_t start = pos_;
    if (peek() == '-') {
        ++pos_;
    }
    if (peek() == '0') {
        ++pos_;
    } else if (isDigit(peek())) {
        while (isDigit(peek())) {
            ++pos_;
        }
    } else {
        pos_ = start;
        return fail("not a JSON value");
    }
    if (peek() == '.') {
        ++pos_;
        if (!isDigit(peek())) {
            return fail("a number needs digits after its point");
        }
        while (isDigit(peek())) {
            ++pos_;
        }
    }
    if (peek() == 'e' || peek() == 'E') {
        ++pos_;
        if (peek() == '+' || peek() == '-') {
            ++pos_;
        }
        if (!isDigit(peek())) {
            return fail("a number needs digits in its exponent");
        }
        while (isDigit(peek())) {
            ++pos_;
        }
    }
    out.assign(text_.substr(start, pos_ - start));
    return true;
}

} // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
    if (kind != Kind::object) {
        return nullptr;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return &items[i];
        }
    }
    return nullptr;
}

JsonParse parseJson(std::string_view text) {
    return Parser(text).run();
}

} // namespace vlm
