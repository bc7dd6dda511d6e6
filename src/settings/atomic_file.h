#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vlm {

// Replaces the file at `path` with `content` so that a reader sees either the old file or
// the whole new one, never a half-written file. The content goes to a new file in the
// same folder, is flushed to disk and then renamed over `path`; a replaced file keeps
// its permission bits. On failure the temporary file is removed, the old file is left as
// it was, and `error` (when given) gets a short reason such as "Permission denied".
bool writeFileAtomically(const std::string& path, std::string_view content,
                         std::string* error = nullptr);

// The whole content of a regular file, or nothing when `path` is missing, is not a
// regular file (a folder, a pipe or a device is never opened for reading, so nothing
// blocks), cannot be read, or holds more than `limit` bytes.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit);

// True when something (of any kind) exists at `path`; a dangling symbolic link counts.
bool pathExists(const std::string& path);

} // namespace vlm
