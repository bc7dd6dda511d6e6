#include "table/whole_weights.h"

#include "table/outer_blanks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace vlm {

namespace {

constexpr int maxExactDigits = 18; // 10^18 < 2^63
constexpr int exponentCap = 100000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<std::int64_t> powerOfTen(int exponent) {
    if (exponent < 0 || exponent > maxExactDigits) {
        return std::nullopt;
    }
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// Never of the lowest int64: the checked arithmetic below gives none.
std::int64_t magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

// The decimal as a fraction units / denominator in lowest terms, or nothing.
std::optional<std::int64_t> denominatorOf(const Decimal& d) {
    if (d.exponent >= 0 || d.units == 0) {
        return 1;
    }
    const auto power = powerOfTen(-d.exponent);
    if (!power) {
        return std::nullopt;
    }
    return *power / std::gcd(magnitude(d.units), *power);
}

// d times factor, which is a multiple of d's denominator; nothing on overflow.
std::optional<std::int64_t> timesFactor(const Decimal& d, std::int64_t factor) {
    if (d.units == 0) {
        return 0;
    }
    if (d.exponent >= 0) {
        const auto power = powerOfTen(d.exponent);
        if (!power) {
            return std::nullopt;
        }
        const auto whole = checkedProduct(d.units, *power);
        return whole ? checkedProduct(*whole, factor) : std::nullopt;
    }
    const std::int64_t power = *powerOfTen(-d.exponent);
    const std::int64_t common = std::gcd(magnitude(d.units), power);
    return checkedProduct(d.units / common, factor / (power / common));
}

} // namespace

std::optional<Decimal> readDecimal(std::string_view text, char point) {
    text = withoutOuterBlanks(text);
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    Decimal d;
    long double mantissa = 0; // every digit, the point left out
    int pointDigits = 0;      // digits after the point
    int taken = 0;            // significant digits in units
    int shift = 0;            // the power of ten that units stands below the digits' value
    bool anyDigit = false;
    bool pointSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == point || c == '.') && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (!isDigit(c)) {
            break;
        }
        anyDigit = true;
        mantissa = mantissa * 10 + (c - '0');
        pointDigits += pointSeen ? 1 : 0;
        if (taken == 0 && c == '0') {
            shift -= pointSeen ? 1 : 0; // a leading zero carries nothing but its place
        } else if (taken < maxExactDigits) {
            d.units = d.units * 10 + (c - '0');
            ++taken;
            shift -= pointSeen ? 1 : 0;
        } else {
            d.exact = d.exact && c == '0';
            shift += pointSeen ? 0 : 1;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        if (i >= text.size() || !isDigit(text[i])) {
            return std::nullopt;
        }
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = std::min(exponentCap, exponent * 10 + (text[i] - '0'));
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    d.exponent = exponent + shift;
    while (d.units != 0 && d.units % 10 == 0) {
        d.units /= 10;
        ++d.exponent;
    }
    if (d.units == 0) {
        d.exponent = 0;
    }
    d.units = negative ? -d.units : d.units;
    d.value = mantissa == 0 ? 0 : mantissa * std::pow(10.0L, exponent - pointDigits);
    d.value = negative ? -d.value : d.value;
    if (!std::isfinite(d.value)) {
        return std::nullopt;
    }
    return d;
}

std::string WholeWeights::change() const {
    if (!exact) {
        return "rounded, the largest to " + std::to_string(roundedScale) +
               ", since no whole numbers within 32 bits hold them exactly";
    }
    std::string text;
    if (multiplier != 1) {
        text = "multiplied by " + std::to_string(multiplier);
    }
    if (divisor != 1) {
        text += (text.empty() ? "divided by " : " and divided by ") + std::to_string(divisor);
    }
    if (!text.empty()) {
        text += multiplier != 1 ? " to make whole numbers" : " to fit within 32 bits";
    }
    return text;
}

std::optional<std::vector<std::int64_t>> exactWholeNumbers(std::span<const Decimal> values,
                                                           std::int64_t& factor) {
    factor = 1;
    for (const Decimal& d : values) {
        const auto denominator = d.exact ? denominatorOf(d) : std::nullopt;
        const auto lcm = denominator ? checkedLcm(factor, *denominator) : std::nullopt;
        if (!lcm) {
            return std::nullopt;
        }
        factor = *lcm;
    }
    std::vector<std::int64_t> whole;
    whole.reserve(values.size());
    for (const Decimal& d : values) {
        const auto w = timesFactor(d, factor);
        if (!w) {
            return std::nullopt;
        }
        whole.push_back(*w);
    }
    return whole;
}

WholeWeights wholeWeights(std::span<const Decimal> values) {
    std::vector<long double> shares;
    shares.reserve(values.size());
    for (const Decimal& d : values) {
        shares.push_back(d.value);
    }
    std::int64_t factor = 1;
    WholeWeights fitted = fitWholeWeights(exactWholeNumbers(values, factor), shares);
    if (fitted.exact) {
        fitted.multiplier = factor;
    }
    return fitted;
}

WholeWeights fitWholeWeights(const std::optional<std::vector<std::int64_t>>& exact,
                             std::span<const long double> shares) {
    WholeWeights result;
    if (exact) {
        std::int64_t common = 0;
        bool fits = true;
        for (const std::int64_t w : *exact) {
            common = std::gcd(common, magnitude(w));
            fits = fits && magnitude(w) <= maxWholeWeight;
        }
        if (!fits) {
            result.divisor = common;
            fits = std::all_of(exact->begin(), exact->end(), [&](std::int64_t w) {
                return magnitude(w) / common <= maxWholeWeight;
            });
        }
        if (fits) {
            result.weights.reserve(exact->size());
            for (const std::int64_t w : *exact) {
                result.weights.push_back(w / result.divisor);
            }
            return result;
        }
    }
    result = {};
    result.exact = false;
    long double largest = 0;
    for (const long double s : shares) {
        largest = std::max(largest, std::fabs(s));
    }
    result.weights.reserve(shares.size());
    for (const long double s : shares) {
        result.weights.push_back(
            largest > 0 ? std::llround(s / largest * static_cast<long double>(roundedScale)) : 0);
    }
    return result;
}

std::optional<std::int64_t> checkedProduct(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product) ||
        product == std::numeric_limits<std::int64_t>::min()) {
        return std::nullopt;
    }
    return product;
}

std::optional<std::int64_t> checkedSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum) || sum == std::numeric_limits<std::int64_t>::min()) {
        return std::nullopt;
    }
    return sum;
}

std::optional<std::int64_t> checkedLcm(std::int64_t a, std::int64_t b) {
    return checkedProduct(a / std::gcd(a, b), b);
}

} // namespace vlm
