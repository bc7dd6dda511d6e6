// The floating-point conversions from fast_float (reading) and fmt (the shortest digits),
// laid out the way std::to_chars lays them out.
#include "base/float_text.h"

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace vlm::portable {

namespace {

// The shortest digits that read back as the value, without leading or trailing zeros,
// and the power of ten of the first: value = d.ddd x 10^exponent.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

template <typename Float> ShortestDigits shortestDigits(Float magnitude) {
    // fmt writes them either as "d.ddde+XX" or as a plain decimal; both are read back here.
    const std::string text = fmt::format("{}", magnitude);
    const std::size_t e = text.find('e');
    const std::string_view mantissa = std::string_view(text).substr(0, e);
    ShortestDigits out;
    const std::size_t point = mantissa.find('.');
    int wholeDigits = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
    for (const char c : mantissa) {
        if (c != '.') {
            out.digits.push_back(c);
        }
    }
    const std::size_t lead = out.digits.find_first_not_of('0');
    out.digits.erase(0, lead);
    wholeDigits -= static_cast<int>(lead);
    out.digits.erase(out.digits.find_last_not_of('0') + 1);
    out.exponent = wholeDigits - 1;
    if (e != std::string::npos) {
        out.exponent += std::stoi(text.substr(e + 1));
    }
    return out;
}

std::to_chars_result put(char* first, char* last, std::string_view text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// Infinity and NaN as the standard writes them; nothing for a finite value.
template <typename Float> const char* notFinite(Float value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    return nullptr;
}

std::string scientific(const ShortestDigits& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    out += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
    return out;
}

// The digits in fixed form. Digits that end before the point are a whole number written
// out exactly, not padded with zeros (the zeros would read back, but not as its value).
template <typename Float> std::string fixed(const ShortestDigits& d, Float magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        return fmt::format("{:.0f}", static_cast<double>(magnitude));
    }
    if (d.exponent >= 0) {
        const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
        return d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
    }
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

std::size_t fixedLength(const ShortestDigits& d) {
    const std::size_t count = d.digits.size();
    if (d.exponent >= static_cast<int>(count) - 1) {
        return static_cast<std::size_t>(d.exponent) + 1;
    }
    if (d.exponent >= 0) {
        return count + 1;
    }
    return count + 1 + static_cast<std::size_t>(-d.exponent);
}

template <typename Float>
std::to_chars_result write(char* first, char* last, Float value, bool onlyFixed) {
    if (const char* word = notFinite(value)) {
        return put(first, last, word);
    }
    std::string text = std::signbit(value) ? "-" : "";
    const Float magnitude = std::fabs(value);
    if (magnitude == 0) {
        return put(first, last, text + "0");
    }
    const ShortestDigits d = shortestDigits(magnitude);
    const std::string exponentForm = onlyFixed ? std::string() : scientific(d);
    if (onlyFixed || fixedLength(d) <= exponentForm.size()) {
        text += fixed(d, magnitude);
    } else {
        text += exponentForm;
    }
    return put(first, last, text);
}

bool spellsInfinity(const char* first, const char* last) {
    if (first != last && (*first == '-' || *first == '+')) {
        ++first;
    }
    return last - first >= 3 && (first[0] | 0x20) == 'i';
}

bool hasNonZeroDigit(const char* first, const char* last) {
    for (; first != last; ++first) {
        if (*first >= '1' && *first <= '9') {
            return true;
        }
        if (*first == 'e' || *first == 'E') {
            return false;
        }
    }
    return false;
}

} // namespace

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    double read = 0.0;
    const auto r = fast_float::from_chars(first, last, read, fast_float::chars_format::general);
    if (r.ec != std::errc()) {
        return {r.ptr, r.ec};
    }
    // The standard tells a number beyond the range of a double, and leaves the value alone;
    // fast_float gives infinity or zero for it.
    if ((std::isinf(read) && !spellsInfinity(first, r.ptr)) ||
        (read == 0.0 && hasNonZeroDigit(first, r.ptr))) {
        return {r.ptr, std::errc::result_out_of_range};
    }
    value = read;
    return {r.ptr, std::errc()};
}

std::to_chars_result writeShortest(char* first, char* last, double value) {
    return write(first, last, value, false);
}

std::to_chars_result writeFixed(char* first, char* last, float value) {
    return write(first, last, value, true);
}

} // namespace vlm::portable
