#include "formats/table_export.h"

#include "formats/csv_export.h"
#include "formats/foundry_export.h"
#include "formats/markdown_export.h"

namespace vlm {

std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
    if (name == "foundry") {
        return ExportFormat::foundry;
    }
    if (name == "csv") {
        return ExportFormat::csv;
    }
    if (name == "markdown") {
        return ExportFormat::markdown;
    }
    return std::nullopt;
}

Export exportList(const ExportedList& list, ExportFormat format, std::string_view lineEnd) {
    switch (format) {
    case ExportFormat::foundry:
        return foundryExport(list, lineEnd);
    case ExportFormat::csv:
        return csvExport(list, lineEnd);
    case ExportFormat::markdown:
        break;
    }
    return markdownExport(list, lineEnd);
}

} // namespace vlm
