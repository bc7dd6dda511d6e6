#pragma once

#include "formats/exported_list.h"

#include <optional>
#include <string_view>

namespace vlm {

// The formats a loaded list can be printed in for other tools.
enum class ExportFormat {
    foundry,  // a Foundry VTT RollTable document (JSON)
    csv,      // item,frequency
    markdown, // a "d12" table as a person pastes it into notes
};

// The format of a name as the command line writes it: "foundry", "csv", "markdown".
std::optional<ExportFormat> exportFormatNamed(std::string_view name);
inline constexpr std::string_view exportFormatNames = "foundry, csv or markdown";

// The list in the format, every line ended by `lineEnd`.
Export exportList(const ExportedList& list, ExportFormat format, std::string_view lineEnd);

} // namespace vlm
