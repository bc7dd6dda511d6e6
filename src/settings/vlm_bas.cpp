#include "settings/vlm_bas.h"

#include "base/file_access.h"
#include "base/float_text.h"
#include "settings/ini_file.h"

#include <charconv>
#include <utility>

namespace vlm {

VlmBas::VlmBas(std::string programFolder) : programFolder_(std::move(programFolder)) {}

std::string VlmBas::settingsPath() const {
    return programFolder_ + "VLM.ini";
}

std::int32_t VlmBas::ReadSetting(std::string_view section, std::string_view key,
                                 std::int32_t defaultValue) const {
    const FileRead file = readFile(settingsPath(), kFileLimit);
    if (!file.ok()) {
        return defaultValue;
    }
    return iniReadInt(*file, section, key, defaultValue);
}

std::optional<std::string> VlmBas::ReadText(std::string_view section, std::string_view key) const {
    const FileRead file = readFile(settingsPath(), kFileLimit);
    if (!file.ok()) {
        return std::nullopt;
    }
    const std::optional<std::string_view> value = iniLookup(*file, section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

bool VlmBas::WriteSetting(std::string_view section, std::string_view key,
                          std::string_view value) const {
    const Setting setting{section, key, std::string(value)};
    return WriteSettings({&setting, 1});
}

bool VlmBas::WriteSettings(std::span<const Setting> settings) const {
    const std::string path = settingsPath();
    FileRead file = readFile(path, kFileLimit);
    // A file that is there but cannot be read (a folder, too large, no permission, a
    // dangling link) must not be replaced by one holding only these entries.
    const bool exists = !file.failedAs(FileError::missing) || pathExists(path);
    if (exists && !file.ok()) {
        return false;
    }
    const std::string current = file ? std::move(*file) : std::string();
    std::string updated = current;
    for (const Setting& setting : settings) {
        updated = iniWriteString(updated, setting.section, setting.key, setting.value);
    }
    if (exists && updated == current) {
        return true; // already stored: leave the file and its time stamp alone
    }
    return writeFileAtomically(path, updated).ok();
}

std::string formatGeneralNumber(double value) {
    const auto single = static_cast<float>(value);
    if (single == 0.0f) {
        return "0"; // also for -0, which is not negative
    }
    // The shortest text that reads back as the same float, never in exponent form:
    // integral values get no decimals, fractions exactly the digits they need.
    char buffer[64];
    const auto result = writeFixed(buffer, buffer + sizeof buffer, single);
    if (result.ec != std::errc()) {
        return "0";
    }
    return std::string(buffer, result.ptr);
}

} // namespace vlm
