#pragma once

namespace vlm {

// The single tab stop of the Avail list, in dialog units. It is negative: the text
// after the tab is right-aligned at |tab stop| from the list's left edge, so the
// frequencies form a column near the right edge whatever the list's width.
int tabStopFor(double listWidthTwips, double twipsPerPixel);

// |tabStop| dialog units in pixels; one horizontal dialog unit is a quarter of the
// font's average character width.
double tabStopPixels(int tabStop, double averageCharWidthPixels);

} // namespace vlm
