#include "output/print_document.h"

#include <QCoreApplication>

#include <algorithm>

namespace vlm {

QStringList printedLines(int rollCount, const QString& fileNameShown, const QString& listingText) {
    QStringList lines{
        QCoreApplication::translate("vlm::PrintCommand", "Result of %1 using").arg(rollCount),
        fileNameShown, QString()};
    QStringList listing = listingText.split(QStringLiteral("\r\n"));
    // Every listing line ends in CR LF, so the split leaves an empty piece after the
    // last one (and a single empty piece for an empty listing); it is no line of its own.
    if (listing.last().isEmpty()) {
        listing.removeLast();
    }
    lines += listing;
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
