#include "memory_file_source.h"

#include <set>

namespace vlm {

void MemoryFileSource::addFile(const std::string& path, std::string content) {
    entries_[path] = Entry{Kind::regular, std::move(content)};
}

void MemoryFileSource::addOther(const std::string& path) {
    entries_[path] = Entry{Kind::other, {}};
}

void MemoryFileSource::addUnreadable(const std::string& path) {
    entries_[path] = Entry{Kind::unreadable, {}};
}

void MemoryFileSource::remove(const std::string& path) {
    entries_.erase(path);
}

int MemoryFileSource::readCount(const std::string& path) const {
    const auto it = reads_.find(path);
    return it == reads_.end() ? 0 : it->second;
}

FileRead MemoryFileSource::read(const std::string& path, std::size_t limit) const {
    ++reads_[path];
    const auto it = entries_.find(path);
    if (it == entries_.end()) {
        return FileError(FileError::missing);
    }
    if (it->second.kind == Kind::other) {
        return FileError(FileError::notRegularFile);
    }
    if (it->second.kind == Kind::unreadable) {
        return FileError(FileError::unreadable, "Permission denied");
    }
    if (it->second.content.size() > limit) {
        return FileError(FileError::tooLarge);
    }
    return it->second.content;
}

bool MemoryFileSource::exists(const std::string& path) const {
    return entries_.count(path) != 0;
}

std::uint64_t MemoryFileSource::length(const std::string& path) const {
    const auto it = entries_.find(path);
    if (it == entries_.end() || it->second.kind == Kind::other) {
        return 0;
    }
    return it->second.content.size();
}

FileResult<std::vector<FolderEntry>> MemoryFileSource::list(const std::string& folder) const {
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') {
        prefix.push_back('/');
    }
    std::vector<FolderEntry> entries;
    std::set<std::string> folders;
    for (const auto& [path, entry] : entries_) {
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string rest = path.substr(prefix.size());
        const std::size_t slash = rest.find('/');
        if (slash != std::string::npos) {
            if (folders.insert(rest.substr(0, slash)).second) {
                entries.push_back({rest.substr(0, slash), FolderEntry::Kind::folder});
            }
            continue;
        }
        entries.push_back({rest, entry.kind == Kind::other ? FolderEntry::Kind::other
                                                           : FolderEntry::Kind::regularFile});
    }
    if (entries.empty() && folders.empty()) {
        return FileError(FileError::missing); // nothing is known under it: no such folder
    }
    return entries;
}

void addSubFileNamedManyTimes(MemoryFileSource& files, const std::string& folder) {
    std::string big = "Scout car,3\r\n";
    while (big.size() < (std::size_t{4} << 20)) {
        big += "A line without a comma but of the size of a note\r\n";
    }
    std::string nested;
    for (int i = 0; i < 100'000; ++i) {
        nested += i % 2 == 0 ? "Big.txt,1\r\n" : "Big.txt,2\r\n";
    }
    files.addFile(folder + "Big.txt", big);
    files.addFile(folder + "Many.txt", nested);
}

} // namespace vlm
