#include "window/tab_stops.h"

#include "table/number_reading.h"

#include <cmath>
#include <cstdlib>

namespace vlm {

namespace {

// Nearest integer, halves to the even neighbour, as everywhere in the program.
int rounded(double v) {
    return static_cast<int>(roundHalfEven(v));
}

} // namespace

int tabStopFor(double listWidthTwips, double twipsPerPixel) {
    // Width and twips per pixel are single precision; the rest is double.
    const float pixels = static_cast<float>(listWidthTwips) / static_cast<float>(twipsPerPixel);
    const int x = rounded(pixels * 0.65 - 15);
    if (twipsPerPixel > 13) {
        return -x;
    }
    return rounded(-x * 0.94);
}

double tabStopPixels(int tabStop, double averageCharWidthPixels) {
    return std::abs(tabStop) * averageCharWidthPixels / 4.0;
}

} // namespace vlm
