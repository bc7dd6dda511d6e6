#include "window/layout.h"

#include "table/number_reading.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vlm {

namespace {

constexpr std::array<ControlDesign, 22> kDesign{{
    {"PickButton", {3450, 5115, 1395, 375}, 2},  {"Frame", {0, 0, 9585, 5760}, 9},
    {"Dir1", {75, 810, 3120, 1665}, 8},          {"Div", {3300, -45, 45, 5625}, 12},
    {"File1", {75, 2715, 3120, 2820}, 0},        {"Avail", {3435, 225, 2955, 4155}, 11},
    {"NumUnits", {3630, 4680, 1020, 315}, 1},    {"SortOpt", {5505, 4725, 2100, 270}, 3},
    {"GroupOpt", {5505, 5145, 2100, 270}, 4},    {"CopyButton", {7995, 4605, 1395, 375}, 5},
    {"PrintButton", {7995, 5115, 1395, 375}, 6}, {"Drive1", {75, 225, 1275, 315}, 7},
    {"Phantom", {6165, 555, 2955, 4155}, 20},    {"Selected", {6510, 225, 2850, 4155}, 10},
    {"Phantom2", {7470, 30, 2955, 4155}, 21},    {"Label1_0", {75, 585, 1290, 300}, 19},
    {"Label1_1", {90, 2505, 1125, 210}, 18},     {"Label1_2", {3450, 0, 2625, 300}, 17},
    {"Label1_3", {6525, 0, 2625, 300}, 16},      {"Label1_4", {3480, 4455, 1335, 300}, 15},
    {"Info", {75, 5595, 9315, 285}, 14},         {"Label1_5", {75, 0, 735, 300}, 13},
}};

constexpr int kDivDesignLeft = 3300;
constexpr int kDivMinLeft = 2000;
// The right-hand area keeps this much while the window is wide enough for it.
constexpr int kRightAreaMinWidth = 5060;

// Nearest integer, halves to the even neighbour, as everywhere in the program.
int rounded(double v) {
    return static_cast<int>(roundHalfEven(v));
}

Placement design(std::string_view name) {
    return findDesign(name)->rect;
}

// Step one of the placement: where the separator's left edge ends up, before the
// right-hand area's minimum is applied. Not rounded yet.
double wantedDivLeft(const LayoutInput& in) {
    double left = in.divLeft;
    if (!in.divMoved) {
        // The product is single precision, as the ratio is.
        const float scaled = static_cast<float>(in.clientWidth) * in.divRatio;
        // A ratio that was never set properly (0/0) leaves the separator where it is.
        if (std::isfinite(scaled)) {
            left = scaled;
        }
    }
    if (!std::isfinite(left) || left < kDivMinLeft) {
        left = kDivMinLeft;
    }
    // Beyond the right edge the right-hand minimum decides anyway; capping here keeps
    // the rounding below within int for any input.
    return std::min(left, static_cast<double>(std::max(in.clientWidth, kDivMinLeft)));
}

} // namespace

std::span<const ControlDesign> designControls() {
    return kDesign;
}

const ControlDesign* findDesign(std::string_view name) {
    const auto it = std::find_if(kDesign.begin(), kDesign.end(),
                                 [name](const ControlDesign& c) { return c.name == name; });
    return it == kDesign.end() ? nullptr : &*it;
}

LayoutResult computeLayout(const LayoutInput& in) {
    const int w = in.clientWidth;
    const int h = in.clientHeight;
    LayoutResult r;

    double divLeft = wantedDivLeft(in);
    int divShift = rounded(divLeft - kDivDesignLeft);
    if (w - (divShift + kDivDesignLeft) < kRightAreaMinWidth) {
        // Too narrow for both minimums: the separator's 2000 wins.
        divShift = std::max(w - kRightAreaMinWidth - kDivDesignLeft, kDivMinLeft - kDivDesignLeft);
        divLeft = divShift + kDivDesignLeft;
    }
    const int extraWidth = w - 9480 - divShift;
    const int extraHeight = h - 5940;

    // The fractional shares are rounded once and reused, so that the controls that
    // line up or touch in the design still do: Avail grows by the rounded half and
    // Selected by the rest (its right edge stays 120 from the client's), Dir1 grows by
    // the rounded 37 % and File1 by the rest (its bottom follows the client's exactly).
    const int availExtra = rounded(extraWidth / 2.0);
    const int selectedExtra = extraWidth - availExtra;
    const int dirExtra = rounded(0.37 * extraHeight);
    const int fileExtra = extraHeight - dirExtra;

    r.frame = {0, 0, w + 100, h + 100};

    r.info = design("Info");
    r.info.top = extraHeight + 5610;
    r.info.width = extraWidth + 9315 + divShift;

    r.div = design("Div");
    r.div.left = divShift + kDivDesignLeft;
    r.div.height = extraHeight + 5625;

    r.pickButton = design("PickButton");
    r.pickButton.left = divShift + 3450;
    r.pickButton.top = extraHeight + 5115;

    r.printButton = design("PrintButton");
    r.printButton.left = extraWidth + 7995 + divShift;
    r.printButton.top = extraHeight + 5115;

    r.copyButton = design("CopyButton");
    r.copyButton.left = extraWidth + 7995 + divShift;
    r.copyButton.top = extraHeight + 4605;

    r.numUnits = design("NumUnits");
    r.numUnits.left = divShift + 3637;
    r.numUnits.top = extraHeight + 4680;

    r.label1_4 = design("Label1_4");
    r.label1_4.left = divShift + 3480;
    r.label1_4.top = extraHeight + 4455;

    r.sortOpt = design("SortOpt");
    r.sortOpt.left = divShift + 5505 + availExtra;
    r.sortOpt.top = extraHeight + 4725;

    r.groupOpt = design("GroupOpt");
    r.groupOpt.left = divShift + 5505 + availExtra;
    r.groupOpt.top = extraHeight + 5145;

    // Both lists are 50 taller than their design height: 4155 + 50.
    const int listHeight = extraHeight + 4155 + 50;
    r.avail = {divShift + 3435, 225, availExtra + 2955, listHeight};
    r.phantom = r.avail;
    r.selected = {divShift + 6510 + availExtra, 225, selectedExtra + 2850, listHeight};
    r.phantom2 = r.selected;

    r.dir1 = {75, 810, divShift + 3120, 1665 + dirExtra};
    r.file1 = {75, 2715 + dirExtra, divShift + 3120, 2820 + fileExtra};

    r.label1_1 = design("Label1_1");
    r.label1_1.left = 90;
    r.label1_1.top = 2505 + dirExtra;

    r.label1_2 = design("Label1_2");
    r.label1_2.left = divShift + 3470;

    r.label1_3 = design("Label1_3");
    r.label1_3.left = divShift + 6540 + availExtra;

    r.divLeft = divLeft;
    r.divShift = divShift;
    r.extraWidth = extraWidth;
    r.extraHeight = extraHeight;
    // With no width there is no ratio to take; the old one stays.
    r.divRatio = w > 0 ? static_cast<float>(divLeft / w) : in.divRatio;
    return r;
}

