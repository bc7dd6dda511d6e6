#include "table/table_import.h"

#include "table/csv_reader.h"
#include "table/die_table_reader.h"
#include "table/foundry_reader.h"
#include "table/text_encoding.h"

#include <string>

namespace vlm {

std::optional<ImportFormat> importFormatNamed(std::string_view name) {
    if (name == "foundry") {
        return ImportFormat::foundry;
    }
    if (name == "csv") {
        return ImportFormat::csv;
    }
    if (name == "dtable") {
        return ImportFormat::dtable;
    }
    return std::nullopt;
}

ImportResult importTable(std::string_view bytes, ImportFormat format) {
    std::string converted;
    std::string_view text = bytes.substr(utf8BomLength(bytes));
    bool windows1252 = false;
    if (hasUtf16Mark(bytes)) {
        // Spreadsheets save their "Unicode text" in UTF-16.
        converted = bytes;
        utf16ToUtf8(converted);
        text = converted;
    } else if (!isValidUtf8(text)) {
        windows1252 = true;
        appendWindows1252AsUtf8(text, converted);
        text = converted;
    }
    ImportResult result;
    switch (format) {
    case ImportFormat::foundry:
        result = readFoundryTable(text);
        break;
    case ImportFormat::csv:
        result = readCsvTable(text);
        break;
    case ImportFormat::dtable:
        result = readDieTable(text);
        break;
    }
    if (result.ok() && windows1252) {
        result.list.notes.insert(result.list.notes.begin(),
                                 "not valid UTF-8: the file was read as Windows-1252");
    }
    return result;
}

} // namespace vlm
