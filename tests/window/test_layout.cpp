#include "window/layout.h"

#include <QSet>
#include <QTest>

#include <cmath>
#include <map>
#include <string>

using namespace vlm;

Q_DECLARE_METATYPE(vlm::Placement)

namespace {

// The separator where the first layout after start-up puts it: 9600 outer width x 0.345,
// over the design client width.
const float kStartRatio = 3312.0f / 9450.0f;

LayoutResult layoutFor(int w, int h, float ratio) {
    return computeLayout({w, h, 0.0, ratio, false});
}

std::map<std::string, Placement> byName(const LayoutResult& r) {
    std::map<std::string, Placement> m;
    for (const auto& [name, rect] : r.inOrder()) {
        m[std::string(name)] = rect;
    }
    return m;
}

struct Delta {
    int left = 0, top = 0, width = 0, height = 0;
};

// Compares two layouts control by control: the listed controls must change by
// exactly their delta, every other control not at all.
void expectChanges(const LayoutResult& before, const LayoutResult& after,
                   const std::map<std::string, Delta>& deltas) {
    const auto b = byName(before);
    const auto a = byName(after);
    for (const auto& [name, rect] : b) {
        const auto it = deltas.find(name);
        const Delta d = it == deltas.end() ? Delta{} : it->second;
        const Placement want{rect.left + d.left, rect.top + d.top, rect.width + d.width,
                             rect.height + d.height};
        if (!(a.at(name) == want)) {
            QFAIL(qPrintable(QStringLiteral("%1: got %2,%3 %4x%5, want %6,%7 %8x%9")
                                 .arg(QString::fromStdString(name))
                                 .arg(a.at(name).left)
                                 .arg(a.at(name).top)
                                 .arg(a.at(name).width)
                                 .arg(a.at(name).height)
                                 .arg(want.left)
                                 .arg(want.top)
                                 .arg(want.width)
                                 .arg(want.height)));
        }
    }
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void placementsFollowClientAndSeparator_data();
    void placementsFollowClientAndSeparator();
    void designSizeReproducesDesignPlaces();
    void growingWidthSharesWhatTheSeparatorLeaves_data();
    void growingWidthSharesWhatTheSeparatorLeaves();
    void growingHeightSharesThirtySevenToSixtyThree_data();
    void growingHeightSharesThirtySevenToSixtyThree();
    void separatorLimits_data();
    void separatorLimits();
    void separatorKeepsItsFractionOverResizes();
    void minimumOuterSize_data();
    void minimumOuterSize();
    void designTableHasEveryControlOnce();
    void twipsAndPixels();
    void growForText_data();
    void growForText();
};

void TestLayout::placementsFollowClientAndSeparator_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<int>("s"); // where the separator must end up

    QTest::newRow("design size") << 9450 << 5940 << kStartRatio << 3312;
    QTest::newRow("wider") << 12450 << 5940 << kStartRatio << 4363;
    QTest::newRow("taller") << 9450 << 8940 << kStartRatio << 3312;
    QTest::newRow("odd extra width and height") << 9451 << 5991 << kStartRatio << 3312;
    QTest::newRow("smaller") << 8000 << 4500 << kStartRatio << 2804;
    QTest::newRow("minimum window") << 6880 << 3020 << kStartRatio << 2000;
    QTest::newRow("narrow, right area wins") << 7500 << 5000 << 0.5f << 2440;
    QTest::newRow("too narrow for both") << 6000 << 4000 << 0.6f << 2000;
    QTest::newRow("beyond 16 bits") << 60000 << 40000 << kStartRatio << 21029;
    QTest::newRow("just over 16 bits wide") << 32700 << 20000 << 0.25f << 8175;
}

