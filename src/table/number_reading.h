#pragma once

#include <cstdint>
#include <string_view>

namespace vlm {

// What the lenient leading-number reading made of a text.
struct NumberReading {
    double value = 0.0; // 0 when no number was found
    bool found = false; // whether the text began with a number at all
};

// Reads the number a text begins with, the way frequencies, weights and counts are read:
// blanks, tabs and line feeds are skipped wherever they stand (also between digits); then
// an optional sign; then either decimal digits with at most one period and an optional
// exponent (E or D in either case, optional sign, digits), or &H and hexadecimal digits,
// or &O and octal digits. Reading stops at the first character that cannot continue the
// number; the rest is ignored. The period is the decimal point whatever the locale.
// Values too large for a double read as an infinity.
NumberReading readLeadingNumber(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4,
// -0.5 gives 0). Infinities and NaN are returned as they are.
double roundHalfEven(double value);

// The signed 32-bit integer closest to `value`: beyond the range it is clamped to the
// nearest end, NaN gives 0. The fraction is cut off; round first.
std::int32_t clampToInt32(double value);

// An entry's frequency from its number (already multiplied by a sub-file's weight, if
// any): rounded once, halves to even, then clamped to 32 bits.
inline std::int32_t frequencyFromNumber(double number) {
    return clampToInt32(roundHalfEven(number));
}

} // namespace vlm
