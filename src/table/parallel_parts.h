#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace vlm {

// Below this many items one thread is done sooner than several can be started.
inline constexpr std::size_t parallelFrom = std::size_t{1} << 16;

// How many parts to split `items` into: one per thread that may run at once, at most
// `most`, and one alone for few items.
inline std::size_t partsFor(std::size_t items, std::size_t most = 8) {
    if (items < parallelFrom) {
        return 1;
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::max<std::size_t>(1, std::min<std::size_t>(hardware == 0 ? 1 : hardware, most));
}

// Runs work(part) for every part in 0..parts, part 0 on the calling thread and the others
// on threads of their own; a part whose thread cannot be had is run here as well. The
// parts must not write to the same memory; what they computed is there once this returns.
template <typename Work> void runParts(std::size_t parts, const Work& work) {
    std::vector<std::thread> helpers;
    helpers.reserve(parts > 0 ? parts - 1 : 0);
    std::size_t started = 1;
    try {
        for (; started < parts; ++started) {
            helpers.emplace_back(work, started);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: this one does the rest.
    }
    for (std::size_t part = started; part < parts; ++part) {
        work(part);
    }
    if (parts > 0) {
        work(std::size_t{0});
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

} // namespace vlm
