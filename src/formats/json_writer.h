#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Writes one JSON document, compact, into a string. Commas and the key-value colons are
// placed by the writer; the caller opens and closes objects and arrays in pairs.
class JsonWriter {
public:
    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }
    // The key of the next value in the open object.
    JsonWriter& key(std::string_view name);

    // A string: text that is not well-formed UTF-8 has each bad byte replaced by U+FFFD,
    // so the document always is.
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(std::int32_t number) { return value(static_cast<std::int64_t>(number)); }
    // A number that reads back as the same double; null for an infinity or a NaN.
    JsonWriter& value(double number);
    JsonWriter& value(bool flag);
    JsonWriter& null();

    const std::string& text() const { return out_; }

private:
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    void beforeValue();

    std::string out_;
    std::vector<bool> hasMembers_; // per open object or array
    bool afterKey_ = false;
};

// The text as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

} // namespace vlm
