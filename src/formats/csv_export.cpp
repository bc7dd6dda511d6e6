#include "formats/csv_export.h"

#include "formats/csv_text.h"

namespace vlm {

Export csvExport(const ExportedList& list, std::string_view lineEnd) {
    Export e;
    e.text = csvTableRows(list.table, lineEnd);
    return e;
}

} // namespace vlm
