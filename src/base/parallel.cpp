#include "base/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vlm {

namespace {

// More threads than this rarely help a pass over a few megabytes: memory is the limit.
constexpr unsigned mostThreads = 8;

} // namespace

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::vector<std::thread> helpers;
    std::once_flag started;
    std::atomic_flag inUse = ATOMIC_FLAG_INIT;
    // The pass on offer. A helper joins it only while it is open, so that the caller,
    // once it has closed it, waits for the helpers that joined and for no other.
    std::uint64_t pass = 0;
    bool open = false;
    std::size_t joined = 0;
    const std::function<void(std::size_t)>* task = nullptr;
    std::size_t tasks = 0;
    std::atomic<std::size_t> next{0};

    void take() {
        for (std::size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < tasks;) {
            (*task)(k);
        }
    }

    void serve() {
        std::unique_lock<std::mutex> lock(mutex);
        std::uint64_t seen = 0;
        for (;;) {
            wake.wait(lock, [&] { return pass != seen; });
            seen = pass;
            if (!open) {
                continue;
            }
            ++joined;
            lock.unlock();
            take();
            lock.lock();
            if (--joined == 0) {
                done.notify_one();
            }
        }
    }
};

WorkerPool::WorkerPool() : state_(new State) {}

void WorkerPool::startHelpers() {
    // Only once a pass needs them, so that a program that never splits work (a short
    // roll) starts no threads.
    std::call_once(state_->started, [s = state_] {
        const unsigned hardware = std::thread::hardware_concurrency();
        const unsigned helpers = std::clamp(hardware, 1u, mostThreads) - 1;
        try {
            for (unsigned t = 0; t < helpers; ++t) {
                s->helpers.emplace_back([s] { s->serve(); });
            }
        } catch (const std::system_error&) {
            // Fewer threads to be had: the passes run on those that started.
        }
    });
}

WorkerPool& WorkerPool::shared() {
    // Never destroyed: its helpers wait for work until the process ends, and no exit
    // path has to wait for them.
    static WorkerPool* const pool = new WorkerPool;
    return *pool;
}

std::size_t WorkerPool::width() {
    startHelpers();
    return state_->helpers.size() + 1;
}

void WorkerPool::run(std::size_t tasks, const std::function<void(std::size_t)>& task) {
    if (tasks <= 1 || !tryRun(tasks, task)) {
        for (std::size_t k = 0; k < tasks; ++k) {
            task(k);
        }
    }
}

bool WorkerPool::tryRun(std::size_t tasks, const std::function<void(std::size_t)>& task) {
    startHelpers();
    State& s = *state_;
    if (s.helpers.empty() || s.inUse.test_and_set(std::memory_order_acquire)) {
        return false;
    }
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.task = &task;
        s.tasks = tasks;
        s.next.store(0, std::memory_order_relaxed);
        s.open = true;
        ++s.pass;
    }
    s.wake.notify_all();
    s.take();
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        s.open = false;
        s.done.wait(lock, [&] { return s.joined == 0; });
        s.task = nullptr;
    }
    s.inUse.clear(std::memory_order_release);
    return true;
}

} // namespace vlm
