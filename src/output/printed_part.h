#pragma once

#include <QString>

class QFontMetricsF;

namespace vlm {

// What of a printed line is drawn on a page `width` wide (in the device units of
// `metrics`, whose font it is drawn in). The page shows a line's start and cuts off the
// rest, so drawing the whole line and drawing a start of it that already reaches twice
// across the page put the same marks on the page; only the second needs no memory and
// time for the millions of characters a line may have beyond the edge. That start is
// taken only where it is sure to look the same: from a line far longer than a page holds,
// all of its text left to right (right-to-left text and direction marks can bring later
// characters onto the page), never between the halves of a surrogate pair. Any other
// line is drawn whole.
QString printedPart(const QString& line, const QFontMetricsF& metrics, double width);

} // namespace vlm
