#include "table/nested_list.h"

#include "base/file_source.h"
#include "base/paths.h"
#include "table/item_line.h"

namespace vlm {

bool ListKindCounter::add(std::string_view itemText, std::size_t line) {
    const bool nested = endsWithTxtMark(itemText);
    ++items_;
    nested_ += nested ? 1 : 0;
    if (firstLine_ == 0) {
        firstLine_ = line;
        firstNested_ = nested;
    } else if (mixedLine_ == 0 && nested != firstNested_) {
        mixedLine_ = line;
    }
    return nested;
}

ListKind ListKindCounter::kind() const {
    if (nested_ == 0) {
        return ListKind::plain;
    }
    return nested_ == items_ ? ListKind::nested : ListKind::mixed;
}

SubFileRead readSubFile(const std::string& folder, std::string_view name, std::size_t limit,
                        const FileSource& files) {
    SubFileRead sub;
    sub.path = joinPath(folder, name);
    sub.file = files.read(sub.path, limit);
    return sub;
}

} // namespace vlm
