#include "table/number_reading.h"

#include "base/float_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vlm {

namespace {

bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks a text, skipping blanks, tabs and line feeds wherever they stand.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) { skip(); }
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void advance() {
        ++pos_;
        skip();
    }

private:
    void skip() {
        while (pos_ < text_.size() && isSkipped(text_[pos_])) {
            ++pos_;
        }
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

int digitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9') {
        d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
    }
    return d < base ? d : -1;
}

NumberReading readBased(Cursor& in, int base) {
    NumberReading r;
    for (int d = digitValue(in.peek(), base); !in.atEnd() && d >= 0;
         d = digitValue(in.peek(), base)) {
        r.value = r.value * base + d;
        r.found = true;
        in.advance();
    }
    return r;
}

NumberReading readDecimal(Cursor& in) {
    // The digits are gathered without the skipped characters and handed to the standard
    // conversion, which rounds correctly whatever their number.
    std::string digits;
    std::size_t intDigits = 0; // digits before the period, leading zeros excluded
    std::size_t fracZeros = 0; // zeros right after the period, while no other digit came
    bool sawNonZero = false;
    bool period = false;
    while (!in.atEnd()) {
        const char c = in.peek();
        if (isDigit(c)) {
            if (c != '0') {
                sawNonZero = true;
            }
            if (!period && sawNonZero) {
                ++intDigits;
            } else if (period && !sawNonZero) {
                ++fracZeros;
            }
            digits.push_back(c);
        } else if (c == '.' && !period) {
            period = true;
            digits.push_back('.');
        } else {
            break;
        }
        in.advance();
    }
    NumberReading r;
    r.found = digits.size() > (period ? 1u : 0u);
    if (!r.found) {
        return r;
    }
    long exponent = 0;
    const char e = in.peek();
    if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
        in.advance();
        bool negative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            negative = in.peek() == '-';
            in.advance();
        }
        while (!in.atEnd() && isDigit(in.peek())) {
            // Far beyond any double's range already; more digits change nothing.
            if (exponent < 1'000'000) {
                exponent = exponent * 10 + (in.peek() - '0');
            }
            in.advance();
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    if (!sawNonZero) {
        return r; // zero whatever the exponent
    }
    if (digits.front() == '.') {
        digits.insert(digits.begin(), '0');
    }
    digits.push_back('e');
    digits.append(std::to_string(exponent));
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [ptr, ec] = readDouble(first, last, r.value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // The position of the leading digit tells overflow from underflow.
        const long magnitude =
            (intDigits > 0 ? static_cast<long>(intDigits) : -static_cast<long>(fracZeros)) +
            exponent;
        r.value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return r;
}

} // namespace

NumberReading readLeadingNumber(std::string_view text) {
    // Nearly every frequency is a few plain digits: read those at once.
    {
        std::size_t i = 0;
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        std::uint64_t v = 0;
        while (i < text.size() && i - start < 18 && isDigit(text[i])) {
            v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
            ++i;
        }
        if (i == text.size() && i > start) {
            return {static_cast<double>(v), true};
        }
    }

    Cursor in(text);
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.advance();
    }
    NumberReading r;
    if (in.peek() == '&') {
        in.advance();
        const char kind = in.peek();
        if (kind == 'h' || kind == 'H') {
            in.advance();
            r = readBased(in, 16);
        } else if (kind == 'o' || kind == 'O') {
            in.advance();
            r = readBased(in, 8);
        }
    } else {
        r = readDecimal(in);
    }
    if (negative) {
        r.value = -r.value;
    }
    return r;
}

double roundHalfEven(double value) {
    // Most frequencies are whole numbers already: no rounding to do.
    if (std::fabs(value) < 0x1p52 &&
        static_cast<double>(static_cast<std::int64_t>(value)) == value) {
        return value;
    }
    if (!std::isfinite(value)) {
        return value;
    }
    const double down = std::floor(value);
    const double rest = value - down; // exact: both lie within one unit of each other
    if (rest > 0.5) {
        return down + 1.0;
    }
    if (rest < 0.5) {
        return down;
    }
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

std::int32_t clampToInt32(double value) {
    constexpr double top = std::numeric_limits<std::int32_t>::max();
    constexpr double bottom = std::numeric_limits<std::int32_t>::min();
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= top) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= bottom) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace vlm
