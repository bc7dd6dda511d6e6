#pragma once

#include "base/file_source.h"

#include <map>
#include <string>

namespace vlm {

// A folder held in memory, for tests and fuzzers: regular files with their bytes, names
// that are something else (a folder, a pipe), and files that exist but refuse to be read.
// It counts how often each file was read.
class MemoryFileSource final : public FileSource {
public:
    void addFile(const std::string& path, std::string content);
    void addOther(const std::string& path);
    void addUnreadable(const std::string& path);
    void remove(const std::string& path);

    int readCount(const std::string& path) const;

    FileRead read(const std::string& path, std::size_t limit) const override;
    // Not counted as a read.
    bool exists(const std::string& path) const override;
    std::uint64_t length(const std::string& path) const override;
    // The names held under `folder`; a longer path below it shows as a folder.
    FileResult<std::vector<FolderEntry>> list(const std::string& folder) const override;

private:
    enum class Kind { regular, unreadable, other };
    struct Entry {
        Kind kind = Kind::regular;
        std::string content;
    };
    std::map<std::string, Entry> entries_;
    mutable std::map<std::string, int> reads_;
};

// In `folder`: Big.txt, one item among 4 MB of notes, and Many.txt, which names it
// 100,000 times with weights 1 and 2 by turns.
void addSubFileNamedManyTimes(MemoryFileSource& files, const std::string& folder);

} // namespace vlm
