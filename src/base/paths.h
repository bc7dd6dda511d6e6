#pragma once

#include <string>
#include <string_view>

namespace vlm {

// Paths as byte strings in the system's own form. On Windows both '\' and '/' separate
// folders (and "C:" ends a drive's part); elsewhere only '/' does.

// True for a character that separates folders in a path.
bool isPathSeparator(char c);

// The folder part of `path` up to and including its last separator; empty when the
// path has none ("List.txt" is in the current folder).
std::string_view folderOfPath(std::string_view path);

// What follows the last separator: the name of the file or folder itself.
std::string_view nameOfPath(std::string_view path);

// `name` inside `folder`: a separator is put between them unless `folder` is empty or
// already ends in one.
std::string joinPath(std::string_view folder, std::string_view name);

// Windows' extended-length form of an absolute path in its normal form (backslashes, no
// "." or ".." left): "\\?\C:\a" for "C:\a", "\\?\UNC\server\share" for
// "\\server\share". The system then takes the path at any length, whatever its
// long-path setting. A path already in that form, a device path and anything that is not
// absolute come back as they are.
std::string extendedLengthPath(std::string_view fullPath);

} // namespace vlm
