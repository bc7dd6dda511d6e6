#pragma once

#include <string_view>

namespace vlm {

// Where a person who started the program from a command line reads what it prints
// (--help, --version, a usage error): standard output or standard error. A Windows
// program with a window gets neither from a console, so there the text goes to the
// console it was started from or, when there is none, into a message box. UTF-8 text.
enum class ConsoleStream { output, error };
void writeToConsole(ConsoleStream stream, std::string_view text);

} // namespace vlm
