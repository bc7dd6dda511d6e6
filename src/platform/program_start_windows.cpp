#include "platform/program_start.h"

#include "platform/wide_text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlwapi.h>

namespace vlm {

namespace {

// One argument as the C run time reads it back: as it is, or in double quotes when it
// holds a blank or a quote (as Notepad takes a path: `notepad.exe "C:\Lists\My Armor.txt"`).
void appendArgument(std::wstring& line, const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line.push_back(L'"');
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are doubled only before a quote, which is escaped itself.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line.push_back(c);
    }
    line.append(backslashes * 2, L'\\');
    line.push_back(L'"');
}

// Room for the longest path Windows knows, on the heap.
constexpr DWORD longestPath = 32768;

// What a call that fills a buffer of `longestPath` characters and returns the length gave.
template <typename Fill> std::string filled(Fill fill) {
    std::wstring buffer(longestPath, L'\0');
    const DWORD length = fill(buffer.data());
    return length > 0 && length < longestPath ? utf8Text(std::wstring_view(buffer.data(), length))
                                              : std::string();
}

std::string fullPath(const std::wstring& path) {
    return filled([&path](wchar_t* buffer) {
        return ::GetFullPathNameW(path.c_str(), longestPath, buffer, nullptr);
    });
}

} // namespace

bool startProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return false;
    }
    std::wstring line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) {
            line.push_back(L' ');
        }
        appendArgument(line, wideText(argument));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

std::string findProgram(std::string_view name) {
    const std::wstring wanted = wideText(name);
    if (wanted.empty()) {
        return {};
    }
    if (wanted.find_first_of(L"\\/:") != std::wstring::npos) {
        const DWORD attributes = ::GetFileAttributesW(wanted.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)
                   ? fullPath(wanted)
                   : std::string();
    }
    return filled([&wanted](wchar_t* buffer) {
        return ::SearchPathW(nullptr, wanted.c_str(), L".exe", longestPath, buffer, nullptr);
    });
}

std::string ownProgram() {
    return filled(
        [](wchar_t* buffer) { return ::GetModuleFileNameW(nullptr, buffer, longestPath); });
}

std::string fileTypeHandler(const std::string& path) {
    const std::size_t dot = path.find_last_of(".\\/");
    if (dot == std::string::npos || path[dot] != '.') {
        return {};
    }
    const std::wstring extension = wideText(path.substr(dot));
    return filled([&extension](wchar_t* buffer) -> DWORD {
        DWORD size = longestPath;
        // Unknown types give nothing, rather than the "Open with" chooser.
        const HRESULT found =
            ::AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN | ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE,
                                extension.c_str(), L"open", buffer, &size);
        // The size counts the closing zero.
        return found == S_OK && size > 0 ? size - 1 : 0;
    });
}

bool openWithFileTypeHandler(const std::string& path) {
    const std::wstring file = wideText(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // No error box of Windows' own: the program says what happened.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}

} // namespace vlm
