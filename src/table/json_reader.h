#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// One value of a JSON document. A number keeps its text as written, so that a weight
// of 0.1 is read as the decimal it is and not as the double nearest to it.
struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };

    Kind kind = Kind::null;
    bool flag = false;
    std::string text; // a string's characters (UTF-8), or a number as written
    // An array's values, or an object's member values with their names beside them in
    // `names`, in document order.
    std::vector<JsonValue> items;
    std::vector<std::string> names;

    // The value of the first member named `name`, or null when there is none (or this is
    // not an object).
    const JsonValue* member(std::string_view name) const;
    bool isString() const { return kind == Kind::string; }
    bool isNumber() const { return kind == Kind::number; }
};

struct JsonParse {
    std::optional<JsonValue> value;
    std::string error; // where and why the text is not JSON, when there is no value
};

// Reads a whole JSON document (RFC 8259). Nesting deeper than 200 levels is refused,
// so a hostile document cannot exhaust the stack; a string's escapes must form valid
// UTF-8 (a lone surrogate does not).
JsonParse parseJson(std::string_view text);

} // namespace vlm
