#include "table/json_reader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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

} // namespace

// Reads the text into a document: the values of each array or object are gathered on a
// stack as they are read and moved into the document together when it closes, so that
// they lie side by side.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    JsonParse run() {
        JsonParse result;
        auto doc = std::make_unique<JsonDocument>();
        doc_ = doc.get();
        doc_->source_ = text_;
        if (text_.size() > std::numeric_limits<std::uint32_t>::max()) {
            result.error = "larger than 4 GB";
            return result;
        }
        JsonDocument::Node root;
        skipBlanks();
        if (!parseValue(root, 0)) {
            result.error = error_;
            return result;
        }
        skipBlanks();
        if (pos_ < text_.size()) {
            fail("more after the end of the document");
            result.error = error_;
            return result;
        }
        doc_->root_ = static_cast<std::uint32_t>(doc_->nodes_.size());
        doc_->nodes_.push_back(root);
        result.document = std::move(doc);
        return result;
    }

private:
    using Node = JsonDocument::Node;
    using Kind = JsonValue::Kind;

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
    // Moves the values gathered since `mark` into the document as `node`'s.
    bool close(Node& node, std::size_t mark, std::uint32_t count) {
        if (doc_->nodes_.size() + (stack_.size() - mark) >
            std::numeric_limits<std::uint32_t>::max()) {
            return fail("more than 2^32 values");
        }
        node.first = static_cast<std::uint32_t>(doc_->nodes_.size());
        node.count = count;
        doc_->nodes_.insert(doc_->nodes_.end(), stack_.begin() + static_cast<std::ptrdiff_t>(mark),
                            stack_.end());
        stack_.resize(mark);
        return true;
    }

    bool parseValue(Node& value, int depth);
    bool parseArray(Node& value, int depth);
    bool parseObject(Node& value, int depth);
    bool parseString(Node& value);
    bool parseEscape(std::string& out);
    bool parseHex4(std::uint32_t& code);
    bool parseNumber(Node& value);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
    JsonDocument* doc_ = nullptr;
    std::vector<Node> stack_;
};

bool JsonParser::parseValue(Node& value, int depth) {
    if (depth > maxDepth) {
        return fail("nested more than 200 levels deep");
    }
    switch (peek()) {
    case '{':
        return parseObject(value, depth);
    case '[':
        return parseArray(value, depth);
    case '"':
        return parseString(value);
    case 't':
        value.kind = Kind::boolean;
        value.flag = true;
        return literal("true");
    case 'f':
        value.kind = Kind::boolean;
        return literal("false");
    case 'n':
        value.kind = Kind::null;
        return literal("null");
    default:
        return parseNumber(value);
    }
}

bool JsonParser::parseArray(Node& value, int depth) {
    value.kind = Kind::array;
    const std::size_t mark = stack_.size();
    std::uint32_t count = 0;
    ++pos_;
    skipBlanks();
    if (peek() == ']') {
        ++pos_;
        return close(value, mark, 0);
    }
    while (true) {
        Node item;
        if (!parseValue(item, depth + 1)) {
            return false;
        }
        stack_.push_back(item);
        ++count;
        skipBlanks();
        if (peek() == ']') {
            ++pos_;
            return close(value, mark, count);
        }
        if (peek() != ',') {
            return fail("expected ',' or ']'");
        }
        ++pos_;
        skipBlanks();
    }
}

bool JsonParser::parseObject(Node& value, int depth) {
    value.kind = Kind::object;
    const std::size_t mark = stack_.size();
    std::uint32_t count = 0;
    ++pos_;
    skipBlanks();
    if (peek() == '}') {
        ++pos_;
        return close(value, mark, 0);
    }
    while (true) {
        if (peek() != '"') {
            return fail("expected a member name in double quotes");
        }
        Node name;
        if (!parseString(name)) {
            return false;
        }
        skipBlanks();
        if (peek() != ':') {
            return fail("expected ':'");
        }
        ++pos_;
        skipBlanks();
        Node member;
        if (!parseValue(member, depth + 1)) {
            return false;
        }
        stack_.push_back(name);
        stack_.push_back(member);
        ++count;
        skipBlanks();
        if (peek() == '}') {
            ++pos_;
            return close(value, mark, count);
        }
        if (peek() != ',') {
            return fail("expected ',' or '}'");
        }
        ++pos_;
        skipBlanks();
    }
}

// A string without escapes is left where it stands in the text; one with escapes is
// written out, escapes undone.
bool JsonParser::parseString(Node& value) {
    value.kind = Kind::string;
    ++pos_; // the opening quote
    const std::size_t start = pos_;
    std::string* out = nullptr;
    std::size_t outStart = 0;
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
        if (out) {
            out->append(text_.substr(pos_, plain - pos_));
        }
        if (text_[plain] == '"') {
            pos_ = plain + 1;
            break;
        }
        if (!out) {
            out = &doc_->unescaped_;
            outStart = out->size();
            out->append(text_.substr(start, plain - start));
        }
        pos_ = plain + 1;
        if (!parseEscape(*out)) {
            return false;
        }
    }
    if (out) {
        value.unescaped = true;
        value.offset = outStart;
        value.length = static_cast<std::uint32_t>(out->size() - outStart);
    } else {
        value.offset = start;
        value.length = static_cast<std::uint32_t>(pos_ - 1 - start);
    }
    return true;
}

bool JsonParser::parseEscape(std::string& out) {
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

bool JsonParser::parseHex4(std::uint32_t& code) {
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

bool JsonParser::parseNumber(Node& value) {
    value.kind = Kind::number;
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
    value.offset = start;
    value.length = static_cast<std::uint32_t>(pos_ - start);
    return true;
}

JsonValue::Kind JsonValue::kind() const {
    return doc_->nodes_[node_].kind;
}

bool JsonValue::flag() const {
    return doc_->nodes_[node_].flag;
}

std::string_view JsonValue::text() const {
    return doc_->textOf(doc_->nodes_[node_]);
}

std::size_t JsonValue::size() const {
    const auto& n = doc_->nodes_[node_];
    return n.kind == Kind::array || n.kind == Kind::object ? n.count : 0;
}

JsonValue JsonValue::operator[](std::size_t i) const {
    const auto& n = doc_->nodes_[node_];
    const auto index = static_cast<std::uint32_t>(n.kind == Kind::object ? 2 * i + 1 : i);
    return {doc_, n.first + index};
}

std::optional<JsonValue> JsonValue::member(std::string_view name) const {
    const auto& n = doc_->nodes_[node_];
    if (n.kind != Kind::object) {
        return std::nullopt;
    }
    for (std::uint32_t k = 0; k < n.count; ++k) {
        if (doc_->textOf(doc_->nodes_[n.first + 2 * k]) == name) {
            return JsonValue(doc_, n.first + 2 * k + 1);
        }
    }
    return std::nullopt;
}

JsonParse parseJson(std::string_view text) {
    return JsonParser(text).run();
}

} // namespace vlm
