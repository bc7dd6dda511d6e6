#include "base/file_access.h"

#include "base/paths.h"
#include "base/read_rest.h"
#include "base/temporary_files.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Windows' side of the file layer. Paths are UTF-8 (names outside the ANSI code page, such
// as Cyrillic ones, must work) and go to the wide-character calls as UTF-16; a path whose
// bytes are not valid UTF-8 is taken in the ANSI code page, as a narrow call would. Files
// are read and written as raw bytes: no text mode, so no Ctrl-Z end and no CR LF.

namespace vlm {

namespace {

// The longest name of one file or folder, in UTF-16 units, on the usual file systems.
constexpr std::size_t maxNameLength = 255;

std::wstring widen(std::string_view path) {
    if (path.empty()) {
        return {};
    }
    const int size = static_cast<int>(path.size());
    UINT codePage = CP_UTF8;
    int length =
        ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (length == 0) {
        codePage = CP_ACP;
        length = ::MultiByteToWideChar(codePage, 0, path.data(), size, nullptr, 0);
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, path.data(),
                          size, wide.data(), length);
    return wide;
}

std::string narrow(std::wstring_view name) {
    if (name.empty()) {
        return {};
    }
    const int size = static_cast<int>(name.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, name.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, name.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

// The wide form of `path` for the file calls, at any length. A path shorter than the old
// limit of 260 characters (less the 12 that a folder's own names may need) goes as it is,
// so short ones, relative ones included, behave exactly as they always have; a longer one
// is made absolute and normal by the system ('/' to '\', "." and ".." resolved, which the
// extended form no longer does) and given that form, so a list deep in a folder tree loads
// even where the machine's long-path setting is off.
std::wstring systemPath(std::string_view path) {
    std::wstring wide = widen(path);
    constexpr std::size_t shortEnough = MAX_PATH - 12;
    if (wide.size() < shortEnough) {
        return wide;
    }
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return wide;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return wide;
    }
    full.resize(length);
    return widen(extendedLengthPath(narrow(full)));
}

// The reasons in the words the program uses on Linux, so that messages read alike
// everywhere (the C library here words some differently); errors without a counterpart
// get the system's own English text.
std::string reasonOf(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return "Permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "Device or resource busy";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "No space left on device";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return "File exists";
    case ERROR_FILENAME_EXCED_RANGE:
        return "File name too long";
    case ERROR_DIRECTORY:
        return "Not a directory";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return "Invalid argument";
    default:
        break;
    }
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<char*>(&text),
        0, nullptr);
    std::string reason = length > 0 && text != nullptr ? std::string(text, length) : std::string();
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == '.' || reason.back() == ' ')) {
        reason.pop_back();
    }
    return reason.empty() ? "Windows error " + std::to_string(code) : reason;
}

bool isMissing(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
           code == ERROR_INVALID_DRIVE || code == ERROR_BAD_NETPATH || code == ERROR_BAD_NET_NAME ||
           code == ERROR_INVALID_NAME || code == ERROR_DIRECTORY;
}

// The error of the system's `code`, in the words used on Linux.
FileError failure(DWORD code) {
    return {FileError::unreadable, reasonOf(code)};
}

