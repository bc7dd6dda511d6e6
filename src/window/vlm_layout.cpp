// Placing the controls: the design places at start, then the layout at every resize.
#include "window/vlm.h"

#include "platform/minimum_size.h"
#include "window/layout.h"
#include "window/tab_delegate.h"
#include "window/tab_stops.h"
#include "window/text_fit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vlm {

namespace {

// The smallest size a caption is given where its face is too wide for its place, points.
constexpr double kSmallestCaptionPoints = 6.0;

Placement placementOf(const QWidget* w) {
    return {w->x(), w->y(), w->width(), w->height()};
}

bool showsWhole(const QWidget* control) {
    const QSize needed = sizeForWholeText(*control);
    return needed.width() <= control->width() && needed.height() <= control->height();
}

// Smaller sizes of the control's own face, a quarter point (or a pixel) at a time, until
// its text shows whole or the smallest size is reached.
void shrinkUntilWhole(QWidget* control) {
    QFont font = control->font();
    const bool inPoints = font.pointSizeF() > 0;
    while (!showsWhole(control)) {
        if (inPoints && font.pointSizeF() - 0.25 >= kSmallestCaptionPoints) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
        } else if (!inPoints && font.pixelSize() > 8) {
            font.setPixelSize(font.pixelSize() - 1);
        } else {
            return;
        }
        control->setFont(font);
    }
}

} // namespace

QWidget* VLM::placeAt(std::string_view name, const Placement& twips, double tpp) {
    auto* control = findChild<QWidget*>(QString::fromLatin1(name.data(), qsizetype(name.size())));
    if (control) {
        const Placement px = toPixels(twips, tpp);
        control->setGeometry(px.left, px.top, px.width, px.height);
    }
    return control;
}

void VLM::placeDesign() {
    const double tpp = twipsPerPixel();
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlDesign& design : designControls()) {
        QWidget* control = placeAt(design.name, design.rect, tpp);
        if (control && control->focusPolicy() != Qt::NoFocus) {
            tabOrder.emplace_back(design.tabIndex, control);
        }
    }
    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i].second, tabOrder[i + 1].second);
    }
    setMinimumSize(twipsToPixels(kMinOuterWidth, tpp), twipsToPixels(kMinOuterHeight, tpp));
    keepMinimumSize(this);
}

void VLM::Form_Resize() {
    if (!client_ || !isVisible() || (windowState() & Qt::WindowMinimized)) {
        // A minimised window keeps its last layout; restoring it lays it out again. A
        // window not shown yet has no client area of its real size: a layout then (a
        // font or size set before the first show) would take the separator's fraction
        // from a size the window never has. Showing it lays it out.
        return;
    }
    if ((windowState() & Qt::WindowMaximized) && size() == normalGeometry().size()) {
        // Told to maximise, the window is first shown at its restored size; laid out
        // then, the separator's fraction would be cut to that narrower width for good.
        // The maximised size follows.
        return;
    }
    noteFrameOffset(windowState());
    const double tpp = twipsPerPixel();
    if (const auto size = enforceMinimumOuterSize(static_cast<int>(std::lround(width() * tpp)),
                                                  static_cast<int>(std::lround(height() * tpp)))) {
        resize(twipsToPixels(size->width, tpp), twipsToPixels(size->height, tpp));
        return;
    }
    const LayoutInput in{static_cast<int>(std::nearbyint(client_->width() * tpp)),
                         static_cast<int>(std::nearbyint(client_->height() * tpp)), divLeft_,
                         DivRatio, DivMoved};
    if (in.clientWidth <= 0 || in.clientHeight <= 0) {
        return;
    }
    const LayoutResult layout = computeLayout(in);
    DivMoved = false;
    // The controls the layout never moves keep their design places; a caption that
    // took more room at an earlier layout gives it back here.
    for (const char* fixed : {"Label1_0", "Label1_5"}) {
        placeAt(fixed, findDesign(fixed)->rect, tpp);
    }
    divLeft_ = layout.divLeft;
    DivRatio = layout.divRatio;
    for (const NamedPlacement& placed : layout.inOrder()) {
        placeAt(placed.name, placed.rect, tpp);
    }
    fitTexts();
    SetTabs();
}

void VLM::fitTexts() {
    struct Caption {
        QWidget* control;
        TextGrowth growth;
    };
    // The buttons first: their text is centred, so they have the least room to give.
    std::vector<Caption> captions;
    for (QPushButton* button : {PickButton, CopyButton, PrintButton}) {
        captions.push_back({button, TextGrowth::BothSides});
    }
    for (QCheckBox* box : {SortOpt, GroupOpt}) {
        captions.push_back({box, TextGrowth::Rightward});
    }
    for (QLabel* label : Label1) {
        captions.push_back({label, TextGrowth::Rightward});
    }
    // Every control of the client area stands in the way, PickButton among them.
    QList<QWidget*> controls = Frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    controls << PickButton;
    const Placement bounds{0, 0, client_->width(), client_->height()};
    for (const Caption& caption : captions) {
        QWidget* control = caption.control;
        // Measured in the window's own face, from the place the layout gave it.
        control->setFont(QFont());
        if (showsWhole(control)) {
            continue;
        }
        const QSize needed = sizeForWholeText(*control);
        std::vector<Placement> others;
        for (const QWidget* other : controls) {
            if (other != control) {
                others.push_back(placementOf(other));
            }
        }
        const Placement grown = growForText(placementOf(control), needed.width(), needed.height(),
                                            caption.growth, others, bounds);
        control->setGeometry(grown.left, grown.top, grown.width, grown.height);
        shrinkUntilWhole(control);
    }
}

void VLM::SetTabs() {
    const double tpp = twipsPerPixel();
    const int stop = tabStopFor(Avail->width() * tpp, tpp);
    const double charWidth = Avail->fontMetrics().averageCharWidth();
    tabDelegate_->setTabPixels(static_cast<int>(std::lround(tabStopPixels(stop, charWidth))));
    Avail->viewport()->update();
}

} // namespace vlm
