#include "table/file_source.h"

#include "base/file_access.h"

#include <cerrno>
#include <sys/stat.h>

namespace vlm {

namespace {

// A file that grows past this while it is read is not read at all: it would otherwise be
// read for as long as something keeps writing to it. Far above what the loader takes.
constexpr std::size_t maxReadBytes = std::size_t{1} << 30;

} // namespace

FileSource::Kind DiskFileSource::kind(const std::string& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? Kind::missing : Kind::other;
    }
    return S_ISREG(st.st_mode) ? Kind::regular : Kind::other;
}

std::int64_t DiskFileSource::size(const std::string& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::optional<std::string> DiskFileSource::read(const std::string& path) const {
    return readWholeFile(path, maxReadBytes);
}

} // namespace vlm
