#pragma once

#include "base/job.h"

#include <QElapsedTimer>

namespace vlm {

// The window's side of a long job: pending events (among them a click on Cancel) run
// once about 15 ms of work have passed, so the window stays live while a million
// elements cost only a few hundred event passes.
class WindowJob final : public Job {
public:
    explicit WindowJob(const bool& cancelFlag);
    bool cancelled() const override { return cancelFlag_; }

    // Lets every pending event run now, then tells whether the job was cancelled: the
    // yields the job protocol makes outside the per-element loops.
    bool yieldNow();

    // How much work runs between two event passes; tests shorten it so that a timer can
    // stop a job at a chosen step.
    static void setTimeSlice(int milliseconds);

protected:
    bool poll() override;

private:
    const bool& cancelFlag_;
    QElapsedTimer sinceEvents_;
};

} // namespace vlm
