#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <string_view>

namespace vlm {

// The printed listing as lines: "Result of <rollCount> using", the file name shown by
// the file list (empty when none is selected), an empty line, then one line for each
// CR LF-terminated line of the listing (UTF-8). rollCount is the number of rolls, not of
// listing lines (a grouped listing has fewer). The caller decides that a roll count
// of 0 prints nothing.
QStringList printedLines(int rollCount, const QString& fileNameShown, std::string_view listingText);

// Splits the lines into pages of at most linesPerPage lines (at least one), in order.
// Lines are neither wrapped nor shortened, and the heading is not repeated.
QList<QStringList> paginate(const QStringList& lines, int linesPerPage);

} // namespace vlm
