#include "settings/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm {

namespace {

// Reads what is left of `fd` straight into the text: `expected` bytes, or more when the
// file grows meanwhile, but never more than `limit`.
std::optional<std::string> readToEnd(int fd, std::size_t expected, std::size_t limit) {
    std::string content;
    // One byte more than expected, so that the end shows without growing the buffer.
    content.resize(std::min(expected, limit) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (filled > limit) {
                return std::nullopt;
            }
            content.resize(std::min(content.size() + 65536, limit + 1));
        }
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit) {
        return std::nullopt;
    }
    content.resize(filled);
    return content;
}

bool fail(std::string* error, int code) {
    if (error != nullptr) {
        *error = std::generic_category().message(code);
    }
    return false;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// A name beside `path` that no one else is likely to pick: hidden, and unique per process
// and per attempt. O_EXCL makes a clash fail rather than write into someone else's file.
std::string temporaryName(const std::string& path, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    return folder + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + "-" + std::to_string((ticks + attempt) % 1000000);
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
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view content, std::string* error) {
    if (path.empty()) {
        return fail(error, ENOENT);
    }
    mode_t mode = 0666; // narrowed by the umask for a new file
    bool keepMode = false;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            return fail(error, EISDIR);
        }
        if (!S_ISREG(old.st_mode)) {
            return fail(error, EINVAL);
        }
        mode = old.st_mode & 07777;
        keepMode = true;
    }

    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(path, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            return fail(error, errno);
        }
    }
    if (fd < 0) {
        return fail(error, EEXIST);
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
        return fail(error, code);
    }
    syncFolder(folderOf(path));
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit) {
    // Looked at before opening, since opening a pipe for reading waits for a writer (and
    // opening some devices has effects of its own); what was opened is looked at again,
    // in case the name was changed to something else in between.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> content;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) <= limit) {
        content = readToEnd(fd, static_cast<std::size_t>(info.st_size), limit);
    }
    ::close(fd);
    return content;
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace vlm
