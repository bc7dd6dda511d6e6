#pragma once

namespace vlm {

// Where the desktop asks for the clipboard's text in an 8-bit form the toolkit makes
// itself from UTF-8 (an X11 program asking for STRING or TEXT, which Qt answers with a
// Latin-1 copy of its own), the request being answered is watched: while the toolkit
// answers such a request, convertingPasteRequest() is true. Watching starts with the
// first call of watchPasteRequests() (again after a new application object); where the
// desktop has no such requests, both do nothing.
void watchPasteRequests();
bool convertingPasteRequest();

} // namespace vlm
