#include "base/temporary_files.h"

#include "base/file_access.h"
#include "base/paths.h"

#include <atomic>
#include <charconv>
#include <chrono>

namespace vlm {

namespace {

std::string temporaryPrefix(const std::string& path) {
    // Appended to one string: GCC 12 warns (wrongly) of an overlap in "." + std::string.
    std::string prefix = ".";
    prefix += nameOfPath(path);
    prefix += ".tmp-";
    return prefix;
}

} // namespace

std::string temporaryPathFor(const std::string& path, std::uint64_t pid, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    return std::string(folderOfPath(path)) + temporaryPrefix(path) + std::to_string(pid) + "-" +
           std::to_string(counter.fetch_add(1)) + "-" + std::to_string((ticks + attempt) % 1000000);
}

std::optional<std::uint64_t> temporaryOwner(const std::string& path, std::string_view entryName) {
    const std::string prefix = temporaryPrefix(path);
    if (!entryName.starts_with(prefix)) {
        return std::nullopt;
    }
    // What follows is "<pid>-<count>-<ticks>".
    const std::string_view rest = entryName.substr(prefix.size());
    std::uint64_t pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || end == rest.data() || end == rest.data() + rest.size() ||
        *end != '-' || pid == 0) {
        return std::nullopt;
    }
    return pid;
}

void removeStaleTemporaries(const std::string& path, bool (*processRuns)(std::uint64_t pid),
                            void (*removeFile)(const std::string& path)) {
    const std::string folder(folderOfPath(path));
    const auto entries = listFolder(folder);
    if (!entries) {
        return;
    }
    for (const FolderEntry& entry : *entries) {
        if (entry.kind != FolderEntry::Kind::regularFile) {
            continue;
        }
        const std::optional<std::uint64_t> owner = temporaryOwner(path, entry.name);
        if (owner && !processRuns(*owner)) {
            removeFile(folder + entry.name);
        }
    }
}

} // namespace vlm
