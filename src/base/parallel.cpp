#include "base/parallel.h"

#include "base/usable_cpus.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <pthread.h>
#include <vector>

namespace vlm {

namespace {

// More threads than this rarely help a pass over a few megabytes: memory is the limit.
constexpr std::size_t mostThreads = 8;

// Room for the deepest work a helper does (a few kilobytes of counters per frame, the
// sanitizers' larger frames) with a wide margin.
constexpr std::size_t stackBytes = std::size_t{512} << 10;

} // namespace

std::size_t threadBudget() {
    static const std::size_t budget = [] {
        const char* setting = std::getenv("VLM_THREADS");
        if (const auto asked = threadsFromSetting(setting ? setting : "")) {
            return *asked;
        }
        return std::min(usableCpus(), mostThreads);
    }();
    return budget;
}

struct WorkThread::Handle {
    pthread_t thread{};
    std::function<void()> work;

    static void* body(void* self) {
        static_cast<Handle*>(self)->work();
        return nullptr;
    }
};

WorkThread::WorkThread(WorkThread&& other) noexcept : handle_(other.handle_) {
    other.handle_ = nullptr;
}

WorkThread& WorkThread::operator=(WorkThread&& other) noexcept {
    if (this != &other) {
        join();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

WorkThread::~WorkThread() {
    join();
}

bool WorkThread::start(std::function<void()> work) {
    join();
    auto* handle = new (std::nothrow) Handle{{}, std::move(work)};
    if (handle == nullptr) {
        return false;
    }
    pthread_attr_t attributes;
    bool started = false;
    if (pthread_attr_init(&attributes) == 0) {
        pthread_attr_setstacksize(&attributes, stackBytes);
        started = pthread_create(&handle->thread, &attributes, &Handle::body, handle) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!started) {
        delete handle;
        return false;
    }
    handle_ = handle;
    return true;
}

void WorkThread::join() {
    if (handle_ != nullptr) {
        pthread_join(handle_->thread, nullptr);
        delete handle_;
        handle_ = nullptr;
    }
}

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::vector<WorkThread> helpers; // started as passes need them, never more than width - 1
    std::mutex starting;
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

    void serve(std::uint64_t seen) {
        std::unique_lock<std::mutex> lock(mutex);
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

    // Helpers for a pass of `passTasks` tasks, started only when a pass first needs them:
    // a program that never splits work (a short roll) starts none. Fewer when no more
    // threads can be had; the passes then run on those there are.
    std::size_t helpersFor(std::size_t passTasks, std::size_t width) {
        const std::size_t wanted = std::min(passTasks, width) - 1;
        const std::lock_guard<std::mutex> lock(starting);
        while (helpers.size() < wanted) {
            std::uint64_t now = 0;
            {
                const std::lock_guard<std::mutex> passLock(mutex);
                now = pass; // a pass of the past is not joined
            }
            WorkThread helper;
            if (!helper.start([this, now] { serve(now); })) {
                break;
            }
            helpers.push_back(std::move(helper));
        }
        return helpers.size();
    }
};

WorkerPool::WorkerPool() : state_(new State) {}

WorkerPool& WorkerPool::shared() {
    // Never destroyed: its helpers wait for work until the process ends, and no exit
    // path has to wait for them.
    static WorkerPool* const pool = new WorkerPool;
    return *pool;
}

std::size_t WorkerPool::width() {
    return threadBudget();
}

void WorkerPool::run(std::size_t tasks, const std::function<void(std::size_t)>& task) {
    if (tasks <= 1 || !tryRun(tasks, task)) {
        for (std::size_t k = 0; k < tasks; ++k) {
            task(k);
        }
    }
}

bool WorkerPool::tryRun(std::size_t tasks, const std::function<void(std::size_t)>& task) {
    return tryRun(tasks, task, nullptr).has_value();
}

bool WorkerPool::run(std::size_t tasks, const std::function<void(std::size_t)>& task,
                     const std::function<bool()>& between) {
    if (const std::optional<bool> ran = tryRun(tasks, task, &between)) {
        return *ran;
    }
    for (std::size_t k = 0; k < tasks; ++k) {
        task(k);
        if (k + 1 < tasks && between()) {
            return false;
        }
    }
    return true;
}

std::optional<bool> WorkerPool::tryRun(std::size_t tasks,
                                       const std::function<void(std::size_t)>& task,
                                       const std::function<bool()>* between) {
    State& s = *state_;
    if (tasks <= 1 || width() == 1 || s.inUse.test_and_set(std::memory_order_acquire)) {
        return std::nullopt;
    }
    if (s.helpersFor(tasks, width()) == 0) {
        s.inUse.clear(std::memory_order_release);
        return std::nullopt;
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
    bool complete = true;
    // Leaves out the tasks no one has begun.
    const auto stop = [&] {
        complete = false;
        s.next.store(tasks, std::memory_order_relaxed);
    };
    for (std::size_t k; (k = s.next.fetch_add(1, std::memory_order_relaxed)) < tasks;) {
        task(k);
        if (between != nullptr && (*between)()) {
            stop();
        }
    }
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        s.open = false;
        const auto finished = [&] { return s.joined == 0; };
        if (between == nullptr) {
            s.done.wait(lock, finished);
        }
        while (!s.done.wait_for(lock, std::chrono::milliseconds(1), finished)) {
            if (complete) {
                lock.unlock();
                if ((*between)()) {
                    stop();
                }
                lock.lock();
            }
        }
        s.task = nullptr;
    }
    s.inUse.clear(std::memory_order_release);
    return complete;
}

} // namespace vlm
