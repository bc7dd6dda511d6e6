#include "base/usable_cpus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace vlm {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A whole number that is all of `text` (blanks around it aside).
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    text = trimmed(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> quotaOf(std::optional<std::int64_t> quota,
                              std::optional<std::int64_t> period) {
    if (!quota || !period || *quota <= 0 || *period <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(*quota) / static_cast<double>(*period);
}

#if defined(__linux__)

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<double> smaller(std::optional<double> a, std::optional<double> b) {
    if (a && b) {
        return std::min(*a, *b);
    }
    return a ? a : b;
}

// The folder of this process's cgroup and every folder above it, up to `mount`: a quota
// set on a parent limits its children too. Inside a container the path this process
// sees may lie outside what is mounted, so the mount's own folder is always among them.
std::vector<std::string> cgroupFolders(const std::string& mount, std::string path) {
    std::vector<std::string> folders;
    while (!path.empty() && path != "/") {
        folders.push_back(mount + path);
        path.resize(path.rfind('/'));
    }
    folders.push_back(mount);
    return folders;
}

// The smallest quota over this process's cgroups, v2 and v1 alike.
std::optional<double> cgroupQuota() {
    std::istringstream lines(fileText("/proc/self/cgroup"));
    std::optional<double> quota;
    for (std::string line; std::getline(lines, line);) {
        // "0::/path" (v2) or "N:cpu,cpuacct:/path" (v1).
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            continue;
        }
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (controllers.empty()) {
            for (const std::string& folder : cgroupFolders("/sys/fs/cgroup", path)) {
                quota = smaller(quota, quotaFromCpuMax(fileText(folder + "/cpu.max")));
            }
            continue;
        }
        if (("," + controllers + ",").find(",cpu,") == std::string::npos) {
            continue;
        }
        for (const char* mount : {"/sys/fs/cgroup/cpu,cpuacct", "/sys/fs/cgroup/cpu"}) {
            for (const std::string& folder : cgroupFolders(mount, path)) {
                quota = smaller(quota, quotaFromCfs(fileText(folder + "/cpu.cfs_quota_us"),
                                                    fileText(folder + "/cpu.cfs_period_us")));
            }
        }
    }
    return quota;
}

std::size_t affinityCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 0;
    }
    return static_cast<std::size_t>(CPU_COUNT(&set));
}

#elif defined(_WIN32)

std::optional<double> cgroupQuota() {
    return std::nullopt;
}

std::size_t affinityCpus() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
        return 0;
    }
    std::size_t count = 0;
    for (; process != 0; process &= process - 1) {
        ++count;
    }
    return count;
}

#else

std::optional<double> cgroupQuota() {
    return std::nullopt;
}

std::size_t affinityCpus() {
    return 0;
}

#endif

} // namespace

std::optional<double> quotaFromCpuMax(std::string_view cpuMax) {
    cpuMax = trimmed(cpuMax);
    const std::size_t blank = cpuMax.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    return quotaOf(wholeNumber(cpuMax.substr(0, blank)), wholeNumber(cpuMax.substr(blank + 1)));
}

std::optional<double> quotaFromCfs(std::string_view quotaUs, std::string_view periodUs) {
    return quotaOf(wholeNumber(quotaUs), wholeNumber(periodUs));
}

std::size_t cpusWithin(std::size_t affinity, std::optional<double> quota) {
    std::size_t cpus = affinity;
    if (cpus == 0) {
        cpus = std::max(1u, std::thread::hardware_concurrency());
    }
    if (quota) {
        // A quota of 1.5 CPUs keeps two threads busy three quarters of the time.
        const double allowed = std::ceil(*quota - 1e-9);
        cpus = std::min(cpus, static_cast<std::size_t>(std::max(1.0, allowed)));
    }
    return std::max<std::size_t>(1, cpus);
}

std::size_t usableCpus() {
    return cpusWithin(affinityCpus(), cgroupQuota());
}

std::optional<std::size_t> threadsFromSetting(std::string_view setting) {
    const std::optional<std::int64_t> threads = wholeNumber(setting);
    if (!threads || *threads < 1 || *threads > 64) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*threads);
}

} // namespace vlm
