#include "browser_files.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// The worker's `files` object (web/src/file_store.ts) answers these. Their bodies are
// JavaScript, which the formatter would spoil.

// The bytes at `path`, at most `limit` of them, in memory this module owns (malloc);
// *status: 0 read, 1 nothing there, 2 a folder, 3 larger than the limit, 4 unreadable.
// clang-format off
EM_JS(char*, vlm_read_file, (const char* path, double limit, int* status, double* size), {
    const answer = Module.files.read(UTF8ToString(path), limit);
    HEAP32[status >> 2] = answer.status;
    if (answer.status !== 0) {
        return 0;
    }
    const bytes = answer.bytes;
    const at = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, at);
    HEAPF64[size >> 3] = bytes.length;
    return at;
});
// clang-format on

// clang-format off
EM_JS(double, vlm_file_length, (const char* path), {
    return Module.files.length(UTF8ToString(path));
});
// clang-format on

// The entries of `folder` as one text, "f" or "d" then the name, each ended by NUL; -1
// in *count when there is no such folder.
// clang-format off
EM_JS(char*, vlm_list_folder, (const char* folder, int* count), {
    const entries = Module.files.list(UTF8ToString(folder));
    if (entries === null) {
        HEAP32[count >> 2] = -1;
        return 0;
    }
    const end = String.fromCharCode(0);
    const text = entries.map((e) => (e.folder ? "d" : "f") + e.name + end).join("");
    const length = lengthBytesUTF8(text) + 1;
    const at = _malloc(length);
    stringToUTF8(text, at, length);
    HEAP32[count >> 2] = entries.length;
    return at;
});
// clang-format on

struct Freed {
    void operator()(char* p) const { std::free(p); }
};

} // namespace

namespace vlm::web {

FileRead BrowserFileSource::read(const std::string& path, std::size_t limit) const {
    int status = 4;
    double size = 0;
    const std::unique_ptr<char, Freed> bytes(
        vlm_read_file(path.c_str(), static_cast<double>(limit), &status, &size));
    switch (status) {
    case 0:
        return std::string(bytes.get(), static_cast<std::size_t>(size));
    case 1:
        return FileError(FileError::missing);
    case 2:
        return FileError(FileError::notRegularFile);
    case 3:
        return FileError(FileError::tooLarge);
    default:
        break;
    }
    return FileError(FileError::unreadable, "The browser could not read it");
}

std::uint64_t BrowserFileSource::length(const std::string& path) const {
    return static_cast<std::uint64_t>(vlm_file_length(path.c_str()));
}

FileResult<std::vector<FolderEntry>> BrowserFileSource::list(const std::string& folder) const {
    int count = 0;
    const std::unique_ptr<char, Freed> text(vlm_list_folder(folder.c_str(), &count));
    if (count < 0) {
        return FileError(FileError::missing);
    }
    std::vector<FolderEntry> entries;
    const char* p = text.get();
    for (int i = 0; i < count; ++i) {
        const std::string entry(p);
        p += entry.size() + 1;
        entries.push_back({entry.substr(1), entry[0] == 'd' ? FolderEntry::Kind::folder
                                                            : FolderEntry::Kind::regularFile});
    }
    return entries;
}

} // namespace vlm::web
