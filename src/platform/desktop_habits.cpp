#include "platform/desktop_habits.h"

#include <QtGlobal>

namespace vlm {

#ifdef _WIN32

bool helpOpensInTextEditor() {
    return true;
}

const char* editFileCaption() {
    return QT_TRANSLATE_NOOP("vlm::VLM", "Open selected file with NotePad");
}

#else

bool helpOpensInTextEditor() {
    return false;
}

const char* editFileCaption() {
    return QT_TRANSLATE_NOOP("vlm::VLM", "Open selected file in text editor");
}

#endif

} // namespace vlm
