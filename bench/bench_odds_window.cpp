// The odds window on a table of 1,000,000 distinct items, on the offscreen platform: the
// time from a new table to the rows painted, a re-sort, a new count, and Copy.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_odds_window
#include "silent_desktop.h"
#include "table/unit_table_builder.h"
#include "window/odds_model.h"
#include "window/odds_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

std::shared_ptr<const vlm::UnitTable> millionRows() {
    vlm::UnitTableBuilder builder;
    builder.reserve(1'000'000, 20'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        builder.add("Unit type " + std::to_string(i), i % 97 + 1);
    }
    return builder.finish();
}

double best(int runs, const std::function<void()>& job) {
    double result = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        job();
        QApplication::processEvents(); // painted
        result = std::min(result, t.nsecsElapsed() / 1e6);
    }
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto table = millionRows();
    SilentDesktop desktop;
    vlm::OddsWindow window(desktop);
    window.show();
    QApplication::processEvents();
    auto* view = window.findChild<QTableView*>(QStringLiteral("OddsView"));
    std::printf("odds window benchmark, 1,000,000 distinct items (best of 3, ms)\n");
    // A window keeps the odds of the table it has: each run a table it has not seen.
    const auto other = millionRows();
    int run = 0;
    std::printf("  new table to rows painted        %8.1f  (goal < 500)\n", best(3, [&] {
                    window.setTable(++run % 2 ? table : other, QStringLiteral("Million.txt"));
                }));
    std::printf("  sort by item text                %8.1f\n",
                best(3, [&] { view->sortByColumn(0, Qt::AscendingOrder); }));
    std::printf("  sort by chance                   %8.1f\n",
                best(3, [&] { view->sortByColumn(1, Qt::DescendingOrder); }));
    int count = 0;
    std::printf("  a new count                      %8.1f\n",
                best(3, [&] { window.setCount(++count); }));
    std::printf("  Copy text of every row           %8.1f\n",
                best(3, [&] { (void)window.model().copyText(); }));
    return 0;
}
