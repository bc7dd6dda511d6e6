#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace vlm {

// Every thread the program works on besides the caller's is one of the worker pool's,
// and every pass that runs on several threads goes through here: a pass gives ranges or
// tasks, never threads of its own. The passes give the same results on any number of
// threads: each range's work depends on nothing but the range.

// How many threads a pass may keep busy at once, the caller's included: decided once,
// at the first call, from VLM_THREADS when it holds a count from 1 to 64, else from the
// CPUs this process may use (usableCpus), at most 8.
std::size_t threadBudget();

// Below this many elements a pass is done on the calling thread alone: starting the
// others would cost more than it saves.
inline constexpr std::size_t parallelFrom = std::size_t{1} << 15;

// A pass over elements 0 to n - 1, cut into ranges: one range for fewer than
// parallelFrom elements or when the budget is one thread; else as many ranges for every
// thread of the budget, one each, or more where a range would hold more than `grain`
// elements (shorter ranges for a pass whose ranges should fit a cache, or whose caller
// yields between them). Range k holds the elements begin(k) to end(k) - 1.
class Ranges {
public:
    static constexpr std::size_t anyGrain = SIZE_MAX;

    explicit Ranges(std::size_t n, std::size_t grain = anyGrain); // grain > 0

    std::size_t size() const { return count_; }
    std::size_t elements() const { return n_; }
    std::size_t begin(std::size_t k) const { return n_ * k / count_; }
    std::size_t end(std::size_t k) const { return begin(k + 1); }

private:
    std::size_t n_;
    std::size_t count_;
};

// Runs task(k) for every k in [0, tasks) on the worker pool's threads and the calling
// thread, and returns once every task is done; no more threads than the budget work on
// one pass, the caller's included. A task may run passes of its own: the thread that
// waits for a pass runs that pass's tasks itself while any are left, then runs tasks of
// other passes while it waits for those begun elsewhere, so passes within passes never
// wait for one another. A task that runs out of memory ends early; this throws
// std::bad_alloc once every task is done.
void runTasks(std::size_t tasks, const std::function<void(std::size_t)>& task);
// As runTasks, with `between` called on the calling thread after each task it runs and,
// once no task is left to begin, about every millisecond until the others are done: the
// caller stays responsive during a long pass. When `between` returns true, the tasks not
// yet begun are left out, and this returns false.
bool runTasks(std::size_t tasks, const std::function<void(std::size_t)>& task,
              const std::function<bool()>& between);

// One range of a pass: its number and its elements, begin to end - 1.
struct Range {
    std::size_t index;
    std::size_t begin;
    std::size_t end;
};

// work(range) for every range of `ranges`, as runTasks runs tasks; a pass of one range
// runs here, at once.
template <typename Work> void forEachRange(const Ranges& ranges, Work&& work) {
    if (ranges.size() == 1) {
        work(Range{0, 0, ranges.elements()});
        return;
    }
    runTasks(ranges.size(), [&ranges, &work](std::size_t k) {
        work(Range{k, ranges.begin(k), ranges.end(k)});
    });
}

// The same over n elements cut as Ranges(n, grain) cuts them.
template <typename Work> void forEachRange(std::size_t n, std::size_t grain, Work&& work) {
    forEachRange(Ranges(n, grain), work);
}

// A piece of work run beside the caller on a thread of the worker pool. join(), or
// leaving, waits for it; a piece that no thread has begun by then runs on the calling
// thread instead, or not at all when `orHere` is false. join() passes on its running out
// of memory; join(idle) calls idle() about every millisecond while it waits, and gives up
// waiting when that returns true. Where it is not to run apart, or the budget is one
// thread, it runs here at once (or not at all when `orHere` is false).
class Beside {
public:
    template <typename Work>
    Beside(Work work, bool apart, bool orHere = true) : work_(std::move(work)), orHere_(orHere) {
        // On one CPU a thread beside would only take turns with this one.
        if (!(apart && threadBudget() > 1 && offer()) && orHere_) {
            runHere();
        }
    }
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside(); // waits for the work

    void join();
    // False when idle() asked to stop waiting: the work may still run (leaving waits).
    bool join(const std::function<bool()>& idle);

    // The state of a piece offered to the pool, shared with the thread that takes it.
    struct Offer;

private:
    bool offer();
    void runHere();
    // Waits for a piece begun on another thread, or takes it back; idle() as join(idle).
    bool settle(const std::function<bool()>* idle);

    std::function<void()> work_;
    bool orHere_;
    std::atomic<bool> outOfMemory_{false};
    Offer* offer_ = nullptr; // while the piece is offered or runs apart
};

} // namespace vlm
