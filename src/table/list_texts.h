#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The fixed texts with which a load is shown: the lines of the available-items list and
// the titles and texts of the messages. The loader tells what it found; the window and
// the command line build their lines and messages from these, so both say the same.
namespace vlm::list_text {

// Lines of the list. An entry's line is its text, a tab and its frequency in decimal.
inline constexpr std::string_view nestedHeader = " == Nested file consiting of: ===============";
inline constexpr std::string_view resultsHeader = " == Results of nested file: =================";
inline constexpr char totalsRuleChar = '=';
inline constexpr std::size_t totalsRuleLength = 90;
// Followed by a tab and the total.
inline constexpr std::string_view totalLabel = "Total";

// Where a problem shows: the file's name, ", line " and the line's number.
inline std::string placeOf(std::string_view file, std::size_t line) {
    return std::string(file) + ", line " + std::to_string(line);
}

// Appends the line of an entry or of the total, "text<TAB>number", without a line end.
inline void appendNumberedLine(std::string& out, std::string_view text, std::int64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(text);
    out.push_back('\t');
    out.append(digits, end);
}

// Messages; line breaks are CR LF.
inline constexpr std::string_view mixedTitle = "File Error";
inline constexpr std::string_view mixedText =
    "This file appears to have both Nested and un-nested references.\r\n\r\n"
    "Please correct the problem before using.";
inline constexpr std::string_view missingTitle = "File Not Found";
// Follows the sub-file's name.
inline constexpr std::string_view missingText =
    " does not exist, so is being ignored. Correct file to use.";
// For a sub-file written as an absolute path: the name, this, the path looked for, and
// the second text.
inline constexpr std::string_view absoluteLookedFor = " is looked for in the list's folder, as ";
inline constexpr std::string_view absoluteMissingText =
    ", which does not exist, so is being ignored. Correct file to use.";
inline constexpr std::string_view tooLargeTitle = "File Too Large";
// Follows the file's name.
inline constexpr std::string_view tooLargeText = " is larger than 256 MB, so is being ignored.";
inline constexpr std::string_view tooManyTitle = "Too Many Items";
inline constexpr std::string_view tooManyText =
    "This list has more than 1,000,000 items.\r\n\r\n"
    "The first 1,000,000 have been loaded; the rest were left out.";

inline constexpr std::string_view clampedTitle = "Frequency Clamped";
// Follows the file's name, ", line " and the line's number.
inline constexpr std::string_view clampedText =
    ": a frequency beyond 32 bits counts as 2147483647 (-2147483648 below zero), and so "
    "does any other.";

inline constexpr std::string_view outOfMemoryTitle = "Not Enough Memory";
// Follows the file's name.
inline constexpr std::string_view outOfMemoryText =
    " needs more memory than is free, so it was not loaded.";

// The caption's progress: "<title> - <file> (" then the percentage and one of these.
inline constexpr std::string_view linesProgress = "% loaded)";
inline constexpr std::string_view subFilesProgress = "% done)";

} // namespace vlm::list_text
