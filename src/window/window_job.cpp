#include "window/window_job.h"

#include <QCoreApplication>

namespace vlm {

namespace {
// Elements between two looks at the clock; a look costs far more than an element.
constexpr std::int32_t elementsPerClockLook = 256;
qint64 sliceMs = 15;
} // namespace

void WindowJob::setTimeSlice(int milliseconds) {
    sliceMs = milliseconds;
}

WindowJob::WindowJob(const bool& cancelFlag) : Job(elementsPerClockLook), cancelFlag_(cancelFlag) {
    sinceEvents_.start();
}

bool WindowJob::yieldNow() {
    QCoreApplication::processEvents();
    sinceEvents_.restart();
    return cancelFlag_;
}

bool WindowJob::poll() {
    if (sinceEvents_.elapsed() >= sliceMs) {
        return yieldNow();
    }
    return cancelFlag_;
}

} // namespace vlm
