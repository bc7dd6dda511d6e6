#pragma once

#include <charconv>

namespace vlm {

// Floating-point numbers read from and written to text, exactly as std::from_chars and
// std::to_chars do. Some standard libraries (the one of the WebAssembly build) have only
// the integer overloads: there the same results come from libraries made for it, so that
// every build reads and writes the same bytes.

// std::from_chars(first, last, value, std::chars_format::general).
std::from_chars_result readDouble(const char* first, const char* last, double& value);

// std::to_chars(first, last, value): the shortest text that reads back as `value`, in
// fixed or exponent form, whichever is shorter (fixed on a tie).
std::to_chars_result writeShortest(char* first, char* last, double value);

// std::to_chars(first, last, value, std::chars_format::fixed): the shortest fixed text
// that reads back as `value`; a value too large for its digits to end before the point
// is written out whole, as its exact integer.
std::to_chars_result writeFixed(char* first, char* last, float value);

// The same three from the parsing and formatting libraries, whatever the standard library
// has: what the functions above use where it lacks them, and what the tests hold them to.
namespace portable {
std::from_chars_result readDouble(const char* first, const char* last, double& value);
std::to_chars_result writeShortest(char* first, char* last, double value);
std::to_chars_result writeFixed(char* first, char* last, float value);
} // namespace portable

} // namespace vlm
