#pragma once

#include <cstdint>

namespace vlm {

// The link between a long loop and the user interface. A loop calls yield() once per
// element (per line read, draw, selection, listed line) and stops when it returns true.
// The window's job lets pending events run only every so often, so a million elements
// cost a few hundred event passes, while a job in a test can stop at any chosen element.
class Job {
public:
    virtual ~Job() = default;

    // One element done: lets pending events run when it is time, then tells whether the
    // job has been asked to stop.
    bool yield() {
        if (--countdown_ > 0) {
            return false;
        }
        countdown_ = interval_;
        return poll();
    }

    // `n` elements done one after another: the same as n calls of yield(), up to the
    // first that returns true. Returns how many of them were done, the one at which the
    // job asked to stop included, and sets `stopped` to whether it asked.
    std::int32_t yield(std::int32_t n, bool& stopped) {
        std::int32_t done = 0;
        while (n - done >= countdown_) {
            done += countdown_;
            countdown_ = interval_;
            if (poll()) {
                stopped = true;
                return done;
            }
        }
        countdown_ -= n - done;
        stopped = false;
        return n;
    }

    // Whether the job has been asked to stop (the cancel flag), without yielding.
    virtual bool cancelled() const = 0;

    // Called while the job waits for work done on other threads, every millisecond or
    // so: lets pending events run when they are due and tells whether the job has been
    // asked to stop. No element is done, so nothing is counted.
    virtual bool idle() { return cancelled(); }

protected:
    // interval: how many yields make one poll; 1 polls at every element.
    explicit Job(std::int32_t interval = 1) : interval_(interval), countdown_(interval) {}

    // Lets pending events run if they are due and returns cancelled().
    virtual bool poll() = 0;

private:
    std::int32_t interval_;
    std::int32_t countdown_;
};

// A job that never stops and has no events to run: for the command line and benchmarks.
class UninterruptedJob final : public Job {
public:
    UninterruptedJob() : Job(1 << 30) {}
    bool cancelled() const override { return false; }

protected:
    bool poll() override { return false; }
};

} // namespace vlm
