#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

class JsonDocument;

// One value of a JSON document, valid as long as the document and the text it was read
// from. A number keeps its text as written, so that a weight of 0.1 is read as the
// decimal it is and not as the double nearest to it.
class JsonValue {
public:
    enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

    Kind kind() const;
    bool flag() const; // a boolean's value
    // A string's characters (UTF-8, escapes undone), or a number as written.
    std::string_view text() const;
    // An array's values, or an object's member values, in document order.
    std::size_t size() const;
    JsonValue operator[](std::size_t i) const;
    // The value of the first member named `name`; nothing when there is none or this is
    // not an object.
    std::optional<JsonValue> member(std::string_view name) const;

    bool isString() const { return kind() == Kind::string; }
    bool isNumber() const { return kind() == Kind::number; }

private:
    friend class JsonDocument;
    JsonValue(const JsonDocument* doc, std::uint32_t node) : doc_(doc), node_(node) {}

    const JsonDocument* doc_;
    std::uint32_t node_;
};

// A whole JSON document (RFC 8259), its values held flat, a few words each: the strings
// without escapes stay in the text read, so a document takes not much more memory than
// its text.
class JsonDocument {
public:
    JsonValue root() const { return {this, root_}; }

private:
    friend class JsonValue;
    friend class JsonParser;
    // The values of an array, and the names and values of an object, side by side from
    // `first` on: an object's member k has its name at first + 2k and its value after it.
    struct Node {
        std::uint32_t first = 0;
        std::uint32_t count = 0; // values, or members
        std::uint64_t offset = 0;
        std::uint32_t length = 0;
        JsonValue::Kind kind = JsonValue::Kind::null;
        bool flag = false;
        bool unescaped = false; // the text is in `unescaped_`, not in the text read
    };
    std::string_view textOf(const Node& n) const {
        return (n.unescaped ? std::string_view(unescaped_) : source_).substr(n.offset, n.length);
    }

    std::string_view source_;
    std::string unescaped_;
    std::vector<Node> nodes_;
    std::uint32_t root_ = 0;
};

struct JsonParse {
    // Holds the document's values; they point into the text read, which must outlive it.
    std::unique_ptr<JsonDocument> document;
    std::string error; // where and why the text is not JSON, when there is no document
};

// Reads a whole JSON document. Nesting deeper than 200 levels is refused, so a hostile
// document cannot exhaust the stack; a string's escapes must form valid UTF-8 (a lone
// surrogate does not); a document of more than 2^32 values or bytes is refused.
JsonParse parseJson(std::string_view text);

} // namespace vlm
