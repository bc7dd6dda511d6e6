#include "platform/paste_requests.h"

namespace vlm {

// Here the toolkit asks for the text itself, as a QString, which the clipboard's text
// converts (with room for the copy made of it).
void watchPasteRequests() {}

bool convertingPasteRequest() {
    return false;
}

} // namespace vlm
