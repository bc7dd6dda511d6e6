#include "platform/clipboard_text.h"

#include "platform/paste_requests.h"

#include <new>
#include <utility>

namespace vlm {

namespace {

const QString plainText = QStringLiteral("text/plain");
const QString utf8Text = QStringLiteral("text/plain;charset=utf-8");

// Whether `bytes` more could be had now. The block is let go at once; the volatile keeps
// the compiler from leaving the request out.
bool roomFor(qsizetype bytes) {
    void* volatile block = ::operator new(static_cast<std::size_t>(bytes), std::nothrow);
    const bool free = block != nullptr;
    ::operator delete(block);
    return free;
}

} // namespace

ClipboardText::ClipboardText(QByteArray utf8) : utf8_(std::move(utf8)) {
    watchPasteRequests();
}

QStringList ClipboardText::formats() const {
    // The second names the bytes as they are, for a desktop that asks for it by name.
    return {plainText, utf8Text};
}

QVariant ClipboardText::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType != plainText && mimeType != utf8Text) {
        return {};
    }
    try {
        if (type.id() == QMetaType::QString) {
            const QString text = QString::fromUtf8(utf8_);
            // Whoever asks for it converts it again: to UTF-8 (up to three bytes a unit at
            // first) or, on Windows, to a copy with CR LF line ends.
            return roomFor(3 * text.size()) ? QVariant(text) : QVariant();
        }
        // The toolkit makes an 8-bit copy of a UTF-16 copy: room for both, or no text.
        if (convertingPasteRequest() && !roomFor(3 * utf8_.size())) {
            return QVariant(QByteArray());
        }
        return QVariant(utf8_);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace vlm
