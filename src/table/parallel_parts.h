#pragma once

#include "base/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <new>
#include <utility>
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
    return std::max<std::size_t>(1, std::min(threadBudget(), most));
}

// work(part), with its running out of memory noted in `outOfMemory` instead of thrown: a
// part may run on a thread that could not pass it on.
template <typename Work> auto guardedPart(const Work& work, std::atomic<bool>& outOfMemory) {
    return [&work, &outOfMemory](std::size_t part) {
        try {
            work(part);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    };
}

// Runs work(part) for every part in 0..parts on the shared workers when they are free,
// else part 0 on the calling thread and the others on threads of their own (a part whose
// thread cannot be had is run here as well): a load's passes run beside each other, and
// only one of them can have the workers. No part may wait for another. The parts must
// not write to the same memory; what they computed is there once this returns. A part
// that runs out of memory ends early, and this throws std::bad_alloc once every part is
// done.
template <typename Work> void runParts(std::size_t parts, const Work& work) {
    std::atomic<bool> outOfMemory{false};
    const auto guarded = guardedPart(work, outOfMemory);
    if (parts > 1 && WorkerPool::shared().tryRun(parts, guarded)) {
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        return;
    }
    std::vector<WorkThread> helpers(parts > 0 ? parts - 1 : 0);
    std::size_t started = 1;
    // When no more threads are to be had, this one does the rest.
    while (started < parts &&
           helpers[started - 1].start([&guarded, started] { guarded(started); })) {
        ++started;
    }
    for (std::size_t part = started; part < parts; ++part) {
        guarded(part);
    }
    if (parts > 0) {
        guarded(std::size_t{0});
    }
    for (WorkThread& helper : helpers) {
        helper.join();
    }
    if (outOfMemory) {
        throw std::bad_alloc();
    }
}

// As runParts, with `between` (when given) called on the calling thread between the parts
// and while it waits for them, as WorkerPool::run calls it; when it returns true the parts
// not yet begun are left out and this returns false. Where the workers are busy the parts
// run one after another here.
template <typename Work>
bool runParts(std::size_t parts, const Work& work, const std::function<bool()>& between) {
    if (!between) {
        runParts(parts, work);
        return true;
    }
    std::atomic<bool> outOfMemory{false};
    const auto guarded = guardedPart(work, outOfMemory);
    const bool whole = WorkerPool::shared().run(parts, guarded, between);
    if (outOfMemory) {
        throw std::bad_alloc();
    }
    return whole;
}

// Runs a piece of work on a thread of its own; join(), or leaving, waits for it, and join()
// passes on its running out of memory; join(idle) calls idle() about every millisecond
// while it waits, and gives up waiting when that returns true. Where it is not to run apart, the
// process has one thread to work on, or no thread can be had, it runs here at once, or not at all
// when `orHere` is false.
class Beside {
public:
    template <typename Work> Beside(Work work, bool apart, bool orHere = true) {
        const auto guarded = [this, work = std::move(work)] {
            try {
                work();
            } catch (const std::bad_alloc&) {
                outOfMemory_ = true;
            }
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
            ended_.notify_one();
        };
        // On one CPU a thread beside would only take turns with this one.
        if (apart && threadBudget() > 1 && thread_.start(guarded)) {
            return;
        }
        if (orHere) {
            guarded();
        }
    }
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside() = default; // the thread waits for the work
    void join() {
        thread_.join();
        if (outOfMemory_) {
            throw std::bad_alloc();
        }
    }
    // False when idle() asked to stop waiting: the work may still run (leaving waits).
    bool join(const std::function<bool()>& idle) {
        if (thread_.running()) {
            std::unique_lock<std::mutex> lock(mutex_);
            while (!ended_.wait_for(lock, std::chrono::milliseconds(1), [this] { return done_; })) {
                lock.unlock();
                const bool stop = idle();
                lock.lock();
                if (stop) {
                    return false;
                }
            }
        }
        join();
        return true;
    }

private:
    // Made before the thread that sets them.
    bool outOfMemory_ = false;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    WorkThread thread_;
};

} // namespace vlm
