#include "formats/markdown_export.h"

#include "table/drawn_weights.h"
#include "table/outer_blanks.h"

namespace vlm {

namespace {

void appendCell(std::string& out, std::string_view text) {
    out.append(" ");
    for (const char c : text) {
        if (c == '\\' || c == '|' || c == '*' || c == '_' || c == '`' || c == '<' || c == '[' ||
            c == ']') {
            out.push_back('\\');
        }
        out.push_back(c == '\t' ? ' ' : c);
    }
    out.append(" |");
}

} // namespace

Export markdownExport(const ExportedList& list, std::string_view lineEnd) {
    Export e;
    const UnitTable& table = list.table;
    const std::vector<std::int64_t> weights = drawnWeights(table);
    std::int64_t faces = 0;
    for (const std::int64_t w : weights) {
        faces += w;
    }
    if (faces == 0) {
        e.error = "nothing to export: the list has no item to draw";
        return e;
    }
    e.text.append("| d").append(std::to_string(faces)).append(" |");
    appendCell(e.text, list.name);
    e.text.append(lineEnd);
    e.text.append("| ---: | :--- |");
    e.text.append(lineEnd);
    std::int64_t low = 1;
    std::size_t blanks = 0;
    for (std::int32_t row = 1; row <= table.ItemCount(); ++row) {
        const std::int64_t w = weights[static_cast<std::size_t>(row - 1)];
        if (w == 0) {
            continue;
        }
        const std::int64_t high = low + w - 1;
        // Appended piece by piece: GCC 12 warns of an overlap (-Wrestrict) that cannot
        // happen in "-" + std::to_string(...).
        e.text.append("| ").append(std::to_string(low));
        if (high > low) {
            e.text.append("-").append(std::to_string(high));
        }
        e.text.append(" |");
        appendCell(e.text, table.ItemName(row));
        e.text.append(lineEnd);
        // Blanks at the ends of a cell are not part of its text in Markdown.
        const std::string_view text = table.ItemName(row);
        blanks += withoutOuterBlanks(text).size() != text.size() ? 1 : 0;
        low = high + 1;
    }
    if (const std::string note = neverDrawnNote(weights); !note.empty()) {
        e.notes.push_back(note);
    }
    if (blanks > 0) {
        e.notes.push_back(std::to_string(blanks) + (blanks == 1 ? " item" : " items") +
                          " lose the blanks at the ends of their texts, which Markdown drops");
    }
    return e;
}

} // namespace vlm
