#pragma once

#include "table/file_source.h"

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

    Kind kind(const std::string& path) const override;
    std::int64_t size(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;

private:
    struct Entry {
        Kind kind = Kind::regular;
        bool readable = true;
        std::string content;
    };
    std::map<std::string, Entry> entries_;
    mutable std::map<std::string, int> reads_;
};

} // namespace vlm
