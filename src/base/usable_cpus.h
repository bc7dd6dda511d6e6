#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vlm {

// How many CPUs this process may keep busy at once: those its affinity mask lets it run
// on, fewer when a container's CPU quota (cgroup v2 cpu.max, v1 cfs quota) allows less,
// rounded up; at least 1. Read from the system at each call.
std::size_t usableCpus();

// The CPUs a quota allows, from the text of a cgroup v2 cpu.max ("max 100000" or
// "150000 100000"): nothing when it sets no limit or cannot be read.
std::optional<double> quotaFromCpuMax(std::string_view cpuMax);
// The same from the two files of a cgroup v1 cpu controller (cpu.cfs_quota_us, -1 for no
// limit, and cpu.cfs_period_us).
std::optional<double> quotaFromCfs(std::string_view quotaUs, std::string_view periodUs);

// The CPUs of an affinity mask (0: unknown) and a quota taken together, at least 1.
std::size_t cpusWithin(std::size_t affinity, std::optional<double> quota);

// The thread count a user or a test asks for (the value of VLM_THREADS): a whole number
// from 1 to 64, else nothing.
std::optional<std::size_t> threadsFromSetting(std::string_view setting);

} // namespace vlm
