#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vlm {

// A unit-list file whose bytes are valid UTF-8 is UTF-8; any other is Windows-1252, the
// code page files made on Windows use; one that begins with a UTF-16 byte-order mark
// (Notepad's "Unicode" of old) is UTF-16. Everything past the loader is UTF-8.

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// 3 when the bytes begin with the UTF-8 byte-order mark, else 0.
std::size_t utf8BomLength(std::string_view bytes);

// Whether the bytes begin with a UTF-16 byte-order mark, little- or big-endian.
bool hasUtf16Mark(std::string_view bytes);

// When the bytes begin with a UTF-16 byte-order mark (little- or big-endian), replaces
// them with their text in UTF-8, without the mark, and returns true; else leaves them
// as they are. A lone surrogate, or an odd last byte, becomes U+FFFD.
bool utf16ToUtf8(std::string& bytes);

// Appends the Windows-1252 bytes as UTF-8. The five bytes the code page leaves
// undefined become the control characters of the same number, as Windows does.
void appendWindows1252AsUtf8(std::string_view bytes, std::string& out);

} // namespace vlm
