// The settings file's INI layer: read, write a key, read again. The input's first three
// lines are the section, the key and the value; the rest is the file. Names keep only
// the characters a name can hold (no brackets, '=', ';', line ends), the value no line
// end, since a writer is never given other ones.
#include "fuzz_check.h"
#include "settings/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view nextLine(std::string_view& input) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string nameFrom(std::string_view raw) {
    std::string name;
    for (const char c : raw.substr(0, 40)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == ' ' || c == '\t' || c == '_' || c == '.' || c == '-') {
            name.push_back(c);
        }
    }
    return trimmed(name).empty() ? std::string("Position") : name;
}

// A file's lines with their line ends (CR LF, lone CR, lone LF, or none at the end).
struct Line {
    std::string_view text;
    std::string_view end;
    bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(std::string_view file) {
    std::vector<Line> lines;
    while (!file.empty()) {
        std::size_t i = file.find_first_of("\r\n");
        if (i == std::string_view::npos) {
            lines.push_back({file, {}});
            break;
        }
        const std::size_t endSize =
            file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n' ? 2 : 1;
        lines.push_back({file.substr(0, i), file.substr(i, endSize)});
        file.remove_prefix(i + endSize);
    }
    return lines;
}

void checkWrite(std::string_view before, std::string_view section, std::string_view key,
                std::string_view value) {
    const std::string after = vlm::iniWriteString(before, section, key, value);

    // The key reads back.
    const std::optional<std::string_view> read = vlm::iniLookup(after, section, key);
    FUZZ_CHECK(read.has_value());
    FUZZ_CHECK(*read == trimmed(value));
    const std::int32_t number = vlm::iniReadInt(after, section, key, -7);
    FUZZ_CHECK(number == (trimmed(value).empty() ? -7 : vlm::iniLeadingInteger(value)));
    // Writing the same again changes nothing.
    FUZZ_CHECK(vlm::iniWriteString(after, section, key, value) == after);

    // Every other line is byte for byte the same: past the lines both files share at the
    // start and at the end, the old file has at most one line (the key's old line, or an
    // unended last line that gains its line end) and the new one a few.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    std::string_view oldFile = before;
    std::string_view newFile = after;
    if (oldFile.starts_with(bom)) {
        FUZZ_CHECK(newFile.starts_with(bom));
        oldFile.remove_prefix(bom.size());
        newFile.remove_prefix(bom.size());
    }
    const std::vector<Line> old = linesOf(oldFile);
    const std::vector<Line> now = linesOf(newFile);
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && old[head] == now[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           old[old.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        ++tail;
    }
    const std::size_t oldMiddle = old.size() - head - tail;
    const std::size_t newMiddle = now.size() - head - tail;
    if (oldMiddle == 0 && newMiddle == 0) {
        FUZZ_CHECK(before == after);
        return;
    }
    FUZZ_CHECK(oldMiddle <= 1 && newMiddle >= 1 && newMiddle <= 3);
    const std::string keyLine = std::string(trimmed(key)) + "=" + std::string(value);
    if (oldMiddle == 1 && newMiddle == 1) {
        // The key's own line: the same up to its value, the same line end.
        const Line& was = old[head];
        const Line& fresh = now[head];
        const std::size_t equals = was.text.find('=');
        FUZZ_CHECK(equals != std::string_view::npos);
        FUZZ_CHECK(fresh.end == was.end);
        FUZZ_CHECK(fresh.text.starts_with(was.text.substr(0, equals + 1)));
        FUZZ_CHECK(fresh.text.ends_with(value));
        return;
    }
    std::size_t first = head;
    const std::size_t end = head + newMiddle;
    if (oldMiddle == 1) {
        // An unended last line that gained its line end.
        FUZZ_CHECK(old[head].end.empty() && now[first].text == old[head].text &&
                   now[first].end == "\r\n");
        ++first;
    }
    FUZZ_CHECK(end > first && now[end - 1].text == keyLine && now[end - 1].end == "\r\n");
    if (end - first == 2) {
        // A new section.
        FUZZ_CHECK(now[first].text == "[" + std::string(trimmed(section)) + "]" &&
                   now[first].end == "\r\n");
    } else {
        FUZZ_CHECK(end - first == 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string section = nameFrom(nextLine(input));
    const std::string key = nameFrom(nextLine(input));
    std::string value(nextLine(input).substr(0, 40));
    std::erase(value, '\r');
    const std::string_view file = input;

    // Reading never fails on any bytes.
    (void)vlm::iniReadInt(file, section, key, 0);
    (void)vlm::iniLookup(file, "Position", "Width");

    checkWrite(file, section, key, value);
    checkWrite(file, section, key, "");
    return 0;
}
