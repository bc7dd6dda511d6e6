#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vlm {

// The settings module: reads and writes entries of "VLM.ini" in the program's folder.
// Nothing is cached: every call finds the file anew, so the file on disk is the only state.
class VlmBas {
public:
    // Larger files are left alone: reads give their defaults, writes fail without
    // touching the file. Far above any real settings file, small enough to read at once.
    static constexpr std::size_t kFileLimit = std::size_t{16} << 20;

    // `programFolder` ends in the path separator.
    explicit VlmBas(std::string programFolder);

    // The stored integer, or `defaultValue` when the file, section or key is missing or
    // the value empty; a value that does not start with a number, or one outside the
    // 32-bit range, reads as 0.
    std::int32_t ReadSetting(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;

    // The stored text with its surrounding blanks removed, or nothing when the file,
    // section or key is missing.
    std::optional<std::string> ReadText(std::string_view section, std::string_view key) const;
    // Stores `value` for `key`, creating the file and section when missing and keeping
    // every other line. False when the file could not be written; the old file is then
    // left exactly as it was.
    bool WriteSetting(std::string_view section, std::string_view key, std::string_view value) const;

    std::string settingsPath() const;

private:
    std::string programFolder_;
};

// A single-precision number of twips as text: no leading blank, a minus sign when
// negative, and decimals only when the value has a fraction (9600 gives "9600", 1234.5
// gives "1234.5").
std::string formatGeneralNumber(double value);

} // namespace vlm
