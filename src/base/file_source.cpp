#include "base/file_source.h"

namespace vlm {

FileRead DiskFileSource::read(const std::string& path, std::size_t limit) const {
    return readFile(path, limit);
}

std::uint64_t DiskFileSource::length(const std::string& path) const {
    return regularFileLength(path).value_or(0);
}

FileResult<std::vector<FolderEntry>> DiskFileSource::list(const std::string& folder) const {
    return listFolder(folder);
}

} // namespace vlm