// An error the system does not word as Linux does, in Linux's words.
FileError failure(const char* reason) {
    return {FileError::unreadable, reason};
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names that Windows takes as devices in any folder and with any extension ("con.txt",
// "COM1.list"), and paths in the device namespace ("\\.\pipe\x"). Such a thing is never
// opened: opening a serial port or a pipe has effects of its own, and reading the console
// waits for a person.
bool namesDevice(std::string_view path) {
    if (path.size() >= 4 && isPathSeparator(path[0]) && isPathSeparator(path[1]) &&
        (path[2] == '.' || path[2] == '?') && isPathSeparator(path[3])) {
        // "\\?\C:\..." is an ordinary long path; "\\?\" followed by anything else is not.
        const bool drivePath = path[2] == '?' && path.size() >= 6 && path[5] == ':';
        if (!drivePath) {
            return true;
        }
    }
    std::string stem(nameOfPath(path));
    stem = stem.substr(0, stem.find('.'));
    while (!stem.empty() && (stem.back() == ' ')) {
        stem.pop_back();
    }
    std::transform(stem.begin(), stem.end(), stem.begin(), lower);
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul" || stem == "conin$" ||
        stem == "conout$") {
        return true;
    }
    return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) &&
           stem[3] >= '0' && stem[3] <= '9';
}

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    bool close() {
        const bool ok = !valid() || ::CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

// Opens what `path` names (following links) without reading or writing it, to look at it.
Handle openToLookAt(const std::wstring& path) {
    return Handle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

enum class Kind { missing, regular, folder, other };

// What `path` names, following links: an ordinary file on a disk is `regular`.
Kind kindOf(const std::string& path, DWORD* code = nullptr, std::uint64_t* length = nullptr) {
    if (namesDevice(path)) {
        return Kind::other;
    }
    const std::wstring wide = systemPath(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = ::GetLastError();
        if (code != nullptr) {
            *code = error;
        }
        return isMissing(error) ? Kind::missing : Kind::other;
    }
    DWORD attributes = data.dwFileAttributes;
    std::uint64_t size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        // A link: what it leads to counts, and a dangling one leads nowhere.
        const Handle target = openToLookAt(wide);
        BY_HANDLE_FILE_INFORMATION info{};
        if (!target.valid() || !::GetFileInformationByHandle(target.get(), &info)) {
            return Kind::other;
        }
        attributes = info.dwFileAttributes;
        size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    }
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        return Kind::other;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Kind::folder;
    }
    if (length != nullptr) {
        *length = size;
    }
    return Kind::regular;
}

FileRead readToEnd(HANDLE file, std::size_t expected, std::size_t limit, ReadSteps* steps) {
    return readRest(
        expected, limit,
        [file](char* buffer, std::size_t size) -> FileResult<std::size_t> {
            const auto ask = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
            DWORD got = 0;
            if (!::ReadFile(file, buffer, ask, &got, nullptr)) {
                return failure(::GetLastError());
            }
            return static_cast<std::size_t>(got);
        },
        steps);
}

// True while the process `pid` runs (or cannot be looked at: then it is left alone).
bool processRuns(std::uint64_t pid) {
    if (pid > std::numeric_limits<DWORD>::max()) {
        return true; // no process of this system: not a temporary of ours
    }
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return ::GetLastError() != ERROR_INVALID_PARAMETER; // no such process
    }
    DWORD exitCode = 0;
    const bool runs = !::GetExitCodeProcess(process, &exitCode) || exitCode == STILL_ACTIVE;
    ::CloseHandle(process);
    return runs;
}

void removeFile(const std::string& path) {
    ::DeleteFileW(systemPath(path).c_str());
}

bool writeAll(HANDLE file, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, ask, &written, nullptr)) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Puts `temporary` in the place of `path` in one step. ReplaceFileW keeps what belongs to
// the old file (its attributes and access rights, as a replaced file keeps its permission
// bits elsewhere); when there is no old file, or a file system cannot replace that way,
// MoveFileExW renames over it, written through to the disk before it returns.
bool moveIntoPlace(const std::wstring& temporary, const std::wstring& path, bool replacing,
                   DWORD* code) {
    if (replacing && ::ReplaceFileW(path.c_str(), temporary.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return true;
    }
    if (::MoveFileExW(temporary.c_str(), path.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    *code = ::GetLastError();
    return false;
}

} // namespace

FileResult<void> writeFileAtomically(const std::string& path, std::string_view content) {
    if (path.empty()) {
        return failure("No such file or directory");
    }
    DWORD lookCode = 0;
    switch (kindOf(path, &lookCode)) {
    case Kind::folder:
        return failure("Is a directory");
    case Kind::other:
        return lookCode != 0 ? failure(lookCode) : failure("Invalid argument");
    case Kind::missing:
    case Kind::regular:
        break;
    }
    // Said as on Linux, since Windows and Wine word it differently (or call it missing).
    if (widen(nameOfPath(path)).size() > maxNameLength) {
        return failure("File name too long");
    }
    removeStaleTemporaries(path, processRuns, removeFile);
    const bool replacing = pathExists(path);
    const std::wstring target = systemPath(path);

    std::wstring temporary;
    HANDLE opened = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && opened == INVALID_HANDLE_VALUE; ++attempt) {
        // CREATE_NEW makes a clash fail rather than write into someone else's file.
        temporary = systemPath(temporaryPathFor(path, ::GetCurrentProcessId(), attempt));
        opened = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (opened == INVALID_HANDLE_VALUE) {
            const DWORD code = ::GetLastError();
            if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
                return failure(code);
            }
        }
    }
    if (opened == INVALID_HANDLE_VALUE) {
        return failure("File exists");
    }
    Handle file(opened);
    DWORD code = 0;
    bool ok = writeAll(file.get(), content) && ::FlushFileBuffers(file.get());
    if (!ok) {
        code = ::GetLastError();
    }
    if (!file.close() && ok) {
        ok = false;
        code = ::GetLastError();
    }
    if (ok && !moveIntoPlace(temporary, target, replacing, &code)) {
        ok = false;
    }
    if (!ok) {
        ::DeleteFileW(temporary.c_str());
        return failure(code);
    }
    return {};
}

