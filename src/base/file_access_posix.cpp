#include "base/file_access.h"

#include "base/paths.h"
#include "base/read_rest.h"
#include "base/temporary_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <system_error>

#include <dirent.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm {

namespace {

std::string reasonOf(int code) {
    return std::generic_category().message(code);
}

// The error of the system's `code`, in its words.
FileError failure(int code) {
    return {FileError::unreadable, reasonOf(code)};
}

FileRead readToEnd(int fd, std::size_t expected, std::size_t limit, ReadSteps* steps) {
    return readRest(
        expected, limit,
        [fd](char* buffer, std::size_t size) -> FileResult<std::size_t> {
            for (;;) {
                const ssize_t got = ::read(fd, buffer, size);
                if (got >= 0) {
                    return static_cast<std::size_t>(got);
                }
                if (errno != EINTR) {
                    return failure(errno);
                }
            }
        },
        steps);
}

// The file a chain of symbolic links ends at (itself when it is no link), so that a
// replaced file that is a link stays one. A link to nothing ends at the path it names.
std::string followLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1,
                           '\0');
        const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
        if (got < 0 || static_cast<std::size_t>(got) >= target.size()) {
            return path; // changed meanwhile: the rename replaces the link itself
        }
        target.resize(static_cast<std::size_t>(got));
        path = !target.empty() && target.front() == '/' ? target
                                                        : joinPath(folderOfPath(path), target);
    }
    return path;
}

// True while the process `pid` runs, or cannot be looked at (then it is left alone).
bool processRuns(std::uint64_t pid) {
    if (pid > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) {
        return true; // no process of this system: not a temporary of ours
    }
    return !(::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

bool writeAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable. A folder that cannot be opened or synced does not undo
// a rename that has already happened, so this is best effort.
void syncFolder(std::string_view folderOfFile) {
    const std::string folder = folderOfFile.empty() ? std::string(".") : std::string(folderOfFile);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileResult<void> writeFileAtomically(const std::string& named, std::string_view content) {
    if (named.empty()) {
        return failure(ENOENT);
    }
    const std::string path = followLinks(named);
    removeStaleTemporaries(path, processRuns, removeFile);
    mode_t mode = 0666; // narrowed by the umask for a new file
    bool keepMode = false;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            return failure(EISDIR);
        }
        if (!S_ISREG(old.st_mode)) {
            return failure(EINVAL);
        }
        mode = old.st_mode & 07777;
        keepMode = true;
    }

    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // O_EXCL makes a clash fail rather than write into someone else's file.
        temporary = temporaryPathFor(path, static_cast<std::uint64_t>(::getpid()), attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            return failure(errno);
        }
    }
    if (fd < 0) {
        return failure(EEXIST);
    }

    // The umask may have narrowed the bits the file was created with.
    bool ok = (!keepMode || ::fchmod(fd, mode) == 0) && writeAll(fd, content) && ::fsync(fd) == 0;
    int code = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return failure(code);
    }
    syncFolder(folderOfPath(path));
    return {};
}

FileRead readFile(const std::string& path, std::size_t limit, ReadSteps* steps) {
    // Looked at before opening, since opening a pipe for reading waits for a writer (and
    // opening some devices has effects of its own); what was opened is looked at again,
    // in case the name was changed to something else in between.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? FileError{FileError::missing} : failure(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return FileError{FileError::notRegularFile};
    }
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        return FileError{FileError::tooLarge};
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? FileError{FileError::missing} : failure(errno);
    }
    FileRead read;
    if (::fstat(fd, &info) != 0) {
        read = failure(errno);
    } else if (!S_ISREG(info.st_mode)) {
        read = FileError{FileError::notRegularFile};
    } else if (static_cast<std::uint64_t>(info.st_size) > limit) {
        read = FileError{FileError::tooLarge};
    } else {
        read = readToEnd(fd, static_cast<std::size_t>(info.st_size), limit, steps);
    }
    ::close(fd);
    return read;
}

FileResult<std::uint64_t> regularFileLength(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? FileError{FileError::missing} : failure(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return FileError{FileError::notRegularFile};
    }
    return static_cast<std::uint64_t>(info.st_size);
}

FileResult<std::FILE*> openForReading(const std::string& path) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) {
        return errno == ENOENT ? FileError{FileError::missing} : failure(errno);
    }
    return stream;
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

FileResult<std::vector<FolderEntry>> listFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return errno == ENOENT ? FileError{FileError::missing} : failure(errno);
    }
    std::vector<FolderEntry> entries;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        FolderEntry::Kind kind = FolderEntry::Kind::other;
        // The kind the folder itself records saves a look at each entry; links and
        // file systems that record nothing are looked at, following links.
        if (entry->d_type == DT_REG) {
            kind = FolderEntry::Kind::regularFile;
        } else if (entry->d_type == DT_DIR) {
            kind = FolderEntry::Kind::folder;
        } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            if (::fstatat(dirFd, entry->d_name, &info, 0) == 0) {
                kind = S_ISREG(info.st_mode)   ? FolderEntry::Kind::regularFile
                       : S_ISDIR(info.st_mode) ? FolderEntry::Kind::folder
                                               : FolderEntry::Kind::other;
            }
        }
        entries.push_back({std::string(name), kind});
    }
    ::closedir(dir);
    return entries;
}

} // namespace vlm
