#include "base/parallel.h"

#include "base/usable_cpus.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <pthread.h>

namespace vlm {

namespace {

// More threads than this rarely help a pass over a few megabytes: memory is the limit.
constexpr std::size_t mostThreads = 8;

// Room for the deepest work a thread of the pool does (a few kilobytes of counters per
// frame, the sanitizers' larger frames) with a wide margin: the work keeps its data on the
// heap, and a thread's default stack (8 MB on Linux) would take address space that a
// program near its memory limit needs.
constexpr std::size_t stackBytes = std::size_t{512} << 10;

// Starts body(arg) on a thread of its own with a small stack, never joined; false when no
// thread could be had.
bool startThread(void* (*body)(void*), void* arg) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread{};
    const bool started = pthread_create(&thread, &attributes, body, arg) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

// The tasks of one call of runTasks (or one piece of work beside), as the pool's threads
// share them.
struct Pass {
    Pass(const std::function<void(std::size_t)>& work, std::size_t count)
        : task(work), tasks(count) {}

    const std::function<void(std::size_t)>& task;
    const std::size_t tasks;
    std::atomic<std::size_t> next{0}; // the next task to begin; tasks and past: none left
    std::atomic<bool> outOfMemory{false};
    // Kept under the pool's lock: the pass is listed (open) while threads of the pool may
    // join it, at most `helpers` at once, and those that did are counted until they leave.
    bool open = false;
    std::size_t helpers = 0;
    std::size_t joined = 0;
    Pass* newer = nullptr;
    Pass* older = nullptr;
    std::condition_variable left; // the last thread has left a pass no longer open

    bool hasWork() const { return next.load(std::memory_order_relaxed) < tasks; }
    bool wantsHelp() const { return joined < helpers && hasWork(); }
    // The next task not yet begun, or `tasks` when there is none.
    std::size_t claim() { return next.fetch_add(1, std::memory_order_relaxed); }
    void leaveOut() { next.store(tasks, std::memory_order_relaxed); }
    void run(std::size_t k) {
        try {
            task(k);
        } catch (const std::bad_alloc&) {
            outOfMemory = true; // this thread may be one that cannot pass it on
        }
    }
};

// The threads kept for the life of the process, so that a pass split into ranges does not
// pay for starting threads each time (tens of microseconds apiece): one per thread of the
// budget, so that a piece of work beside the caller (which is then busy with work of its
// own) still leaves a pass the whole budget. Passes are offered to them oldest first: a
// piece of work beside a pass is taken up before the pass's many short tasks.
class Pool {
public:
    static Pool& shared() {
        // Never destroyed: its threads wait for work until the process ends, and no exit
        // path has to wait for them.
        static Pool* const pool = new Pool;
        return *pool;
    }

    // Offers the pass to the pool, for at most `helpers` of its threads at once, started if
    // need be (all of them for a piece of work beside); false (nothing offered) when the
    // pool has no thread at all.
    bool open(Pass& pass, std::size_t helpers, bool beside = false) {
        if (startedFor(beside ? threadBudget() : helpers) == 0) {
            return false;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            pass.open = true;
            pass.helpers = helpers;
            pass.older = newest_;
            if (newest_ != nullptr) {
                newest_->newer = &pass;
            } else {
                oldest_ = &pass;
            }
            newest_ = &pass;
        }
        wake_.notify_all();
        return true;
    }

    // No thread of the pool joins the pass any more; returns once those that did have
    // left it. Meanwhile the caller runs tasks of the other passes there are, one at a
    // time, and when there are none it waits, looking again about every millisecond: a
    // thread that waits for work begun elsewhere does not leave its CPU idle while there is
    // work to do. `between`, when given, is called after each of those tasks and each wait,
    // and no more once it returns true; then this goes on waiting, or, with `giveUp`,
    // returns at once. The result is whether `between` never returned true.
    bool close(Pass& pass, const std::function<bool()>* between, bool giveUp = false) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (pass.open) {
            unlink(pass);
        }
        bool whole = true;
        while (pass.joined != 0) {
            if (Pass* other = passWithWork()) {
                work(*other, lock, true);
            } else {
                pass.left.wait_for(lock, std::chrono::milliseconds(1));
            }
            if (between != nullptr && whole && pass.joined != 0) {
                lock.unlock();
                whole = !(*between)();
                lock.lock();
                if (!whole && giveUp) {
                    return false;
                }
            }
        }
        return whole;
    }

private:
    Pool() = default;

    static void* serveOn(void* pool) {
        static_cast<Pool*>(pool)->serve();
        return nullptr;
    }

