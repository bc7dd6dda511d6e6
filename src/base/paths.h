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

} // namespace vlm
