#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace vlm {

// The window's geometry lives in twips (1/1440 inch) so that it does not depend on the
// screen; only the window itself converts to pixels, with the functions at the end.

struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// One control as the window is built: its objectName, its design rectangle and its
// place in the tab order (0 first).
struct ControlDesign {
    std::string_view name;
    Placement rect;
    int tabIndex = 0;
};

inline constexpr int kDesignClientWidth = 9450;
inline constexpr int kDesignClientHeight = 5940;
inline constexpr int kDefaultOuterWidth = 9600;
inline constexpr int kDefaultOuterHeight = 6345;
inline constexpr int kMinOuterWidth = 7000;
inline constexpr int kMinOuterHeight = 3700;

// Every control of the window with its design rectangle, in the order of the window's
// description.
std::span<const ControlDesign> designControls();
// The design entry of a control, or nullptr for a name the window does not have.
const ControlDesign* findDesign(std::string_view name);

struct LayoutInput {
    int clientWidth = 0;  // W, already rounded to whole twips
    int clientHeight = 0; // H
    double divLeft = 0;   // the separator's left edge as it is now (where a drop put it)
    float divRatio = 0;   // the separator's left edge as a fraction of the client width
    bool divMoved = false;
};

struct NamedPlacement {
    std::string_view name;
    Placement rect;
};

struct LayoutResult {
    Placement frame;
    Placement info;
    Placement div;
    Placement pickButton;
    Placement printButton;
    Placement copyButton;
    Placement numUnits;
    Placement label1_4;
    Placement sortOpt;
    Placement groupOpt;
    Placement avail;
    Placement phantom;
    Placement selected;
    Placement phantom2;
    Placement dir1;
    Placement file1;
    Placement label1_1;
    Placement label1_2;
    Placement label1_3;

    // The separator's new left edge before it is rounded to whole twips; the next
    // layout's ratio is taken from it, so the separator does not creep over resizes.
    double divLeft = 0;
    int divShift = 0;    // rounded separator edge minus its design position 3300
    int extraWidth = 0;  // width of the right-hand area beyond its design width
    int extraHeight = 0; // client height beyond the design height
    float divRatio = 0;  // divLeft / W, kept for the next layout

    // The placements with the controls' objectNames, in the order they are applied:
    // Frame first, then the rest as the list above.
    std::array<NamedPlacement, 19> inOrder() const;
};

// Places every movable control for the client size and the separator position.
// Drive1, Label1_0 and Label1_5 are not part of the result: they keep their design
// places for good.
LayoutResult computeLayout(const LayoutInput& in);

// Which way a control takes more room when its text needs it: a text that starts at
// the left edge grows to the right, a centred one on both sides. Either grows down and
// up alike.
enum class TextGrowth { Rightward, BothSides };

// `rect` grown to the size its text needs (never made smaller), as far as the other
// controls and `bounds` leave room: no control is moved, and none that `rect` does not
// already overlap is covered. The caller gives the text a smaller size for what is
// still missing.
Placement growForText(const Placement& rect, int neededWidth, int neededHeight, TextGrowth growth,
                      std::span<const Placement> others, const Placement& bounds);

struct OuterSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const OuterSize&, const OuterSize&) = default;
};

// The window is never smaller than 7000 x 3700 twips outside. Returns the size to set
// when either side is below its minimum, or nothing when the size can stay.
std::optional<OuterSize> enforceMinimumOuterSize(int outerWidth, int outerHeight);

// Twips and pixels. 15 twips per pixel at 96 DPI, 12 at 120 DPI.
double twipsPerPixel(double logicalDpi);
// Nearest pixel, halves to even.
int twipsToPixels(double twips, double twipsPerPixel);
double pixelsToTwips(double pixels, double twipsPerPixel);
// Converts the two edges rather than the size, so controls that touch or align in
// twips still touch or align in pixels.
Placement toPixels(const Placement& twips, double twipsPerPixel);

} // namespace vlm
