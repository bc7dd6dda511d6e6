#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vlm {

// Every call the program makes to the file system goes through here, so that a second
// platform's file calls live beside the first in one file. Paths are byte strings in the
// system's own encoding.

// Why a call on the file system gave no value.
struct FileError {
    // Named as FileError::missing: the struct is their scope.
    enum Kind {
        missing,        // nothing is there (or a folder on the way is missing)
        notRegularFile, // a folder, a pipe, a device: never opened, so nothing blocks
        tooLarge,       // larger than the limit asked for
        unreadable,     // there, but could not be opened, read or written: see `reason`
    };

    FileError(Kind why = missing, std::string words = {}) : kind(why), reason(std::move(words)) {}

    Kind kind;
    std::string reason; // the system's words when `unreadable`, e.g. "Permission denied"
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

// What every call here gives: its value, or the error of why there is none. It reads as
// an std::optional does (`if (result)`, `*result`, `value_or`), and `error()` says why.
template <typename T> class [[nodiscard]] FileResult {
public:
    FileResult() : held_(FileError()) {} // nothing there yet: missing
    FileResult(T value) : held_(std::move(value)) {}
    FileResult(FileError error) : held_(std::move(error)) {}

    bool ok() const { return held_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // The value; only when ok().
    T& operator*() & { return std::get<0>(held_); }
    const T& operator*() const& { return std::get<0>(held_); }
    T&& operator*() && { return std::get<0>(std::move(held_)); }
    T* operator->() { return &std::get<0>(held_); }
    const T* operator->() const { return &std::get<0>(held_); }
    T value_or(T otherwise) const& { return ok() ? **this : std::move(otherwise); }
    // Why there is no value; only when not ok().
    const FileError& error() const { return std::get<1>(held_); }
    // True when there is no value, for that reason.
    bool failedAs(FileError::Kind kind) const { return !ok() && error().kind == kind; }

private:
    std::variant<T, FileError> held_;
};

// A call that gives nothing but whether it worked.
template <> class [[nodiscard]] FileResult<void> {
public:
    FileResult() = default; // done
    FileResult(FileError error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const FileError& error() const { return *error_; }
    bool failedAs(FileError::Kind kind) const { return !ok() && error().kind == kind; }

private:
    std::optional<FileError> error_;
};

// The whole content of a file.
using FileRead = FileResult<std::string>;

// Reads the whole of the regular file at `path`, at most `limit` bytes. A file that grows
// past the limit while it is read is too large, not cut short. With `steps`, a large file
// is read a few megabytes at a time, and `steps` is told of each.
FileRead readFile(const std::string& path, std::size_t limit, ReadSteps* steps = nullptr);

// The length in bytes of the regular file at `path` (following links); anything else is
// `notRegularFile`.
FileResult<std::uint64_t> regularFileLength(const std::string& path);

// Replaces the file at `path` with `content` so that a reader sees either the old file or
// the whole new one, never a half-written file. The content goes to a new file in the
// same folder, is flushed to disk and then renamed over `path`; a replaced file keeps
// its permission bits. When `path` is a symbolic link (on Linux), the file it points to is replaced
// and the link stays. Temporary files that earlier saves of the same file left behind
// (their process was killed midway) are removed. On failure the temporary file is
// removed, the old file is left as it was, and the error is `unreadable` with a short
// reason such as "Permission denied".
FileResult<void> writeFileAtomically(const std::string& path, std::string_view content);

// Opens `path` as a stream of bytes for reading; the caller closes it. Unlike readFile it
// opens anything, so that a pipe (a shell's process substitution) can be read too.
FileResult<std::FILE*> openForReading(const std::string& path);

// True when something (of any kind) exists at `path`; a dangling symbolic link counts.
// A question, not a result: there is nothing else to tell.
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

// The entries of `folder` in no particular order, without "." and "..".
FileResult<std::vector<FolderEntry>> listFolder(const std::string& folder);

} // namespace vlm
