#include "output/print_document.h"

#include <QCoreApplication>

#include <algorithm>

namespace vlm {

QStringList printedLines(int rollCount, const QString& fileNameShown,
                         std::string_view listingText) {
    QStringList lines{
        QCoreApplication::translate("vlm::PrintCommand", "Result of %1 using").arg(rollCount),
        fileNameShown, QString()};
    // Line by line from the bytes: no copy of the whole listing as one text besides.
    // Every line ends in CR LF, so what follows the last one is no line of its own.
    std::string_view rest = listingText;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    return lines;
}

QList<QStringList> paginate(const QStringList& lines, int linesPerPage) {
    const qsizetype perPage = std::max(linesPerPage, 1);
    QList<QStringList> pages;
    for (qsizetype first = 0; first < lines.size(); first += perPage) {
        pages.append(lines.mid(first, perPage));
    }
    return pages;
}

} // namespace vlm
