#include "window/window_job.h"

#include <QCoreApplication>

namespace vlm {

namespace {
// Elements between two looks at the clock; a look costs far more than an element.
constexpr std::int32_t elementsPerClockLook = 256;
} // namespace

WindowJob::WindowJob(const bool& cancelFlag, QElapsedTimer& sinceEvents,
                     std::chrono::milliseconds slice)
    : Job(elementsPerClockLook), cancelFlag_(cancelFlag), sinceEvents_(sinceEvents),
      sliceMs_(slice.count()) {
    if (!sinceEvents_.isValid()) {
        sinceEvents_.start();
    }
}

bool WindowJob::yieldNow() {
    QCoreApplication::processEvents();
    sinceEvents_.restart();
    return cancelFlag_;
}

bool WindowJob::poll() {
    if (sinceEvents_.elapsed() >= sliceMs_) {
        return yieldNow();
    }
    return cancelFlag_;
}

} // namespace vlm
