#include "cli/csv_export.h"

#include "table/outer_blanks.h"

namespace vlm::cli {

namespace {

void appendField(std::string& out, std::string_view text) {
    // A reader takes the blanks off the ends of a field that is not quoted.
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

} // namespace

Export csvExport(const ExportedList& list, std::string_view lineEnd) {
    Export e;
    const UnitTable& table = list.table;
    e.text.reserve(table.textBytes() + static_cast<std::size_t>(table.ItemCount()) * 16 + 32);
    e.text.append("item,frequency");
    e.text.append(lineEnd);
    for (std::int32_t row = 1; row <= table.ItemCount(); ++row) {
        appendField(e.text, table.ItemName(row));
        e.text.push_back(',');
        e.text.append(std::to_string(table.ItemFreq(row)));
        e.text.append(lineEnd);
    }
    return e;
}

} // namespace vlm::cli
