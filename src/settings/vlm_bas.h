#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vlm {

// One entry to store: its section, its key and the value text (a single line).
struct Setting {
    std::string_view section;
    std::string_view key;
    std::string value;
};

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
    // Stores every entry at once: the file is read once, all the entries are set, and it
    // is replaced whole in one step. Two programs that save together leave the values
    // of the one or of the other, never some of each. False when the file could not be
    // written; it is then left exactly as it was.
    bool WriteSettings(std::span<const Setting> settings) const;

    std::string settingsPath() const;

private:
    std::string programFolder_;
};

// A single-precision number of twips as text: no leading blank, a minus sign when
// negative, and decimals only when the value has a fraction (9600 gives "9600", 1234.5
// gives "1234.5").
std::string formatGeneralNumber(double value);

} // namespace vlm