// Every placement against the closed form in terms of S, W and H.
void TestLayout::placementsFollowClientAndSeparator() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(float, ratio);
    QFETCH(int, s);

    const LayoutResult r = layoutFor(w, h, ratio);
    QCOMPARE(r.divShift, s - 3300);
    QCOMPARE(r.extraWidth, w - 6180 - s);
    QCOMPARE(r.extraHeight, h - 5940);

    QCOMPARE(r.frame, (Placement{0, 0, w + 100, h + 100}));
    QCOMPARE(r.info, (Placement{75, h - 330, w - 165, 285}));
    QCOMPARE(r.div, (Placement{s, -45, 45, h - 315}));
    QCOMPARE(r.pickButton, (Placement{s + 150, h - 825, 1395, 375}));
    QCOMPARE(r.printButton, (Placement{w - 1485, h - 825, 1395, 375}));
    QCOMPARE(r.copyButton, (Placement{w - 1485, h - 1335, 1395, 375}));
    QCOMPARE(r.numUnits, (Placement{s + 337, h - 1260, 1020, 315}));
    QCOMPARE(r.label1_4, (Placement{s + 180, h - 1485, 1335, 300}));

    // The two lists: Avail from S + 135, Selected 120 to its right and 120 short of the
    // client's right edge; the extra width is split half and half (one twip apart at
    // most when it is odd).
    const int extra = w - 6180 - s;
    QCOMPARE(r.avail.left, s + 135);
    QCOMPARE(r.avail.top, 225);
    QCOMPARE(r.avail.height, h - 1735);
    QVERIFY(std::abs(2 * (r.avail.width - 2955) - extra) <= 1);
    QCOMPARE(r.selected.left, r.avail.left + r.avail.width + 120);
    QCOMPARE(r.selected.left + r.selected.width, w - 120);
    QCOMPARE(r.selected.top, 225);
    QCOMPARE(r.selected.height, h - 1735);
    QVERIFY(std::abs((r.selected.width - 2850) - (r.avail.width - 2955)) <= 1);
    QCOMPARE(r.phantom, r.avail);
    QCOMPARE(r.phantom2, r.selected);

    // The check boxes move right with the separator and by Avail's share.
    const int availGrowth = r.avail.width - 2955;
    QCOMPARE(r.sortOpt, (Placement{s + 2205 + availGrowth, h - 1215, 2100, 270}));
    QCOMPARE(r.groupOpt, (Placement{s + 2205 + availGrowth, h - 795, 2100, 270}));

    QCOMPARE(r.label1_2, (Placement{s + 170, 0, 2625, 300}));
    QCOMPARE(r.label1_3, (Placement{r.selected.left + 30, 0, 2625, 300}));

    // Left column: Dir1 takes 37 % of the extra height, File1 the rest down to H - 405.
    QCOMPARE(r.dir1.left, 75);
    QCOMPARE(r.dir1.top, 810);
    QCOMPARE(r.dir1.width, s - 180);
    QVERIFY(std::abs((r.dir1.height - 1665) - 0.37 * (h - 5940)) <= 0.5);
    QCOMPARE(r.file1.left, 75);
    QCOMPARE(r.file1.top, r.dir1.top + r.dir1.height + 240);
    QCOMPARE(r.file1.width, s - 180);
    QCOMPARE(r.file1.top + r.file1.height, h - 405);
    QCOMPARE(r.label1_1, (Placement{90, r.file1.top - 210, 1125, 210}));

    QCOMPARE(r.divRatio, static_cast<float>(r.divLeft / w));
}

// At the design client size with the separator at its design place, the layout and
// the design table must agree except where the layout deliberately differs.
void TestLayout::designSizeReproducesDesignPlaces() {
    const LayoutResult r = layoutFor(9450, 5940, 3300.0f / 9450.0f);
    QCOMPARE(r.divShift, 0);
    QCOMPARE(r.extraWidth, -30);

    const std::map<std::string, Placement> changed{
        {"Frame", {0, 0, 9550, 6040}},
        {"Info", {75, 5610, 9285, 285}},
        {"NumUnits", {3637, 4680, 1020, 315}},
        {"SortOpt", {5490, 4725, 2100, 270}},
        {"GroupOpt", {5490, 5145, 2100, 270}},
        {"Avail", {3435, 225, 2940, 4205}},
        {"Phantom", {3435, 225, 2940, 4205}},
        {"Selected", {6495, 225, 2835, 4205}},
        {"Phantom2", {6495, 225, 2835, 4205}},
        {"Label1_2", {3470, 0, 2625, 300}},
        {"PrintButton", {7965, 5115, 1395, 375}},
        {"CopyButton", {7965, 4605, 1395, 375}},
    };
    for (const auto& [name, rect] : r.inOrder()) {
        const auto it = changed.find(std::string(name));
        const Placement want = it != changed.end() ? it->second : findDesign(name)->rect;
        QVERIFY2(rect == want, std::string(name).c_str());
    }
}

