#pragma once

#include "table/imported_list.h"

#include <optional>
#include <string_view>

namespace vlm {

// The tables of other tools that can be made unit lists.
enum class ImportFormat {
    foundry, // a Foundry VTT RollTable document (JSON)
    csv,     // comma-separated values with an item,frequency header
    dtable,  // a "d8" table as printed in books
};

// The format of a name as the command line writes it: "foundry", "csv", "dtable".
std::optional<ImportFormat> importFormatNamed(std::string_view name);
inline constexpr std::string_view importFormatNames = "foundry, csv or dtable";

// Reads a file of the format as a table. Bytes that are valid UTF-8 are UTF-8 (a
// byte-order mark at the start is passed over); any others are Windows-1252, as for a
// unit list, which the notes then say.
ImportResult importTable(std::string_view bytes, ImportFormat format);

} // namespace vlm
