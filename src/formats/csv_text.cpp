#include "formats/csv_text.h"

#include "table/outer_blanks.h"

namespace vlm {

void appendCsvField(std::string& out, std::string_view text) {
    const bool blankAtEnd = withoutOuterBlanks(text).size() != text.size();
    if (!blankAtEnd && text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        out.append(c == '"' ? "\"\"" : std::string_view(&c, 1));
    }
    out.push_back('"');
}

std::string csvTableRows(const UnitTable& table, std::string_view lineEnd) {
    std::string out;
    out.reserve(table.textBytes() + static_cast<std::size_t>(table.ItemCount()) * 16 + 32);
    out.append("item,frequency");
    out.append(lineEnd);
    for (std::int32_t row = 1; row <= table.ItemCount(); ++row) {
        appendCsvField(out, table.ItemName(row));
        out.push_back(',');
        out.append(std::to_string(table.ItemFreq(row)));
        out.append(lineEnd);
    }
    return out;
}

} // namespace vlm
