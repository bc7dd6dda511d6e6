#pragma once

#include "base/file_access.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlm {

// The file system as a reader of lists sees it, so that tests and fuzzers can give it a
// folder held in memory.
class FileSource {
public:
    virtual ~FileSource() = default;

    // The whole content of the regular file at `path`, or why not; never more than
    // `limit` bytes (a larger file is `tooLarge`). Anything but a regular file is left
    // unopened, so a pipe or a device never hangs a read.
    virtual FileRead read(const std::string& path, std::size_t limit) const = 0;
    // The same, telling `steps` how the read goes; a source that reads at once tells of
    // the whole file as one piece.
    virtual FileRead readInSteps(const std::string& path, std::size_t limit,
                                 ReadSteps& steps) const;

    // Whether a read of `path` finds anything there (a file of any kind, readable or not):
    // what a search among the ways a name may be meant asks of each.
    virtual bool exists(const std::string& path) const;

    // The length in bytes of a regular file, 0 for anything else. Only a measure of
    // progress: the file may change before it is read.
    virtual std::uint64_t length(const std::string& path) const = 0;

    // The entries of a folder (`folder` may end in a separator), or why they cannot be had.
    virtual FileResult<std::vector<FolderEntry>> list(const std::string& folder) const = 0;
};

// The real file system.
class DiskFileSource final : public FileSource {
public:
    FileRead read(const std::string& path, std::size_t limit) const override;
    FileRead readInSteps(const std::string& path, std::size_t limit,
                         ReadSteps& steps) const override;
    std::uint64_t length(const std::string& path) const override;
    FileResult<std::vector<FolderEntry>> list(const std::string& folder) const override;
};

} // namespace vlm
