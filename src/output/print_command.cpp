#include "output/print_command.h"
#include "platform/busy_pointer.h"

#include "output/print_document.h"
#include "output/printed_part.h"
#include "platform/desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace vlm {

namespace {

QString translated(const char* text) {
    return QCoreApplication::translate("vlm::PrintCommand", text);
}

QString refusal(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return translated(
                   QT_TRANSLATE_NOOP("vlm::PrintCommand", "the file %1 could not be written"))
            .arg(printer.outputFileName());
    }
    if (printer.printerName().isEmpty()) {
        return translated(
            QT_TRANSLATE_NOOP("vlm::PrintCommand", "the printer did not accept the job"));
    }
    return translated(
               QT_TRANSLATE_NOOP("vlm::PrintCommand", "the printer %1 did not accept the job"))
        .arg(printer.printerName());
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
    QString title = translated(QT_TRANSLATE_NOOP("vlm::PrintCommand", "Print"));
    QString failure;
    try {
        const BusyPointer busy;
        const std::unique_ptr<QPrinter> printer = desktop.defaultPrinter();
        if (!printer) {
            failure = translated(QT_TRANSLATE_NOOP(
                "vlm::PrintCommand", "No printer is available, so nothing was printed."));
        } else {
            const QString reason =
                printLines(*printer, printedLines(rollCount, fileNameShown, listingText));
            if (!reason.isEmpty()) {
                failure =
                    translated(QT_TRANSLATE_NOOP("vlm::PrintCommand", "Nothing was printed: %1."))
                        .arg(reason);
            }
        }
    } catch (const std::bad_alloc&) {
        title = translated(QT_TRANSLATE_NOOP("vlm::PrintCommand", "Not Enough Memory"));
        failure = translated(QT_TRANSLATE_NOOP(
            "vlm::PrintCommand",
            "Printing the listing needs more memory than is free, so nothing was printed."));
    }
    // The pointer is back before the box asks for a click.
    if (!failure.isEmpty()) {
        desktop.message(title, failure);
    }
}

} // namespace vlm
