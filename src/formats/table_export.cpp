#include "formats/table_export.h"

#include "formats/csv_export.h"
#include "formats/foundry_export.h"
#include "formats/markdown_export.h"

#include <algorithm>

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

std::string neverDrawnNote(const std::vector<std::int64_t>& weights) {
    const auto never = std::count(weights.begin(), weights.end(), 0);
    if (never == 0) {
        return {};
    }
    return "left out " + std::to_string(never) + (never == 1 ? " item" : " items") +
           " that the list never draws (a frequency of 0 or below, or behind a negative one)";
}

} // namespace vlm
