#pragma once

#include <QString>

#include <string>

// The text in UTF-16 with its byte-order mark: Notepad's "Unicode" of old, a
// spreadsheet's "Unicode text".
inline std::string utf16Bytes(const QString& text, bool bigEndian = false) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const QChar c : text) {
        const auto hi = static_cast<char>(c.unicode() >> 8);
        const auto lo = static_cast<char>(c.unicode() & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}