std::array<NamedPlacement, 19> LayoutResult::inOrder() const {
    return {{
        {"Frame", frame},
        {"Info", info},
        {"Div", div},
        {"PickButton", pickButton},
        {"PrintButton", printButton},
        {"CopyButton", copyButton},
        {"NumUnits", numUnits},
        {"Label1_4", label1_4},
        {"SortOpt", sortOpt},
        {"GroupOpt", groupOpt},
        {"Avail", avail},
        {"Phantom", phantom},
        {"Selected", selected},
        {"Phantom2", phantom2},
        {"Dir1", dir1},
        {"File1", file1},
        {"Label1_1", label1_1},
        {"Label1_2", label1_2},
        {"Label1_3", label1_3},
    }};
}

namespace {

// One axis of a rectangle: where it starts and its length.
struct Span {
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
};

bool overlap(Span a, Span b) {
    return a.start < b.end() && b.start < a.end();
}

// `span` made `needed` long within [low, high]: on the far side only, or half on each
// side with what one side cannot take given to the other.
Span grow(Span span, int needed, int low, int high, bool bothSides) {
    const int missing = needed - span.length;
    if (missing <= 0) {
        return span;
    }
    const int roomBefore = std::max(0, span.start - low);
    const int roomAfter = std::max(0, high - span.end());
    int before = bothSides ? std::min(missing / 2, roomBefore) : 0;
    const int after = std::min(missing - before, roomAfter);
    if (bothSides) {
        before = std::min(missing - after, roomBefore);
    }
    return {span.start - before, span.length + before + after};
}

// The free stretch around `along` on one axis, given the rectangles that share the
// other axis with it (`across`) and do not overlap it already.
std::pair<int, int> freeStretch(Span along, Span across, std::span<const Placement> others,
                                bool horizontal, int low, int high) {
    for (const Placement& o : others) {
        const Span oAlong = horizontal ? Span{o.left, o.width} : Span{o.top, o.height};
        const Span oAcross = horizontal ? Span{o.top, o.height} : Span{o.left, o.width};
        if (o.width <= 0 || o.height <= 0 || !overlap(across, oAcross) || overlap(along, oAlong)) {
            continue;
        }
        if (oAlong.start >= along.end()) {
            high = std::min(high, oAlong.start);
        } else {
            low = std::max(low, oAlong.end());
        }
    }
    return {low, high};
}

} // namespace

Placement growForText(const Placement& rect, int neededWidth, int neededHeight, TextGrowth growth,
                      std::span<const Placement> others, const Placement& bounds) {
    Span x{rect.left, rect.width};
    Span y{rect.top, rect.height};
    const bool bothSides = growth == TextGrowth::BothSides;
    auto [left, right] = freeStretch(x, y, others, true, bounds.left, bounds.left + bounds.width);
    x = grow(x, neededWidth, left, right, bothSides);
    auto [top, bottom] = freeStretch(y, x, others, false, bounds.top, bounds.top + bounds.height);
    y = grow(y, neededHeight, top, bottom, true);
    return {x.start, y.start, x.length, y.length};
}

std::optional<OuterSize> enforceMinimumOuterSize(int outerWidth, int outerHeight) {
    if (outerWidth >= kMinOuterWidth && outerHeight >= kMinOuterHeight) {
        return std::nullopt;
    }
    return OuterSize{std::max(outerWidth, kMinOuterWidth), std::max(outerHeight, kMinOuterHeight)};
}

double twipsPerPixel(double logicalDpi) {
    return 1440.0 / logicalDpi;
}

int twipsToPixels(double twips, double tpp) {
    return rounded(twips / tpp);
}

double pixelsToTwips(double pixels, double tpp) {
    return pixels * tpp;
}

Placement toPixels(const Placement& twips, double tpp) {
    const int left = twipsToPixels(twips.left, tpp);
    const int top = twipsToPixels(twips.top, tpp);
    const int right = twipsToPixels(static_cast<double>(twips.left) + twips.width, tpp);
    const int bottom = twipsToPixels(static_cast<double>(twips.top) + twips.height, tpp);
    return {left, top, right - left, bottom - top};
}

} // namespace vlm
