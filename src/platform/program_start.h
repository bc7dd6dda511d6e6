#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Starting another program, as each system does it.

// Starts the program `arguments[0]` (a full path) with the rest as its arguments, without
// a shell and without waiting for it; the program is nobody's child to wait for, and it
// outlives this one. The arguments are handed over as they are: bytes that need not be
// UTF-8 on a POSIX system, UTF-8 on Windows. True when the program was started.
bool startProgram(const std::vector<std::string>& arguments);

// The full path of the program `name` as the system finds it to start it (through $PATH,
// or Windows' own search); a name with a folder in it is taken as it is. Links are
// followed, so that two names of one program compare equal. Empty when there is none.
std::string findProgram(std::string_view name);

// The full path of this program, links followed.
std::string ownProgram();

// Windows: the program registered to open files of the type of `path` (by its
// extension), as a full path; empty when there is none, and on every other system.
std::string fileTypeHandler(const std::string& path);

// Windows: opens `path` with that program, as Explorer would. False when nothing was
// started, and on every other system.
bool openWithFileTypeHandler(const std::string& path);

} // namespace vlm
