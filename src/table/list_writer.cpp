#include "table/list_writer.h"

#include "table/item_line.h"

#include <algorithm>

namespace vlm {

namespace {

std::string plural(std::size_t n, std::string_view one, std::string_view more) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : more);
}

// Each line break (CR LF, CR or LF) a blank: a unit list's line holds one item.
bool joinLines(std::string& text) {
    if (text.find_first_of("\r\n") == std::string::npos) {
        return false;
    }
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        joined.push_back(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
        i += crlf ? 1 : 0;
    }
    text = std::move(joined);
    return true;
}

} // namespace

std::string unitListText(ImportedList& list, std::string_view lineEnd) {
    std::string out;
    std::string name = list.name;
    joinLines(name);
    if (!name.empty() && name.find(',') == std::string::npos) {
        out += name;
        out += lineEnd;
    }
    std::size_t joined = 0;
    std::size_t subListNames = 0;
    for (ImportedEntry& entry : list.entries) {
        std::string& text = entry.text;
        joined += joinLines(text) ? 1 : 0;
        // Trailing blanks go as the loader would take them off; ".txt" shows only then.
        std::string_view kept = text;
        while (!kept.empty() && kept.back() == ' ') {
            kept.remove_suffix(1);
        }
        if (endsWithTxtMark(kept)) {
            ++subListNames;
            continue;
        }
        if (out.empty() && text.starts_with("\xEF\xBB\xBF")) {
            out += lineEnd; // a first line's U+FEFF would be taken for a byte-order mark
        }
        out += text;
        out += ',';
        out += std::to_string(entry.weight);
        out += lineEnd;
    }
    if (joined > 0) {
        list.notes.push_back("the line breaks inside " + plural(joined, "text", "texts") +
                             " became blanks");
    }
    if (subListNames > 0) {
        list.notes.push_back("left out " + plural(subListNames, "item", "items") +
                             " whose text ends in .txt, which a unit list takes for a sub-list");
    }
    return out;
}

} // namespace vlm
