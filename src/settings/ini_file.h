#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vlm {

// The settings file's INI format, as pure functions over the file's bytes.
//
// A line is ended by CR LF, a lone CR or a lone LF. A section starts at a line "[name]"
// and runs to the next such line; a key line is "key=value"; a line whose first non-blank
// character is ';' is a comment. Section and key names match without regard to ASCII case
// and with surrounding blanks (spaces, tabs) ignored. When a name occurs twice, the first
// section of that name and the first matching key inside it win; later ones are never
// read nor written. A UTF-8 byte-order mark before the first line is not part of it.

// The value text of `key` in `section` with its surrounding blanks removed, or nothing
// when the section or the key is missing.
std::optional<std::string_view> iniLookup(std::string_view text, std::string_view section,
                                          std::string_view key);

// The integer that `value` begins with after blanks: an optional sign, then digits, the
// rest ignored ("1234.5" gives 1234). Text without leading digits gives 0, and so does a
// number outside the 32-bit signed range.
std::int32_t iniLeadingInteger(std::string_view value);

// The integer stored for `key` in `section`, read as iniLeadingInteger does; `defaultValue`
// when the section or key is missing or the value is empty.
std::int32_t iniReadInt(std::string_view text, std::string_view section, std::string_view key,
                        std::int32_t defaultValue);

// `text` with `key` in `section` set to `value`. An existing key keeps its line, its own
// spelling and everything up to the value, and only the value changes. A missing key gets
// a new line after the last non-blank line of its section; a missing section is added at
// the end of the file. New lines end in CR LF; every other byte stays as it was. `value`
// is written as given and should be a single line.
std::string iniWriteString(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value);

} // namespace vlm
