#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace vlm {

// How many threads a pass may keep busy at once, the caller's included: decided once,
// at the first call, from VLM_THREADS when it holds a count from 1 to 64, else from the
// CPUs this process may use (usableCpus), at most 8.
std::size_t threadBudget();

// A thread for one piece of work, started with a small stack: the work done on helper
// threads keeps its data on the heap, and a thread's default stack (8 MB on Linux) would
// take address space that a program near its memory limit needs.
class WorkThread {
public:
    WorkThread() = default;
    WorkThread(const WorkThread&) = delete;
    WorkThread& operator=(const WorkThread&) = delete;
    WorkThread(WorkThread&& other) noexcept;
    WorkThread& operator=(WorkThread&& other) noexcept;
    ~WorkThread(); // waits for the work

    // Starts `work` (which must not throw) on a thread of its own; false, with nothing
    // started, when no thread could be had.
    bool start(std::function<void()> work);
    bool running() const { return handle_ != nullptr; }
    void join();

private:
    struct Handle;
    Handle* handle_ = nullptr;
};

// A few worker threads kept for the life of the process, so that a pass split into ranges
// does not pay for starting threads each time (tens of microseconds apiece). Passes that
// use it give the same results on any number of threads: each range's work depends on
// nothing but the range.
class WorkerPool {
public:
    // The pool every pass shares; its threads start as passes first need them.
    static WorkerPool& shared();

    // How many threads run tasks at once, the caller's included (1: no helpers): the
    // thread budget.
    std::size_t width();

    // Runs task(k) for every k in [0, tasks) on the helpers and the calling thread, and
    // returns when all are done. The tasks must not throw. One pass at a time: a call
    // made while another runs (from another thread) runs its tasks on its own thread.
    void run(std::size_t tasks, const std::function<void(std::size_t)>& task);
    // As run, when the helpers are free; false, with nothing run, when they are busy with
    // another pass or none can be had, so that the caller can find threads elsewhere.
    bool tryRun(std::size_t tasks, const std::function<void(std::size_t)>& task);
    // As run, with `between` called on the calling thread after each task it runs and,
    // once no task is left to begin, about every millisecond until the helpers are done:
    // the caller stays responsive during a long pass. When `between` returns true, the
    // tasks not yet begun are left out, and this returns false.
    bool run(std::size_t tasks, const std::function<void(std::size_t)>& task,
             const std::function<bool()>& between);

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

private:
    WorkerPool();
    // As tryRun, calling `between` (when given) as run does: nothing when the helpers
    // could not be had, else whether every task ran.
    std::optional<bool> tryRun(std::size_t tasks, const std::function<void(std::size_t)>& task,
                               const std::function<bool()>* between);
    ~WorkerPool() = default; // never called: the shared pool lives as long as the process
    struct State;
    State* state_;
};

} // namespace vlm