void TestLayout::growingWidthSharesWhatTheSeparatorLeaves_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<int>("separatorMove");

    QTest::newRow("design size") << 9450 << 5940 << kStartRatio << 350;
    QTest::newRow("wide and tall") << 20000 << 12000 << 0.3f << 300;
    QTest::newRow("beyond 16 bits") << 40000 << 30000 << 0.45f << 450;
}

void TestLayout::growingWidthSharesWhatTheSeparatorLeaves() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(float, ratio);
    QFETCH(int, separatorMove);

    const LayoutResult before = layoutFor(w, h, ratio);
    const LayoutResult after = layoutFor(w + 1000, h, ratio);
    const int ds = after.divShift - before.divShift;
    QCOMPARE(ds, separatorMove);
    // The lists share the rest. The rows keep the extra width even before and after, so
    // the halves are exact.
    const int share = (1000 - ds) / 2;
    expectChanges(before, after,
                  {
                      {"Frame", {0, 0, 1000, 0}},
                      {"Info", {0, 0, 1000, 0}},
                      {"Div", {ds, 0, 0, 0}},
                      {"PickButton", {ds, 0, 0, 0}},
                      {"PrintButton", {1000, 0, 0, 0}},
                      {"CopyButton", {1000, 0, 0, 0}},
                      {"NumUnits", {ds, 0, 0, 0}},
                      {"Label1_4", {ds, 0, 0, 0}},
                      {"SortOpt", {ds + share, 0, 0, 0}},
                      {"GroupOpt", {ds + share, 0, 0, 0}},
                      {"Avail", {ds, 0, share, 0}},
                      {"Phantom", {ds, 0, share, 0}},
                      {"Selected", {ds + share, 0, share, 0}},
                      {"Phantom2", {ds + share, 0, share, 0}},
                      {"Dir1", {0, 0, ds, 0}},
                      {"File1", {0, 0, ds, 0}},
                      {"Label1_2", {ds, 0, 0, 0}},
                      {"Label1_3", {ds + share, 0, 0, 0}},
                  });
}

void TestLayout::growingHeightSharesThirtySevenToSixtyThree_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");

    QTest::newRow("design size") << 9450 << 5940;
    QTest::newRow("minimum height") << 9450 << 3000;
    QTest::newRow("beyond 16 bits") << 50000 << 33000;
}

void TestLayout::growingHeightSharesThirtySevenToSixtyThree() {
    QFETCH(int, w);
    QFETCH(int, h);

    const LayoutResult before = layoutFor(w, h, kStartRatio);
    const LayoutResult after = layoutFor(w, h + 1000, kStartRatio);
    const Delta down{0, 1000, 0, 0};
    const Delta taller{0, 0, 0, 1000};
    expectChanges(before, after,
                  {
                      {"Frame", taller},
                      {"Info", down},
                      {"Div", taller},
                      {"PickButton", down},
                      {"PrintButton", down},
                      {"CopyButton", down},
                      {"NumUnits", down},
                      {"Label1_4", down},
                      {"SortOpt", down},
                      {"GroupOpt", down},
                      {"Avail", taller},
                      {"Phantom", taller},
                      {"Selected", taller},
                      {"Phantom2", taller},
                      {"Dir1", {0, 0, 0, 370}},
                      {"File1", {0, 370, 0, 630}},
                      {"Label1_1", {0, 370, 0, 0}},
                  });
}

void TestLayout::separatorLimits_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<double>("divLeft");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("s");
    QTest::addColumn<double>("left"); // before rounding; the next ratio comes from it

    // A drop puts the separator where it fell; the old ratio does not matter.
    QTest::newRow("drop inside the limits") << 12000 << 4000.0 << 0.9f << true << 4000 << 4000.0;
    QTest::newRow("drop at 500") << 12000 << 500.0 << kStartRatio << true << 2000 << 2000.0;
    QTest::newRow("drop near the right edge")
        << 12000 << 11900.0 << kStartRatio << true << 6940 << 6940.0;
    QTest::newRow("drop near the right edge, narrow")
        << 6800 << 6700.0 << kStartRatio << true << 2000 << 2000.0;
    QTest::newRow("drop beyond the window")
        << 12000 << 1.0e12 << kStartRatio << true << 6940 << 6940.0;
    QTest::newRow("drop half a twip, down to even")
        << 12000 << 4000.5 << 0.0f << true << 4000 << 4000.5;
    QTest::newRow("drop half a twip, up to even")
        << 12000 << 4001.5 << 0.0f << true << 4002 << 4001.5;
    // Without a drop the ratio places it and the current position does not matter.
    QTest::newRow("ratio below the minimum") << 12000 << 5000.0 << 0.1f << false << 2000 << 2000.0;
    QTest::newRow("ratio beyond the right area")
        << 12000 << 5000.0 << 0.9f << false << 6940 << 6940.0;
    QTest::newRow("too narrow for both") << 6500 << 3000.0 << 0.5f << false << 2000 << 2000.0;
    QTest::newRow("no ratio yet keeps the position")
        << 12000 << 5000.0 << std::nanf("") << false << 5000 << 5000.0;
}

