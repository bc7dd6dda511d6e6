#include "table/file_source.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm {

namespace {

// A file that grows past this while it is read is not read at all: it would otherwise be
// read for as long as something keeps writing to it. Far above what the loader takes.
constexpr std::size_t maxReadBytes = std::size_t{1} << 30;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileSource::Kind DiskFileSource::kind(const std::string& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? Kind::missing : Kind::other;
    }
    return S_ISREG(st.st_mode) ? Kind::regular : Kind::other;
}

std::int64_t DiskFileSource::size(const std::string& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::optional<std::string> DiskFileSource::read(const std::string& path) const {
    // Looked at before opening, since opening a pipe for reading waits for a writer;
    // the open never waits, and what was opened is looked at again, in case the name
    // was changed to something else in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxReadBytes) {
        return std::nullopt;
    }
    std::string content;
    // One byte more than the size, so that the end shows without growing the buffer.
    content.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            // The file may have grown since; read on until its end.
            if (content.size() > maxReadBytes) {
                return std::nullopt;
            }
            content.resize(content.size() + 65536);
        }
        const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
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
    content.resize(filled);
    return content;
}

} // namespace vlm
