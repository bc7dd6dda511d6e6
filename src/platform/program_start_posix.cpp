#include "platform/program_start.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vlm {

namespace {

std::string canonical(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool isProgram(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// After fork only calls that are safe in a child of a threaded process: everything it
// needs is made before.
[[noreturn]] void runGrandchild(char* const* argv, const sigset_t& noSignalsBlocked, int report) {
    ::sigprocmask(SIG_SETMASK, &noSignalsBlocked, nullptr);
    ::execve(argv[0], argv, environ);
    const int error = errno;
    [[maybe_unused]] const ssize_t told = ::write(report, &error, sizeof error);
    ::_exit(127);
}

} // namespace

bool startProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    sigset_t noSignalsBlocked;
    sigemptyset(&noSignalsBlocked);
    // The program's start is told through a pipe that its exec closes: an error number
    // arrives only when it could not be started.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The child starts the program in a session of its own and ends at once, so the
        // program is left to the system rather than to this process to wait for.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            runGrandchild(argv.data(), noSignalsBlocked, report[1]);
        }
        const int error = grandchild < 0 ? errno : 0;
        if (error != 0) {
            [[maybe_unused]] const ssize_t told = ::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    if (child > 0) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    int error = 0;
    ssize_t told = 0;
    while ((told = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return child > 0 && told == 0;
}

std::string findProgram(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string_view::npos) {
        const std::string path(name);
        return isProgram(path) ? canonical(path) : std::string();
    }
    const char* variable = std::getenv("PATH");
    std::string_view folders = variable ? variable : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        const std::string path =
            std::string(folder.empty() ? "." : folder) + '/' + std::string(name);
        if (isProgram(path)) {
            return canonical(path);
        }
        if (end == std::string_view::npos) {
            return {};
        }
        folders.remove_prefix(end + 1);
    }
}

std::string ownProgram() {
    std::string self = canonical("/proc/self/exe");
    if (!self.empty()) {
        return self;
    }
    return QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath().toStdString();
}

std::string fileTypeHandler(const std::string&) {
    return {};
}

bool openWithFileTypeHandler(const std::string&) {
    return false;
}

} // namespace vlm
