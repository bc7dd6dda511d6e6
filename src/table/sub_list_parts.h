#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

class FileSource;

// One sub-list of a nested list as the loader reads it: its name as the nested list
// writes it (UTF-8), its weight, and how many entries it gives the table (its item
// lines).
struct SubListPart {
    std::string name;
    std::int32_t weight = 0;
    std::int64_t items = 0;
};

// The sub-lists that a load of the nested list at `path` reads, in order, up to the first
// that cannot be read, where the load stops too, or the one that fills the table; their
// entries follow one another in the table. Nothing when the file is not a nested list.
// Sub-files are found in `folder` as the loader finds them.
std::vector<SubListPart> subListParts(const std::string& path, const std::string& folder,
                                      const FileSource& files);

} // namespace vlm
