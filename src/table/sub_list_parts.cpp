#include "table/sub_list_parts.h"

#include "base/file_source.h"
#include "table/item_line.h"
#include "table/nested_list.h"
#include "table/number_reading.h"
#include "table/table_loader.h"
#include "table/text_encoding.h"
#include "table/text_lines.h"
#include "table/unit_table.h"

namespace vlm {

namespace {

std::int64_t itemLines(std::string_view bytes) {
    LineReader lines(bytes);
    std::string_view line;
    std::int64_t items = 0;
    while (lines.next(line)) {
        items += splitItemLine(line) ? 1 : 0;
    }
    return items;
}

} // namespace

std::vector<SubListPart> subListParts(const std::string& path, const std::string& folder,
                                      const FileSource& files) {
    FileRead file = files.read(path, maxListFileBytes);
    if (!file.ok()) {
        return {};
    }
    utf16ToUtf8(*file);
    // The names as the loader takes them: converted from Windows-1252 when the file is
    // not UTF-8, but looked for by their bytes as stored as well.
    const bool utf8 = isValidUtf8(*file);
    struct Named {
        SubListPart part;
        std::string stored;
    };
    std::vector<Named> named;
    ListKindCounter kind;
    LineReader lines(*file);
    std::string_view line;
    for (std::size_t number = 1; lines.next(line); ++number) {
        const auto item = splitItemLine(line);
        if (!item) {
            continue;
        }
        Named n;
        if (utf8) {
            n.part.name = std::string(item->text);
        } else {
            appendWindows1252AsUtf8(item->text, n.part.name);
            n.stored = std::string(item->text);
        }
        n.part.weight = frequencyFromNumber(readLeadingNumber(item->number).value);
        kind.add(n.part.name, number);
        named.push_back(std::move(n));
    }
    if (kind.kind() != ListKind::nested) {
        return {};
    }
    std::vector<SubListPart> parts;
    std::int64_t items = 0;
    for (Named& n : named) {
        if (items >= UnitTable::maxRows) {
            break; // the table is full: the load reads no further list
        }
        const SubFileRead found =
            readSubFile(folder, n.part.name, maxListFileBytes, files, n.stored);
        if (!found.file.ok()) {
            break;
        }
        n.part.items = itemLines(*found.file);
        items += n.part.items;
        parts.push_back(std::move(n.part));
    }
    return parts;
}

} // namespace vlm
