// The real window on the offscreen platform, driven as a person does: the time from the
// click to the end of the job with the listing shown, the peak memory with a million rows
// and a million selections listed, and how soon Cancel ends a job.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_window
#include "platform/desktop.h"
#include "selection/random_source.h"
#include "window/vlm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

class SilentDesktop final : public vlm::Desktop {
public:
    void message(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    void beep() override {}
    bool openInEditor(const QString&) override { return true; }
    std::unique_ptr<QPrinter> defaultPrinter() override { return nullptr; }
};

void writeList(const QString& path, int rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    QByteArray text;
    text.reserve(rows * 20);
    for (int i = 0; i < rows; ++i) {
        text +=
            "Unit type " + QByteArray::number(i) + "," + QByteArray::number(i % 97 + 1) + "\r\n";
    }
    file.write(text);
}

// The million-line list of the table-load benchmark: two words and a number per name
// (about 640,000 distinct), frequencies mostly small whole numbers.
void writeNamedList(const QString& path, int lines) {
    static const char* const words[] = {
        "Light",  "Heavy",   "Scout",   "Recon", "Rifle", "Mortar",  "Assault", "Tank",
        "Car",    "Squad",   "Team",    "Gun",   "Mech",  "Lancer",  "Hussar",  "Guard",
        "Ranger", "Cruiser", "Frigate", "Wing",  "Troop", "Battery", "Sniper",  "AA",
        "Engine", "Hover",   "Jump",    "Pike",  "Bolt",  "Storm",   "Falcon",  "Ox"};
    std::mt19937 rng(12345);
    std::string out = "Generated list\r\n";
    for (int i = 0; i < lines; ++i) {
        out += words[rng() % 32];
        out += ' ';
        out += words[rng() % 32];
        out += ' ' + std::to_string(rng() % 1000) + ',' + std::to_string(1 + rng() % 99);
        out += rng() % 100 == 0 ? ".5\r\n" : "\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    file.write(out.data(), static_cast<qint64>(out.size()));
}

struct Spread {
    double median;
    double low;
    double high;
};

Spread spreadOf(int runs, const std::function<double()>& job) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        times.push_back(job());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

void printSpread(const char* what, const Spread& s, double goal) {
    std::printf("  %-56s %8.1f (%6.1f-%6.1f)   <= %g\n", what, s.median, s.low, s.high, goal);
}

struct Bench {
    QTemporaryDir dir;
    SilentDesktop desktop;
    vlm::Rng64 random{1};
    std::unique_ptr<vlm::VLM> window;

    Bench() {
        writeList(dir.filePath(QStringLiteral("Thousand.txt")), 1000);
        writeList(dir.filePath(QStringLiteral("Million.txt")), 1000000);
        writeNamedList(dir.filePath(QStringLiteral("Named.txt")), 1000000);
        window = std::make_unique<vlm::VLM>(dir.path(), desktop, random, vlm::freshSeed);
        window->show();
        QApplication::processEvents();
    }
    template <typename T> T* find(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    double choose(const char* file) {
        auto* files = find<QListWidget>("File1");
        files->setCurrentItem(
            files->findItems(QString::fromLatin1(file), Qt::MatchExactly).first());
        QElapsedTimer t;
        t.start();
        window->File1_Click();
        return t.nsecsElapsed() / 1e6;
    }
    double reroll() {
        QElapsedTimer t;
        t.start();
        find<QPushButton>("PickButton")->click();
        QApplication::processEvents(); // the listing painted
        return t.nsecsElapsed() / 1e6;
    }
    // Clicks Cancel `afterMs` into a job; returns how long the job went on after it.
    double cancelLatency(int afterMs, const std::function<void()>& job) {
        QElapsedTimer sinceCancel;
        QTimer timer; // stopped with this frame, even when the job ends first
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            sinceCancel.start();
            find<QPushButton>("PickButton")->click();
        });
        timer.start(afterMs);
        job();
        return sinceCancel.isValid() ? sinceCancel.nsecsElapsed() / 1e6 : 0.0;
    }
    double worstCancel(const std::function<void()>& job) {
        double worst = 0;
        for (int after : {5, 20, 40, 70}) {
            worst = std::max(worst, cancelLatency(after, job));
        }
        return worst;
    }
};

double best(int runs, const std::function<double()>& job) {
    double result = 1e300;
    for (int i = 0; i < runs; ++i) {
        result = std::min(result, job());
    }
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Bench b;
    std::printf("window, offscreen, driven as a person does (ms: median (min-max) of 7 runs)\n");
    printSpread("choosing the 1,000,000-line file until its caption",
                spreadOf(7, [&] { return b.choose("Named.txt"); }), 120);
    b.find<QLineEdit>("NumUnits")->setText(QStringLiteral("1000000"));
    b.find<QCheckBox>("GroupOpt")->setChecked(true);
    printSpread("Re-Roll 1,000,000 grouped from 1,000,000 rows until shown",
                spreadOf(7, [&] { return b.reroll(); }), 80);
    b.choose("Thousand.txt");
    b.find<QCheckBox>("GroupOpt")->setChecked(false);
    b.find<QCheckBox>("SortOpt")->setChecked(false);
    printSpread("Re-Roll 1,000,000 plain from 1,000 rows until shown",
                spreadOf(7, [&] { return b.reroll(); }), 30);
    b.choose("Named.txt");
    b.reroll();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  %-56s %8.1f MB            <= 140\n",
                "peak memory, 1,000,000 rows and 1,000,000 selections listed",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    b.choose("Thousand.txt");
    b.find<QCheckBox>("SortOpt")->setChecked(true);

    std::printf("\nwindow benchmark (best of 5, ms, click to the listing shown)\n");

    const double loadMillion = best(3, [&] { return b.choose("Million.txt"); });
    std::printf("  load 1,000,000-line file by choosing it  %8.1f  (goal < 1000)\n", loadMillion);

    b.choose("Thousand.txt");
    b.find<QCheckBox>("GroupOpt")->setChecked(true);
    const double grouped = best(5, [&] { return b.reroll(); });
    std::printf("  Re-Roll 1,000,000, sorted and grouped    %8.1f  (goal < 200)\n", grouped);

    b.find<QCheckBox>("SortOpt")->setChecked(false);
    const double plain = best(5, [&] { return b.reroll(); });
    std::printf("  Re-Roll 1,000,000, draw order, plain     %8.1f  (goal < 500)\n", plain);

    b.choose("Million.txt");
    b.find<QCheckBox>("GroupOpt")->setChecked(true);
    const double bigGrouped = best(3, [&] { return b.reroll(); });
    std::printf("  Re-Roll 1,000,000 from 1,000,000 rows    %8.1f\n", bigGrouped);

    const auto click = [&b] { b.find<QPushButton>("PickButton")->click(); };
    std::printf("  Cancel ends a grouped Re-Roll within     %8.1f  (goal < 50)\n",
                b.worstCancel(click));
    b.find<QCheckBox>("GroupOpt")->setChecked(false);
    b.find<QCheckBox>("SortOpt")->setChecked(false);
    std::printf("  Cancel ends a plain Re-Roll within       %8.1f  (goal < 50)\n",
                b.worstCancel(click));
    std::printf("  Cancel ends a 1,000,000-line load within %8.1f  (goal < 50)\n",
                b.worstCancel([&b] { b.choose("Million.txt"); }));
    return 0;
}
