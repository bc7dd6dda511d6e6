#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Every call the program makes to the file system goes through here, so that a second
// platform's file calls live beside the first in one file. Paths are byte strings in the
// system's own encoding.

// The outcome of reading a whole file: its bytes, or why not.
struct FileRead {
    enum class Status {
        ok,
        missing,        // nothing is there (or a folder on the way is missing)
        notRegularFile, // a folder, a pipe, a device: never opened, so nothing blocks
        tooLarge,       // larger than the limit asked for
        unreadable,     // there, but could not be opened or read: see `reason`
    };
    Status status = Status::missing;
    std::string bytes;  // the whole content when `ok`
    std::string reason; // the system's reason when `unreadable`, e.g. "Permission denied"

    bool ok() const { return status == Status::ok; }
};

// Told how a read of a whole file goes, between its pieces, so that a long read can be
// shown and stopped.
class ReadSteps {
public:
    // The file is open, a regular file of `length` bytes within the limit: its bytes are
    // read next.
    virtual void opened(std::size_t length) = 0;
    // `done` bytes are read, of the `length` told; true asks the read to stop, which then
    // gives up with nothing read (`unreadable`, no reason: the steps know why).
    virtual bool read(std::size_t done) = 0;

protected:
    ~ReadSteps() = default;
};

// Reads the whole of the regular file at `path`, at most `limit` bytes. A file that grows
// past the limit while it is read is too large, not cut short. With `steps`, a large file
// is read a few megabytes at a time, and `steps` is told of each.
FileRead readFile(const std::string& path, std::size_t limit, ReadSteps* steps = nullptr);

// The length in bytes of the regular file at `path` (following links), 0 for anything
// else.
std::uint64_t regularFileLength(const std::string& path);

// Replaces the file at `path` with `content` so that a reader sees either the old file or
// the whole new one, never a half-written file. The content goes to a new file in the
// same folder, is flushed to disk and then renamed over `path`; a replaced file keeps
// its permission bits. When `path` is a symbolic link (on Linux), the file it points to is replaced
// and the link stays. Temporary files that earlier saves of the same file left behind
// (their process was killed midway) are removed. On failure the temporary file is
// removed, the old file is left as it was, and `error` (when given) gets a short reason
// such as "Permission denied".
bool writeFileAtomically(const std::string& path, std::string_view content,
                         std::string* error = nullptr);

// Opens `path` as a stream of bytes for reading, or gives nullptr. Unlike readFile it
// opens anything, so that a pipe (a shell's process substitution) can be read too.
std::FILE* openForReading(const std::string& path);

// True when something (of any kind) exists at `path`; a dangling symbolic link counts.
bool pathExists(const std::string& path);

// One entry of a folder, its name as the bytes stored (not necessarily valid UTF-8).
struct FolderEntry {
    enum class Kind {
        regularFile, // also a symbolic link to one
        folder,      // also a symbolic link to one
        other,       // a pipe, a device, a socket, a dangling link
    };
    std::string name;
    Kind kind = Kind::other;
};

// The entries of `folder` in no particular order, without "." and ".."; nothing when the
// folder cannot be read.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder);

} // namespace vlm
