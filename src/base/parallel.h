#pragma once

#include <cstddef>
#include <functional>

namespace vlm {

// A few worker threads kept for the life of the process, so that a pass split into ranges
// does not pay for starting threads each time (tens of microseconds apiece). Passes that
// use it give the same results on any number of threads: each range's work depends on
// nothing but the range.
class WorkerPool {
public:
    // The pool every pass shares; its threads start when a pass first needs them (width,
    // or a run of more than one task).
    static WorkerPool& shared();

    // How many threads run tasks at once, the caller's included (1: no helpers).
    std::size_t width();

    // Runs task(k) for every k in [0, tasks) on the helpers and the calling thread, and
    // returns when all are done. The tasks must not throw. One pass at a time: a call
    // made while another runs (from another thread) runs its tasks on its own thread.
    void run(std::size_t tasks, const std::function<void(std::size_t)>& task);
    // As run, when the helpers are free; false, with nothing run, when they are busy with
    // another pass or there are none, so that the caller can find threads elsewhere.
    bool tryRun(std::size_t tasks, const std::function<void(std::size_t)>& task);

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

private:
    WorkerPool();
    ~WorkerPool() = default; // never called: the shared pool lives as long as the process
    void startHelpers();
    struct State;
    State* state_;
};

} // namespace vlm
