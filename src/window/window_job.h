#pragma once

#include "base/job.h"

#include <QElapsedTimer>

#include <chrono>

namespace vlm {

// The window's side of a long job: pending events (among them a click on Cancel) run
// once a time slice of work has passed since they last ran, so the window stays live
// while a million elements cost only a few hundred event passes.
class WindowJob final : public Job {
public:
    // Less than a frame: with the longest stretch a step runs on the worker pool between
    // two yields (a few milliseconds), a click on Cancel is seen within 20 ms.
    static constexpr std::chrono::milliseconds defaultSlice{10};

    // sinceEvents: when events last ran, restarted at every event pass. Every step of a
    // job is a job of its own, and a chain of steps each shorter than a slice must still
    // let events run: the steps share the window's one clock. slice: how much work runs
    // between two event passes.
    WindowJob(const bool& cancelFlag, QElapsedTimer& sinceEvents, std::chrono::milliseconds slice);
    bool cancelled() const override { return cancelFlag_; }

    // Lets every pending event run now, then tells whether the job was cancelled: the
    // yields the job protocol makes outside the per-element loops.
    bool yieldNow();
    bool idle() override { return poll(); }

protected:
    bool poll() override;

private:
    const bool& cancelFlag_;
    QElapsedTimer& sinceEvents_;
    const qint64 sliceMs_;
};

} // namespace vlm
