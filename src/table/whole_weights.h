#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// A number written in decimal, read exactly: `units` times ten to the `exponent`, when
// it has at most 18 significant digits; `value` is always the nearest long double.
struct Decimal {
    std::int64_t units = 0;
    int exponent = 0;
    long double value = 0;
    bool exact = true;
};

// Reads a whole text as a decimal number: an optional sign, digits with at most one
// decimal point (`point`, or '.' as well), an optional exponent (e or E, a sign,
// digits). Blanks around it are allowed. Nothing when the text is not such a number,
// or one too large for a long double.
std::optional<Decimal> readDecimal(std::string_view text, char point = '.');

// The largest frequency a unit list keeps.
inline constexpr std::int64_t maxWholeWeight = 2'147'483'647;
// Weights that cannot be kept exactly are rounded with the largest made this.
inline constexpr std::int64_t roundedScale = 1'000'000'000;

// Weights in the proportions asked for, as the whole numbers of a unit list (each within
// 32 bits): the values multiplied by `multiplier` and divided by `divisor` exactly, or,
// when no such whole numbers fit, rounded (`exact` false).
struct WholeWeights {
    std::vector<std::int64_t> weights;
    std::int64_t multiplier = 1;
    std::int64_t divisor = 1;
    bool exact = true;

    // What became of the values, for the user ("multiplied by 4 to make whole
    // numbers"); empty when they were kept as they are.
    std::string change() const;
};

// The decimals multiplied by the smallest whole factor that makes every one of them a
// whole number (1 when they are whole already), that factor in `factor`; nothing when
// those numbers, or the factor, do not fit in 64 bits.
std::optional<std::vector<std::int64_t>> exactWholeNumbers(std::span<const Decimal> values,
                                                           std::int64_t& factor);

// The same, fitted to 32 bits as below.
WholeWeights wholeWeights(std::span<const Decimal> values);

// `exact` (when there is one) as it is, or divided by the largest common divisor where
// some weight is beyond 32 bits; failing that, `shares` rounded. Both must be in the same
// proportions; `exact` is missing when it could not be worked out in 64 bits.
WholeWeights fitWholeWeights(const std::optional<std::vector<std::int64_t>>& exact,
                             std::span<const long double> shares);

// a * b and a + b, or nothing on overflow (the lowest int64 counts as one: its magnitude
// does not fit).
std::optional<std::int64_t> checkedProduct(std::int64_t a, std::int64_t b);
std::optional<std::int64_t> checkedSum(std::int64_t a, std::int64_t b);
// The least common multiple of two positive numbers, or nothing on overflow.
std::optional<std::int64_t> checkedLcm(std::int64_t a, std::int64_t b);

} // namespace vlm
