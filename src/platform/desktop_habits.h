#pragma once

namespace vlm {

// What each system's users expect where the systems differ.

// Whether the help file opens in the system's text editor: on Windows, in Notepad (or the
// program chosen for text files), which is never this program. Elsewhere the program
// shows it in a window of its own: a desktop's program for text files may be this one,
// which would hand the file on again and again.
bool helpOpensInTextEditor();

// The caption of the file list's menu item that opens the selected file for editing, in
// English: the window translates it (context "vlm::VLM").
const char* editFileCaption();

} // namespace vlm
