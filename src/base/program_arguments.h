#pragma once

#include <string>
#include <vector>

namespace vlm {

// The program's command-line arguments after its own name, as paths and texts the rest of
// the program takes them. On Windows `argv` is in the ANSI code page, which loses every
// character outside it (a list named "Танк.txt" could not be named), so the arguments
// are read from the wide command line and given as UTF-8; elsewhere they are `argv`.
std::vector<std::string> programArguments(int argc, char** argv);

} // namespace vlm
