#pragma once

#include "base/job.h"

#include <QElapsedTimer>

#include <chrono>

namespace vlm {

// The window's side of a long job: pending events (among them a click on Cancel) run
// once a time slice of work has passed, so the window stays live while a million
// elements cost only a few hundred event passes.
class WindowJob final : public Job {
public:
    // About a frame: a click on Cancel is seen within a frame or two.
    static constexpr std::chrono::milliseconds defaultSlice{15};

    // slice: how much work runs between two event passes.
    WindowJob(const bool& cancelFlag, std::chrono::milliseconds slice);
    bool cancelled() const override { return cancelFlag_; }

    // Lets every pending event run now, then tells whether the job was cancelled: the
    // yields the job protocol makes outside the per-element loops.
    bool yieldNow();
    bool idle() override { return poll(); }

protected:
    bool poll() override;

private:
    const bool& cancelFlag_;
    const qint64 sliceMs_;
    QElapsedTimer sinceEvents_;
};

} // namespace vlm