void TestLayout::separatorLimits() {
    QFETCH(int, w);
    QFETCH(double, divLeft);
    QFETCH(float, ratio);
    QFETCH(bool, moved);
    QFETCH(int, s);
    QFETCH(double, left);

    const LayoutResult r = computeLayout({w, 5940, divLeft, ratio, moved});
    QCOMPARE(r.div.left, s);
    QCOMPARE(r.divShift, s - 3300);
    QCOMPARE(r.dir1.width, s - 180);
    QCOMPARE(r.divLeft, left);
    QCOMPARE(r.divRatio, static_cast<float>(left / w));
}

// Maximising, restoring and resizing: each layout feeds its ratio to the next, and the
// separator stays at the same fraction of the width all along.
void TestLayout::separatorKeepsItsFractionOverResizes() {
    const int w0 = 12000;
    const int h0 = 7000;
    const float start = computeLayout({w0, h0, 4200.0, kStartRatio, true}).divRatio;
    QCOMPARE(start, 4200.0f / 12000.0f);

    const int sizes[][2] = {{60000, 40000}, {w0, h0}, {20000, 9000},  {15001, 9001},
                            {40000, 30000}, {w0, h0}, {60000, 40000}, {w0, h0}};
    float ratio = start;
    for (const auto& size : sizes) {
        const LayoutResult r = layoutFor(size[0], size[1], ratio);
        QVERIFY(std::abs(r.div.left - start * size[0]) <= 1);
        ratio = r.divRatio;
    }
    QCOMPARE(layoutFor(w0, h0, ratio).div.left, 4200);
    QVERIFY(std::abs(ratio - start) < 1e-6f);
}

void TestLayout::minimumOuterSize_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<int>("wantW");
    QTest::addColumn<int>("wantH");

    QTest::newRow("at the minimum") << 7000 << 3700 << false << 0 << 0;
    QTest::newRow("large") << 60000 << 40000 << false << 0 << 0;
    QTest::newRow("too narrow") << 6999 << 5000 << true << 7000 << 5000;
    QTest::newRow("too low") << 9600 << 3699 << true << 9600 << 3700;
    QTest::newRow("both") << 0 << 0 << true << 7000 << 3700;
}

void TestLayout::minimumOuterSize() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, changes);
    QFETCH(int, wantW);
    QFETCH(int, wantH);

    const auto size = enforceMinimumOuterSize(w, h);
    QCOMPARE(size.has_value(), changes);
    if (changes) {
        QCOMPARE(*size, (OuterSize{wantW, wantH}));
    }
}

void TestLayout::designTableHasEveryControlOnce() {
    const auto controls = designControls();
    QSet<QString> names;
    QSet<int> tabs;
    for (const auto& c : controls) {
        names.insert(QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size())));
        tabs.insert(c.tabIndex);
    }
    QCOMPARE(controls.size(), std::size_t{22});
    QCOMPARE(names.size(), 22);
    // The tab order is a permutation of 0..21.
    for (int i = 0; i < 22; ++i) {
        QVERIFY2(tabs.contains(i), qPrintable(QString::number(i)));
    }
    // The three controls the layout never touches.
    QCOMPARE(findDesign("Drive1")->rect, (Placement{75, 225, 1275, 315}));
    QCOMPARE(findDesign("Label1_0")->rect, (Placement{75, 585, 1290, 300}));
    QCOMPARE(findDesign("Label1_5")->rect, (Placement{75, 0, 735, 300}));
    QCOMPARE(findDesign("File1")->tabIndex, 0);
    QVERIFY(findDesign("Label1(0)") == nullptr);
}

