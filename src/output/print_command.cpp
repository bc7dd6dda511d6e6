#include "output/print_command.h"
#include "platform/busy_pointer.h"

#include "output/print_document.h"
#include "output/printed_part.h"
#include "platform/desktop.h"
#include "table/list_texts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace vlm {

namespace {

const QString printTitle = QStringLiteral("Print");

QString refusal(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return QStringLiteral("the file ") + printer.outputFileName() +
               QStringLiteral(" could not be written");
    }
    if (printer.printerName().isEmpty()) {
        return QStringLiteral("the printer did not accept the job");
    }
    return QStringLiteral("the printer ") + printer.printerName() +
           QStringLiteral(" did not accept the job");
}

} // namespace

QFont printFont() {
    QFont font(QStringLiteral("Courier New"));
    // Where Courier New is missing, fontconfig or the hint picks a fixed-pitch face
    // (Liberation Mono on Debian, metric-compatible with it).
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(false);
    font.setPointSize(12);
    return font;
}

QString printLines(QPrinter& printer, const QStringList& lines) {
    // The pages are made before the job starts: memory that runs out there prints nothing.
    const QFont font = printFont();
    const QFontMetricsF metrics(font, &printer);
    const double lineHeight = std::max(metrics.lineSpacing(), 1.0);
    const int linesPerPage = static_cast<int>(std::floor(printer.height() / lineHeight));
    QStringList drawn;
    drawn.reserve(lines.size());
    for (const QString& line : lines) {
        drawn << printedPart(line, metrics, printer.width());
    }
    const QList<QStringList> pages = paginate(drawn, linesPerPage);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return refusal(printer);
    }
    painter.setFont(font);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return refusal(printer);
        }
        double baseline = metrics.ascent();
        for (const QString& line : pages[page]) {
            painter.drawText(QPointF(0.0, baseline), line);
            baseline += lineHeight;
        }
    }
    if (!painter.end()) {
        return refusal(printer);
    }
    return {};
}

void printListing(Desktop& desktop, int rollCount, const QString& fileNameShown,
                  std::string_view listingText) {
    if (rollCount == 0) {
        return;
    }
    QString title = printTitle;
    QString failure;
    try {
        const BusyPointer busy;
        const std::unique_ptr<QPrinter> printer = desktop.defaultPrinter();
        if (!printer) {
            failure = QStringLiteral("No printer is available, so nothing was printed.");
        } else {
            const QString reason =
                printLines(*printer, printedLines(rollCount, fileNameShown, listingText));
            if (!reason.isEmpty()) {
                failure = QStringLiteral("Nothing was printed: ") + reason + QLatin1Char('.');
            }
        }
    } catch (const std::bad_alloc&) {
        title = QString::fromUtf8(list_text::outOfMemoryTitle.data(),
                                  static_cast<qsizetype>(list_text::outOfMemoryTitle.size()));
        failure = QStringLiteral("Printing the listing needs more memory than is free, so "
                                 "nothing was printed.");
    }
    // The pointer is back before the box asks for a click.
    if (!failure.isEmpty()) {
        desktop.message(title, failure);
    }
}

} // namespace vlm