FileRead readFile(const std::string& path, std::size_t limit, ReadSteps* steps) {
    // Looked at before opening, since opening a device or a pipe has effects of its own;
    // what was opened is looked at again, in case the name was changed in between.
    DWORD code = 0;
    std::uint64_t length = 0;
    switch (kindOf(path, &code, &length)) {
    case Kind::missing:
        return FileError{FileError::missing};
    case Kind::folder:
        return FileError{FileError::notRegularFile};
    case Kind::other:
        return code != 0 ? failure(code) : FileError{FileError::notRegularFile};
    case Kind::regular:
        break;
    }
    if (length > limit) {
        return FileError{FileError::tooLarge};
    }
    const Handle file(::CreateFileW(systemPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        code = ::GetLastError();
        return isMissing(code) ? FileError{FileError::missing} : failure(code);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return FileError{FileError::notRegularFile};
    }
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        return failure(::GetLastError());
    }
    if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return FileError{FileError::notRegularFile};
    }
    length = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    if (length > limit) {
        return FileError{FileError::tooLarge};
    }
    return readToEnd(file.get(), static_cast<std::size_t>(length), limit, steps);
}

FileResult<std::uint64_t> regularFileLength(const std::string& path) {
    DWORD code = 0;
    std::uint64_t length = 0;
    switch (kindOf(path, &code, &length)) {
    case Kind::regular:
        return length;
    case Kind::missing:
        return FileError{FileError::missing};
    case Kind::folder:
    case Kind::other:
        break;
    }
    return FileError{FileError::notRegularFile};
}

FileResult<std::FILE*> openForReading(const std::string& path) {
    std::FILE* stream = ::_wfopen(systemPath(path).c_str(), L"rb");
    if (stream == nullptr) {
        const DWORD code = ::GetLastError();
        return isMissing(code) ? FileError{FileError::missing} : failure(code);
    }
    return stream;
}

bool pathExists(const std::string& path) {
    // The attributes of a link itself: a dangling link exists.
    return !path.empty() &&
           ::GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

FileResult<std::vector<FolderEntry>> listFolder(const std::string& folder) {
    const std::string pattern = joinPath(folder.empty() ? std::string(".") : folder, "*");
    WIN32_FIND_DATAW data{};
    const HANDLE find = ::FindFirstFileExW(systemPath(pattern).c_str(), FindExInfoBasic, &data,
                                           FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        // An empty folder still has "." and ".."; only a drive's root may have nothing.
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND &&
            kindOf(folder.empty() ? std::string(".") : folder) == Kind::folder) {
            return std::vector<FolderEntry>{};
        }
        return isMissing(code) ? FileError{FileError::missing} : failure(code);
    }
    std::vector<FolderEntry> entries;
    do {
        const std::wstring_view name = data.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        FolderEntry entry;
        entry.name = narrow(name);
        const DWORD attributes = data.dwFileAttributes;
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            // A link (or a junction): the kind of what it leads to.
            switch (kindOf(joinPath(folder, entry.name))) {
            case Kind::regular:
                entry.kind = FolderEntry::Kind::regularFile;
                break;
            case Kind::folder:
                entry.kind = FolderEntry::Kind::folder;
                break;
            case Kind::missing:
            case Kind::other:
                entry.kind = FolderEntry::Kind::other;
                break;
            }
        } else if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
            entry.kind = FolderEntry::Kind::other;
        } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            entry.kind = FolderEntry::Kind::folder;
        } else {
            entry.kind = FolderEntry::Kind::regularFile;
        }
        entries.push_back(std::move(entry));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return entries;
}

} // namespace vlm
