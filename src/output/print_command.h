#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <string_view>

class QPrinter;

namespace vlm {

class Desktop;

// Prints the listing under its heading (the roll count and the file name shown) on the
// desktop's default printer, without a dialog, as one job; the busy pointer shows while
// it runs. A roll count of 0 prints nothing and shows nothing. When there is no printer,
// or the printer refuses the job, an information box says that nothing was printed, and
// a "Not Enough Memory" box when memory runs out before the job starts. The listing is
// UTF-8, every line ended by CR LF.
void printListing(Desktop& desktop, int rollCount, const QString& fileNameShown,
                  std::string_view listingText);

// Lays the lines out on `printer` from the top of the first page, a new page when the
// next line would not fit, and ends the job. Lines are neither wrapped nor shortened.
// Returns an empty text when the job went through, else why it did not. Throws
// std::bad_alloc, before the job starts, when memory for the pages runs out.
QString printLines(QPrinter& printer, const QStringList& lines);

// Courier New, 12 points, regular; where it is missing, the closest fixed-pitch font.
QFont printFont();

} // namespace vlm
