// The number reading, the splitting of item lines, the line reader and the text encoding,
// fed any bytes.
#include "fuzz_check.h"
#include "table/item_line.h"
#include "table/number_reading.h"
#include "table/text_encoding.h"
#include "table/text_lines.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

void checkNumber(std::string_view text) {
    const vlm::NumberReading reading = vlm::readLeadingNumber(text);
    FUZZ_CHECK(!std::isnan(reading.value));
    FUZZ_CHECK(reading.found || reading.value == 0.0);
    const double rounded = vlm::roundHalfEven(reading.value);
    FUZZ_CHECK(!std::isnan(rounded));
    FUZZ_CHECK(std::isinf(rounded) || rounded == std::nearbyint(rounded));
    FUZZ_CHECK(std::isinf(rounded) || std::fabs(rounded - reading.value) <= 0.5);
    const std::int32_t frequency = vlm::frequencyFromNumber(reading.value);
    FUZZ_CHECK(frequency == vlm::clampToInt32(rounded));
    if (rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max()) {
        FUZZ_CHECK(static_cast<double>(frequency) == rounded);
    }
}

void checkItemLine(std::string_view line) {
    const auto item = vlm::splitItemLine(line);
    const std::size_t comma = line.rfind(',');
    FUZZ_CHECK(item.has_value() == (comma != std::string_view::npos));
    if (!item) {
        return;
    }
    // Both fields are views into the line: the text its start, the number its end.
    FUZZ_CHECK(item->text.data() == line.data());
    FUZZ_CHECK(item->text.size() <= comma);
    FUZZ_CHECK(line.substr(item->text.size(), comma - item->text.size()).find_first_not_of(' ') ==
               std::string_view::npos);
    FUZZ_CHECK(item->text.empty() || item->text.back() != ' ');
    FUZZ_CHECK(item->number == line.substr(comma + 1));
    checkNumber(item->number);
    (void)vlm::endsWithTxtMark(item->text);
    (void)vlm::endsWithCritMark(item->text);
}

void checkLines(std::string_view bytes) {
    vlm::LineReader reader(bytes);
    std::string_view line;
    std::size_t consumed = reader.consumed();
    FUZZ_CHECK(consumed == vlm::utf8BomLength(bytes));
    std::size_t count = 0;
    while (reader.next(line)) {
        ++count;
        // A line is the bytes where the reader stood, up to a line end it never includes.
        FUZZ_CHECK(line.data() == bytes.data() + consumed);
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);
        const std::size_t now = reader.consumed();
        FUZZ_CHECK(now > consumed && now <= bytes.size());
        const std::string_view end =
            bytes.substr(consumed + line.size(), now - consumed - line.size());
        FUZZ_CHECK(end.empty() ? now == bytes.size()
                               : (end == "\r\n" || end == "\r" || end == "\n"));
        consumed = now;
        checkItemLine(line);
        FUZZ_CHECK(count <= bytes.size());
    }
    FUZZ_CHECK(consumed == bytes.size());
    FUZZ_CHECK(!reader.next(line));
}

void checkEncoding(std::string_view bytes) {
    const bool utf8 = vlm::isValidUtf8(bytes);
    std::string converted;
    vlm::appendWindows1252AsUtf8(bytes, converted);
    FUZZ_CHECK(vlm::isValidUtf8(converted));
    FUZZ_CHECK(converted.size() >= bytes.size() && converted.size() <= bytes.size() * 3);
    bool ascii = true;
    for (const char c : bytes) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    FUZZ_CHECK(!ascii || (utf8 && converted == bytes));
    const std::size_t bom = vlm::utf8BomLength(bytes);
    FUZZ_CHECK(bom == 0 || (bom == 3 && bytes.starts_with("\xEF\xBB\xBF")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkNumber(bytes);
    checkLines(bytes);
    checkEncoding(bytes);
    return 0;
}
