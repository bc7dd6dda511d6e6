#include "platform/console_output.h"

#include "platform/wide_text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace vlm {

namespace {

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The standard handle, or the console of the process that started this one: a program
// with a window is given no console of its own, but a redirection still gives it handles.
HANDLE consoleHandle(ConsoleStream stream) {
    HANDLE handle =
        ::GetStdHandle(stream == ConsoleStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (usable(handle) || !::AttachConsole(ATTACH_PARENT_PROCESS)) {
        return handle;
    }
    return ::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
}

} // namespace

void writeToConsole(ConsoleStream stream, std::string_view text) {
    const HANDLE handle = consoleHandle(stream);
    DWORD written = 0;
    DWORD mode = 0;
    if (usable(handle) && ::GetConsoleMode(handle, &mode)) {
        // A console shows UTF-16 whatever its code page.
        const std::wstring shown = wideText(text);
        ::WriteConsoleW(handle, shown.data(), static_cast<DWORD>(shown.size()), &written, nullptr);
    } else if (usable(handle)) {
        // A file or a pipe gets the bytes, as on every other system.
        ::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        ::MessageBoxW(nullptr, wideText(text).c_str(), L"Vellamund",
                      MB_OK |
                          (stream == ConsoleStream::error ? MB_ICONWARNING : MB_ICONINFORMATION));
    }
}

} // namespace vlm
