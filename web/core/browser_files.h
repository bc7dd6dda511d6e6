#pragma once

#include "base/file_source.h"

namespace vlm::web {

// The files the user gave the page (a folder opened, files dropped, the samples), as the
// loader reads them: the page's worker answers each call from what it holds, reading a
// file's bytes only when it is asked for. Paths are "/"-separated, the folder's own
// files directly under "/".
class BrowserFileSource final : public FileSource {
public:
    FileRead read(const std::string& path, std::size_t limit) const override;
    std::uint64_t length(const std::string& path) const override;
    FileResult<std::vector<FolderEntry>> list(const std::string& folder) const override;
};

} // namespace vlm::web
