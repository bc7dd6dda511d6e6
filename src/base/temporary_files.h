#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vlm {

// The temporary files of the atomic writer: hidden, beside the file they replace, and
// named ".NAME.tmp-PID-COUNT-TICKS", so that a later save can tell which process made one
// and remove those that a killed save left behind. Used by each system's file layer.

// A new temporary name beside `path` for the process `pid`; `attempt` varies it after a
// name was found taken.
std::string temporaryPathFor(const std::string& path, std::uint64_t pid, unsigned attempt);

// The process that made the folder entry `entryName` as a temporary of a save of `path`;
// nothing when the entry is no such temporary.
std::optional<std::uint64_t> temporaryOwner(const std::string& path, std::string_view entryName);

// Removes the temporaries of saves of `path` whose process no longer runs. A temporary of a
// save running now in another process is left alone, and so is one whose process cannot
// be looked at (`processRuns` then says it runs).
void removeStaleTemporaries(const std::string& path, bool (*processRuns)(std::uint64_t pid),
                            void (*removeFile)(const std::string& path));

} // namespace vlm