void TestLayout::twipsAndPixels() {
    QCOMPARE(twipsPerPixel(96), 15.0);
    QCOMPARE(twipsPerPixel(120), 12.0);
    QCOMPARE(twipsToPixels(3300, 15), 220);
    QCOMPARE(twipsToPixels(-45, 15), -3);
    QCOMPARE(twipsToPixels(22.5, 15), 2); // 1.5 pixels, halves to even
    QCOMPARE(twipsToPixels(37.5, 15), 2); // 2.5 pixels
    QCOMPARE(pixelsToTwips(220, 15), 3300.0);
    QCOMPARE(pixelsToTwips(twipsToPixels(4500, 12), 12), 4500.0);

    // Rectangles convert by their edges: Selected's right edge (W - 120 = 9343 twips)
    // lands on the pixel nearest to it, where rounding its left (6510) and width (2833)
    // alone would put it one pixel further right.
    const LayoutResult r = layoutFor(9463, 6001, kStartRatio);
    QCOMPARE(r.selected.left + r.selected.width, 9343);
    const double tpp = 12.5; // 115.2 DPI
    const Placement avail = toPixels(r.avail, tpp);
    const Placement selected = toPixels(r.selected, tpp);
    QCOMPARE(selected.left + selected.width, 747);
    QCOMPARE(selected.left - (avail.left + avail.width), 10);
}

void TestLayout::growForText_data() {
    // A control at 100,100, 50 x 20, in a client area of 400 x 300; the neighbours as
    // the case gives them.
    QTest::addColumn<int>("neededWidth");
    QTest::addColumn<int>("neededHeight");
    QTest::addColumn<bool>("bothSides");
    QTest::addColumn<QList<Placement>>("others");
    QTest::addColumn<Placement>("grown");
    const QList<Placement> none;
    QTest::newRow("fits: unchanged, never smaller")
        << 30 << 10 << true << none << Placement{100, 100, 50, 20};
    QTest::newRow("to the right, as far as needed")
        << 80 << 20 << false << none << Placement{100, 100, 80, 20};
    QTest::newRow("stops at a neighbour on its rows")
        << 80 << 20 << false << QList<Placement>{{170, 115, 30, 30}} << Placement{100, 100, 70, 20};
    QTest::newRow("a neighbour above or below is no limit across")
        << 80 << 20 << false << QList<Placement>{{120, 130, 200, 30}}
        << Placement{100, 100, 80, 20};
    QTest::newRow("a control it already overlaps is no limit")
        << 80 << 20 << false << QList<Placement>{{140, 110, 100, 30}}
        << Placement{100, 100, 80, 20};
    QTest::newRow("the client area's edge")
        << 400 << 20 << false << none << Placement{100, 100, 300, 20};
    QTest::newRow("both sides alike") << 70 << 20 << true << none << Placement{90, 100, 70, 20};
    QTest::newRow("both sides: what one side lacks the other gives")
        << 70 << 20 << true << QList<Placement>{{0, 100, 96, 20}} << Placement{96, 100, 70, 20};
    QTest::newRow("taller: up where below is taken")
        << 50 << 23 << true << QList<Placement>{{100, 120, 50, 40}} << Placement{100, 97, 50, 23};
    QTest::newRow("wider, then taller past the neighbours of the new width")
        << 80 << 24 << true << QList<Placement>{{70, 70, 20, 29}} << Placement{85, 99, 80, 24};
}

void TestLayout::growForText() {
    QFETCH(int, neededWidth);
    QFETCH(int, neededHeight);
    QFETCH(bool, bothSides);
    QFETCH(QList<Placement>, others);
    QFETCH(Placement, grown);
    const std::vector<Placement> around(others.begin(), others.end());
    const Placement got = vlm::growForText(
        {100, 100, 50, 20}, neededWidth, neededHeight,
        bothSides ? TextGrowth::BothSides : TextGrowth::Rightward, around, {0, 0, 400, 300});
    QVERIFY2(got == grown, qPrintable(QStringLiteral("%1,%2 %3x%4")
                                          .arg(got.left)
                                          .arg(got.top)
                                          .arg(got.width)
                                          .arg(got.height)));
}

QTEST_APPLESS_MAIN(TestLayout)
#include "test_layout.moc"
