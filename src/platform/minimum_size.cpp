#include "platform/minimum_size.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <windows.h>
#endif

namespace vlm {

#ifdef Q_OS_WIN
namespace {

// Watches the size changes that Windows is asked for on behalf of one window.
class MinimumSizeGuard final : public QAbstractNativeEventFilter {
public:
    explicit MinimumSizeGuard(QWidget* window) : window_(window) {}

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* msg = static_cast<const MSG*>(message);
        // Never winId(): asked while messages are handled, it would make the window.
        if (!window_ || msg->message != WM_WINDOWPOSCHANGING ||
            msg->hwnd != reinterpret_cast<HWND>(window_->internalWinId())) {
            return false;
        }
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(msg->lParam);
        if ((pos->flags & SWP_NOSIZE) != 0 || pending_) {
            return false;
        }
        MINMAXINFO limits{};
        SendMessageW(msg->hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        if (pos->cx >= limits.ptMinTrackSize.x && pos->cy >= limits.ptMinTrackSize.y) {
            return false;
        }
        // Windows keeps the window at its minimum, but the frame around it may already
        // be smaller: once this change is over, a size change of the window's own puts
        // the frame around it again.
        pending_ = true;
        QTimer::singleShot(0, window_, [this] {
            pending_ = false;
            if (window_ && window_->windowState() == Qt::WindowNoState) {
                const QSize size = window_->size();
                window_->resize(size.width(), size.height() + 1);
                window_->resize(size);
            }
        });
        return false;
    }

private:
    QPointer<QWidget> window_;
    bool pending_ = false;
};

} // namespace
#endif

void keepMinimumSize(QWidget* window) {
#ifdef Q_OS_WIN
    auto* guard = new MinimumSizeGuard(window);
    QCoreApplication::instance()->installNativeEventFilter(guard);
    QObject::connect(window, &QObject::destroyed, [guard] {
        if (QCoreApplication::instance()) {
            QCoreApplication::instance()->removeNativeEventFilter(guard);
        }
        delete guard;
    });
#else
    Q_UNUSED(window);
#endif
}

} // namespace vlm
