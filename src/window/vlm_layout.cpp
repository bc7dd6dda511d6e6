// Placing the controls: the design places at start, then the layout at every resize.
#include "window/vlm.h"

#include "window/layout.h"
#include "window/tab_delegate.h"
#include "window/tab_stops.h"

#include <QFrame>
#include <QListView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vlm {

void VLM::placeDesign() {
    const double tpp = twipsPerPixel();
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlDesign& design : designControls()) {
        const QString name = QString::fromLatin1(design.name.data(), qsizetype(design.name.size()));
        auto* control = findChild<QWidget*>(name);
        if (!control) {
            continue;
        }
        const Placement px = toPixels(design.rect, tpp);
        control->setGeometry(px.left, px.top, px.width, px.height);
        if (control->focusPolicy() != Qt::NoFocus) {
            tabOrder.emplace_back(design.tabIndex, control);
        }
    }
    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i].second, tabOrder[i + 1].second);
    }
    setMinimumSize(twipsToPixels(kMinOuterWidth, tpp), twipsToPixels(kMinOuterHeight, tpp));
}

void VLM::Form_Resize() {
    if (!client_ || (windowState() & Qt::WindowMinimized)) {
        // A minimised window keeps its last layout; restoring it lays it out again.
        return;
    }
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
    divLeft_ = layout.divLeft;
    DivRatio = layout.divRatio;
    for (const NamedPlacement& placed : layout.inOrder()) {
        const QString name = QString::fromLatin1(placed.name.data(), qsizetype(placed.name.size()));
        if (auto* control = findChild<QWidget*>(name)) {
            const Placement px = toPixels(placed.rect, tpp);
            control->setGeometry(px.left, px.top, px.width, px.height);
        }
    }
    SetTabs();
}

void VLM::SetTabs() {
    const double tpp = twipsPerPixel();
    const int stop = tabStopFor(Avail->width() * tpp, tpp);
    const double charWidth = Avail->fontMetrics().averageCharWidth();
    tabDelegate_->setTabPixels(static_cast<int>(std::lround(tabStopPixels(stop, charWidth))));
    Avail->viewport()->update();
}

} // namespace vlm
