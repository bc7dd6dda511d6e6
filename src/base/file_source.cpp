#include "base/file_source.h"

namespace vlm {

FileRead FileSource::readInSteps(const std::string& path, std::size_t limit,
                                 ReadSteps& steps) const {
    FileRead file = read(path, limit);
    if (file.ok()) {
        steps.opened(file->size());
        if (steps.read(file->size())) {
            return FileError(FileError::unreadable);
        }
    }
    return file;
}

bool FileSource::exists(const std::string& path) const {
    // A read of no bytes looks without reading the file.
    return !read(path, 0).failedAs(FileError::missing);
}

FileRead DiskFileSource::read(const std::string& path, std::size_t limit) const {
    return readFile(path, limit);
}

FileRead DiskFileSource::readInSteps(const std::string& path, std::size_t limit,
                                     ReadSteps& steps) const {
    return readFile(path, limit, &steps);
}

std::uint64_t DiskFileSource::length(const std::string& path) const {
    return regularFileLength(path).value_or(0);
}

FileResult<std::vector<FolderEntry>> DiskFileSource::list(const std::string& folder) const {
    return listFolder(folder);
}

} // namespace vlm
