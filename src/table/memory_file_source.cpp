#include "table/memory_file_source.h"

namespace vlm {

void MemoryFileSource::addFile(const std::string& path, std::string content) {
    entries_[path] = Entry{Kind::regular, true, std::move(content)};
}

void MemoryFileSource::addOther(const std::string& path) {
    entries_[path] = Entry{Kind::other, false, {}};
}

void MemoryFileSource::addUnreadable(const std::string& path) {
    entries_[path] = Entry{Kind::regular, false, {}};
}

void MemoryFileSource::remove(const std::string& path) {
    entries_.erase(path);
}

int MemoryFileSource::readCount(const std::string& path) const {
    const auto it = reads_.find(path);
    return it == reads_.end() ? 0 : it->second;
}

FileSource::Kind MemoryFileSource::kind(const std::string& path) const {
    const auto it = entries_.find(path);
    return it == entries_.end() ? Kind::missing : it->second.kind;
}

std::int64_t MemoryFileSource::size(const std::string& path) const {
    const auto it = entries_.find(path);
    if (it == entries_.end() || it->second.kind != Kind::regular) {
        return -1;
    }
    return static_cast<std::int64_t>(it->second.content.size());
}

std::optional<std::string> MemoryFileSource::read(const std::string& path) const {
    ++reads_[path];
    const auto it = entries_.find(path);
    if (it == entries_.end() || !it->second.readable) {
        return std::nullopt;
    }
    return it->second.content;
}

} // namespace vlm
