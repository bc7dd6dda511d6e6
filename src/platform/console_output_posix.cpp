#include "platform/console_output.h"

#include <cstdio>

namespace vlm {

void writeToConsole(ConsoleStream stream, std::string_view text) {
    std::FILE* file = stream == ConsoleStream::output ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

} // namespace vlm