    void serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (Pass* pass = passWithWork()) {
                work(*pass, lock, false);
            } else {
                wake_.wait(lock);
            }
        }
    }

    // The oldest open pass with a task not yet begun and room for one more helper.
    Pass* passWithWork() const {
        Pass* pass = oldest_;
        while (pass != nullptr && !pass->wantsHelp()) {
            pass = pass->newer;
        }
        return pass;
    }

    // Joins the pass (`lock` held) and runs its tasks not yet begun, or one of them.
    void work(Pass& pass, std::unique_lock<std::mutex>& lock, bool one) {
        ++pass.joined;
        lock.unlock();
        for (std::size_t k; (k = pass.claim()) < pass.tasks;) {
            pass.run(k);
            if (one) {
                break;
            }
        }
        lock.lock();
        if (--pass.joined == 0 && !pass.open) {
            pass.left.notify_all();
        }
    }

    void unlink(Pass& pass) {
        (pass.older != nullptr ? pass.older->newer : oldest_) = pass.newer;
        (pass.newer != nullptr ? pass.newer->older : newest_) = pass.older;
        pass.open = false;
    }

    // Threads are started only when a pass first needs them: a program that never splits
    // work (a short roll) starts none. Fewer when no more can be had; the passes then run
    // on those there are.
    std::size_t startedFor(std::size_t threads) {
        const std::size_t wanted = std::min(threads, threadBudget());
        const std::lock_guard<std::mutex> lock(starting_);
        while (started_ < wanted && startThread(&Pool::serveOn, this)) {
            ++started_;
        }
        return started_;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    Pass* oldest_ = nullptr; // the open passes, oldest to newest
    Pass* newest_ = nullptr;
    std::mutex starting_;
    std::size_t started_ = 0;
};

bool runPass(std::size_t tasks, const std::function<void(std::size_t)>& task,
             const std::function<bool()>* between) {
    Pass pass(task, tasks);
    const bool shared = tasks > 1 && threadBudget() > 1 &&
                        Pool::shared().open(pass, std::min(tasks, threadBudget()) - 1);
    bool whole = true;
    for (std::size_t k; (k = pass.claim()) < tasks;) {
        pass.run(k);
        if (between != nullptr && (*between)()) {
            whole = false;
            pass.leaveOut();
        }
    }
    if (shared && !Pool::shared().close(pass, whole ? between : nullptr)) {
        whole = false;
    }
    if (pass.outOfMemory) {
        throw std::bad_alloc();
    }
    return whole;
}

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

Ranges::Ranges(std::size_t n, std::size_t grain) : n_(n), count_(1) {
    const std::size_t width = threadBudget();
    if (n >= parallelFrom && width > 1) {
        // As many ranges for every thread, so that none is left with one range more than
        // the others at the end.
        const std::size_t atMostGrain = n / grain + (n % grain != 0 ? 1 : 0);
        count_ = width * ((atMostGrain + width - 1) / width);
    }
}

void runTasks(std::size_t tasks, const std::function<void(std::size_t)>& task) {
    runPass(tasks, task, nullptr);
}

bool runTasks(std::size_t tasks, const std::function<void(std::size_t)>& task,
              const std::function<bool()>& between) {
    return runPass(tasks, task, between ? &between : nullptr);
}

// A piece of work beside is a pass of one task that the caller does not take at once.
struct Beside::Offer {
    explicit Offer(Beside& beside)
        : task([&beside](std::size_t) { beside.runHere(); }), pass(task, 1) {}

    std::function<void(std::size_t)> task;
    Pass pass;
};

bool Beside::offer() {
    try {
        offer_ = new Offer(*this);
    } catch (const std::bad_alloc&) {
        return false; // then it runs here
    }
    if (Pool::shared().open(offer_->pass, 1, true)) {
        return true;
    }
    delete offer_;
    offer_ = nullptr;
    return false;
}

void Beside::runHere() {
    try {
        work_();
    } catch (const std::bad_alloc&) {
        outOfMemory_ = true;
    }
}

bool Beside::settle(const std::function<bool()>* idle) {
    if (offer_ == nullptr) {
        return true;
    }
    Pass& pass = offer_->pass;
    // Begun by no thread yet: taken back, and done here when it may be.
    const bool here = pass.claim() == 0;
    if (here) {
        Pool::shared().close(pass, nullptr);
        if (orHere_) {
            runHere();
        }
    } else if (!Pool::shared().close(pass, idle, true)) {
        return false; // it still runs: settled once more when this is left
    }
    delete offer_;
    offer_ = nullptr;
    return true;
}

Beside::~Beside() {
    settle(nullptr);
}

void Beside::join() {
    settle(nullptr);
    if (outOfMemory_) {
        throw std::bad_alloc();
    }
}

bool Beside::join(const std::function<bool()>& idle) {
    if (!settle(&idle)) {
        return false;
    }
    join();
    return true;
}

} // namespace vlm
