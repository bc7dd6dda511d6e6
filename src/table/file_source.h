#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vlm {

// The file system as the loader sees it, so that tests and fuzzers can give it a folder
// held in memory.
class FileSource {
public:
    enum class Kind { missing, regular, other };

    virtual ~FileSource() = default;
    // What the path names; a folder, pipe or device is `other`.
    virtual Kind kind(const std::string& path) const = 0;
    // The length in bytes of a regular file, or -1.
    virtual std::int64_t size(const std::string& path) const = 0;
    // The whole content of a regular file as stored, or nothing when it cannot be read
    // (it vanished, became something else, or refused to be read).
    virtual std::optional<std::string> read(const std::string& path) const = 0;
};

// The real file system. Only regular files are opened, so a pipe or device never hangs a
// load.
class DiskFileSource final : public FileSource {
public:
    Kind kind(const std::string& path) const override;
    std::int64_t size(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;
};

} // namespace vlm
