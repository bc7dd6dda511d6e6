#include "platform/paste_requests.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vlm {

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name, std::uint16_t length) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, length, name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Sees every event before Qt handles it, and keeps what the one in hand asks for. Qt
// answers a selection request within the handling of its event, so the flag holds
// exactly while Qt renders the text for it.
class PasteRequestFilter final : public QAbstractNativeEventFilter {
public:
    bool converting = false;

    void watch(xcb_connection_t* connection) {
        if (connection != connection_) {
            connection_ = connection;
            text_ = atomNamed(connection, "TEXT", 4);
            // A request for several targets at once may hold STRING or TEXT among them.
            multiple_ = atomNamed(connection, "MULTIPLE", 8);
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        converting = false;
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const xcb_atom_t target =
                static_cast<const xcb_selection_request_event_t*>(message)->target;
            converting = target == XCB_ATOM_STRING ||
                         (target != XCB_ATOM_NONE && (target == text_ || target == multiple_));
        }
        return false; // Qt handles every event as ever
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t text_ = XCB_ATOM_NONE;
    xcb_atom_t multiple_ = XCB_ATOM_NONE;
};

PasteRequestFilter& filter() {
    static PasteRequestFilter instance;
    return instance;
}

} // namespace

void watchPasteRequests() {
    auto* x11 = qGuiApp == nullptr ? nullptr
                                   : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return; // not on X11
    }
    filter().watch(x11->connection());
    // Installing it again only keeps it where it is.
    qGuiApp->installNativeEventFilter(&filter());
}

bool convertingPasteRequest() {
    return filter().converting;
}

} // namespace vlm
