#include "output/printed_part.h"

#include <QFontMetricsF>

namespace vlm {

namespace {

// Far more characters than any page holds on one line.
constexpr qsizetype shortLine = 4096;

bool leftToRight(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return false;
        default:
            break;
        }
    }
    return true;
}

} // namespace

QString printedPart(const QString& line, const QFontMetricsF& metrics, double width) {
    if (line.size() <= shortLine || !leftToRight(line)) {
        return line;
    }
    // Longer starts until one reaches twice across the page (marks of no width, such as
    // combining accents, may fill a start without taking room).
    for (qsizetype length = shortLine; length < line.size(); length *= 2) {
        qsizetype cut = length;
        if (line[cut - 1].isHighSurrogate()) {
            ++cut;
        }
        // Measured on its own: measuring a part of the whole line lays out the whole.
        QString start = line.first(cut);
        if (metrics.horizontalAdvance(start) >= 2 * width) {
            return start;
        }
    }
    return line;
}

} // namespace vlm
