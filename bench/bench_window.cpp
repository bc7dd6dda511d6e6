// The real window on the offscreen platform, driven as a person does: the time from the
// click to the end of the job with the listing shown, the peak memory with a million rows
// and a million selections listed, and how soon Cancel ends a job. The first figures stand
// beside a reference: the same job written plainly with two QListWidgets, run in child
// processes of this binary so that neither side's heap or peak memory touches the other's.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_window
#include "base/large_buffers.h"
#include "selection/random_source.h"
#include "silent_desktop.h"
#include "spread.h"
#include "window/vlm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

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

// A list of about 120 MB: a million lines of long names.
void writeLargeList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    // Written a few thousand lines at a time: the bench's own memory stays out of the
    // window's peak.
    const QByteArray tail(96, 'x');
    QByteArray text;
    for (int i = 0; i < 1000000; ++i) {
        text += "Unit " + QByteArray::number(i) + ' ' + tail + ',' +
                QByteArray::number(i % 97 + 1) + "\r\n";
        if (text.size() > (1 << 20)) {
            file.write(text);
            text.clear();
        }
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

using bench::Spread;
using bench::spreadOf;

void printSpread(const char* what, const Spread& program, const Spread& reference, double goal) {
    std::printf("  %-60s %8.1f (%6.1f-%6.1f) %9.1f (%6.1f-%6.1f) %6.1fx   <= %g\n", what,
                program.median, program.low, program.high, reference.median, reference.low,
                reference.high, reference.median / program.median, goal);
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The same user-visible job as the program's, written the way anyone would with Qt Widgets
// at hand: a line-by-line read into a QListWidget, cumulative fractions searched with
// lower_bound, a std::map for grouping and a QListWidget of the selections.
struct Reference {
    QWidget window;
    QListWidget* avail;
    QListWidget* selected;
    std::vector<std::string> names;
    std::vector<double> cumulative;
    std::mt19937_64 engine{1};

    Reference() : avail(new QListWidget(&window)), selected(new QListWidget(&window)) {
        // The one setting the documentation gives for long lists: without it the view
        // measures every item, and the reference would be slower by far than it need be.
        avail->setUniformItemSizes(true);
        selected->setUniformItemSizes(true);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(avail);
        layout->addWidget(selected);
        window.resize(800, 600);
        window.setWindowTitle(QStringLiteral("Vellamund V2"));
        window.show();
        QApplication::processEvents();
    }

    double choose(const QString& path) {
        QElapsedTimer t;
        t.start();
        avail->clear();
        selected->clear();
        names.clear();
        cumulative.clear();
        std::ifstream in(path.toStdString());
        QStringList lines;
        std::vector<long long> freqs;
        long long total = 0;
        std::string line;
        while (std::getline(in, line)) {
            const auto comma = line.rfind(',');
            if (comma == std::string::npos) {
                continue;
            }
            auto end = comma;
            while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) {
                --end;
            }
            std::string name = line.substr(0, end);
            const auto freq =
                static_cast<long long>(std::nearbyint(std::stod(line.substr(comma + 1))));
            lines.append(QString::fromStdString(name) + QLatin1Char('\t') + QString::number(freq));
            names.push_back(std::move(name));
            freqs.push_back(freq);
            total += freq;
        }
        lines.append(QString(90, QLatin1Char('=')));
        lines.append(QStringLiteral("Total\t") + QString::number(total));
        avail->addItems(lines);
        long long running = 0;
        for (const long long freq : freqs) {
            running += freq;
            cumulative.push_back(static_cast<double>(running) / static_cast<double>(total));
        }
        window.setWindowTitle(QStringLiteral("Vellamund V2 - ") + QFileInfo(path).fileName());
        QApplication::processEvents();
        return t.nsecsElapsed() / 1e6;
    }

    double reroll(int count, bool grouped) {
        QElapsedTimer t;
        t.start();
        selected->clear();
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        const auto pick = [&]() -> const std::string& {
            const auto at = std::lower_bound(cumulative.begin(), cumulative.end(), uniform(engine));
            return names[std::min<std::size_t>(at - cumulative.begin(), names.size() - 1)];
        };
        QStringList items;
        if (grouped) {
            std::map<std::string, int> counts;
            for (int i = 0; i < count; ++i) {
                ++counts[pick()];
            }
            for (const auto& [name, n] : counts) {
                items.append(QString::number(n) + QStringLiteral(" x ") +
                             QString::fromStdString(name));
            }
        } else {
            for (int i = 0; i < count; ++i) {
                items.append(QString::fromStdString(pick()));
            }
        }
        selected->addItems(items);
        QApplication::processEvents();
        return t.nsecsElapsed() / 1e6;
    }
};

constexpr int referenceRuns = 3;

// Child process: the reference's three timed figures, one "median low high" line each,
// then the million-row list's count of lines and its last line, for the parent to check.
int referenceTimes(const QDir& dir) {
    Reference r;
    const auto print = [](const Spread& s) {
        std::printf("%.3f %.3f %.3f\n", s.median, s.low, s.high);
    };
    print(spreadOf(referenceRuns,
                   [&] { return r.choose(dir.filePath(QStringLiteral("Named.txt"))); }));
    print(spreadOf(referenceRuns, [&] { return r.reroll(1000000, true); }));
    std::printf("%d\t%s\n", r.avail->count(),
                qPrintable(r.avail->item(r.avail->count() - 1)->text()));
    r.choose(dir.filePath(QStringLiteral("Thousand.txt")));
    print(spreadOf(referenceRuns, [&] { return r.reroll(1000000, false); }));
    return 0;
}

// Child process: the steps of the program's memory figure and nothing before them.
int referencePeak(const QDir& dir) {
    Reference r;
    r.choose(dir.filePath(QStringLiteral("Named.txt")));
    r.reroll(1000000, false);
    std::printf("%.3f\n", peakMegabytes());
    return 0;
}

QStringList runChild(const QString& mode, const QString& dir) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {mode, dir});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        qFatal("the reference run %s failed", qPrintable(mode));
    }
    return QString::fromUtf8(child.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

Spread spreadFromLine(const QString& line) {
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() != 3) {
        qFatal("the reference printed '%s'", qPrintable(line));
    }
    return {parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()};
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
        QApplication::processEvents(); // the list painted, as the reference's
        return t.nsecsElapsed() / 1e6;
    }
    double reroll() {
        QElapsedTimer t;
        t.start();
        find<QPushButton>("PickButton")->click();
        QApplication::processEvents(); // the listing painted
        return t.nsecsElapsed() / 1e6;
    }
    // Clicks Cancel `afterMs` into a job (at the first event pass from then on); returns
    // how long the job went on after that moment. A job that ends without having taken
    // the click counts as going on from then to its end, and adds to `missed`.
    double cancelLatency(int afterMs, const std::function<void()>& job, int& missed) {
        QElapsedTimer clock;
        bool clicked = false;
        QTimer timer; // stopped with this frame, even when the job ends first
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            clicked = true;
            find<QPushButton>("PickButton")->click();
        });
        timer.start(afterMs);
        clock.start();
        job();
        const double ended = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // A click due in the job's last millisecond meets its end, not a job that ran on.
        if (!clicked && ended > afterMs + 1) {
            ++missed;
        }
        return std::max(0.0, ended - afterMs);
    }
    // The worst of clicks at several moments of the job, and how many were not taken.
    std::pair<double, int> worstCancel(const std::function<void()>& job) {
        double worst = 0;
        int missed = 0;
        for (int after : {2, 5, 10, 15, 20, 25, 30, 40, 70}) {
            worst = std::max(worst, cancelLatency(after, job, missed));
        }
        return {worst, missed};
    }
    // The longest stretch of `job` in which no event could run: from its start to the
    // first event pass, between two passes, and from the last one to its end.
    static double longestWithoutEvents(const std::function<void()>& job) {
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer timer; // fires at every event pass
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        timer.start();
        clock.start();
        job();
        return static_cast<double>(std::max(longest, clock.nsecsElapsed() - last)) / 1e6;
    }
    // The percentages a person sees while `file` loads: the caption's at each pass of
    // the event loop (when the window is painted).
    std::vector<int> shownPercents(const char* file) {
        std::vector<int> shown;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            const QString title = window->windowTitle();
            const qsizetype end = title.indexOf(QStringLiteral("% loaded)"));
            if (end > 0) {
                const qsizetype open = title.lastIndexOf(QLatin1Char('('), end);
                const int percent = title.mid(open + 1, end - open - 1).toInt();
                if (shown.empty() || shown.back() != percent) {
                    shown.push_back(percent);
                }
            }
        });
        look.start(0);
        choose(file);
        return shown;
    }
};

void printCancel(const char* what, const std::pair<double, int>& worst) {
    std::printf("  %-40s %8.1f  (goal < 20)", what, worst.first);
    if (worst.second != 0) {
        std::printf("  %d clicks not taken as Cancel", worst.second);
    }
    std::printf("\n");
}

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
    const QStringList args = QApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--reference-times")) {
        return referenceTimes(QDir(args[2]));
    }
    if (args.size() == 3 && args[1] == QLatin1String("--reference-peak")) {
        return referencePeak(QDir(args[2]));
    }
    // As the program's main does; the references run in a process of their own without it.
    vlm::tuneMemoryForTheWindow();
    Bench b;
    const Spread chooseNamed = spreadOf(7, [&] { return b.choose("Named.txt"); });
    b.find<QLineEdit>("NumUnits")->setText(QStringLiteral("1000000"));
    b.find<QCheckBox>("GroupOpt")->setChecked(true);
    const Spread groupedNamed = spreadOf(7, [&] { return b.reroll(); });
    b.choose("Thousand.txt");
    b.find<QCheckBox>("GroupOpt")->setChecked(false);
    b.find<QCheckBox>("SortOpt")->setChecked(false);
    const Spread plainThousand = spreadOf(7, [&] { return b.reroll(); });
    b.choose("Named.txt");
    b.reroll();
    const double peak = peakMegabytes();

    // Only now, with the program's peak taken, do the reference's processes run.
    const QStringList times = runChild(QStringLiteral("--reference-times"), b.dir.path());
    if (times.size() != 4) {
        qFatal("the reference printed %lld lines", static_cast<long long>(times.size()));
    }
    const QAbstractItemModel* avail = b.find<QListView>("Avail")->model();
    const QString programLast = QString::number(avail->rowCount()) + QLatin1Char('\t') +
                                avail->index(avail->rowCount() - 1, 0).data().toString();
    if (times[2] != programLast) {
        std::printf("the reference's list ends '%s', the program's '%s'\n", qPrintable(times[2]),
                    qPrintable(programLast));
    }
    const Spread referencePeaks = spreadOf(referenceRuns, [&] {
        return runChild(QStringLiteral("--reference-peak"), b.dir.path()).value(0).toDouble();
    });

    std::printf("window, offscreen, driven as a person does (ms: median (min-max) of 7 runs; "
                "reference: two plain QListWidgets, %d runs, its peak in a process of its own)\n",
                referenceRuns);
    std::printf("  %-60s %24s %25s %7s   %s\n", "", "program", "reference", "ratio", "goal");
    printSpread("choosing the 1,000,000-line file until its caption", chooseNamed,
                spreadFromLine(times[0]), 120);
    printSpread("Re-Roll 1,000,000 grouped from 1,000,000 rows until shown", groupedNamed,
                spreadFromLine(times[1]), 80);
    printSpread("Re-Roll 1,000,000 plain from 1,000 rows until shown", plainThousand,
                spreadFromLine(times[3]), 30);
    std::printf("  %-60s %8.1f MB%13s %9.1f (%6.1f-%6.1f) %6.1fx   <= 140 MB\n",
                "peak memory, 1,000,000 rows and 1,000,000 selections listed", peak, "",
                referencePeaks.median, referencePeaks.low, referencePeaks.high,
                referencePeaks.median / peak);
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
    std::printf("  longest stretch without events, grouped  %8.1f  (goal < 20)\n",
                Bench::longestWithoutEvents(click));
    printCancel("Cancel ends a grouped Re-Roll within", b.worstCancel(click));
    b.find<QCheckBox>("GroupOpt")->setChecked(false);
    b.find<QCheckBox>("SortOpt")->setChecked(false);
    std::printf("  longest stretch without events, plain    %8.1f  (goal < 20)\n",
                Bench::longestWithoutEvents(click));
    printCancel("Cancel ends a plain Re-Roll within", b.worstCancel(click));
    std::printf("  longest stretch without events, load     %8.1f  (goal < 20)\n",
                Bench::longestWithoutEvents([&b] { b.choose("Million.txt"); }));
    printCancel("Cancel ends a 1,000,000-line load within",
                b.worstCancel([&b] { b.choose("Million.txt"); }));
    writeLargeList(b.dir.filePath(QStringLiteral("Large.txt")));
    b.window->CheckFiles(); // the file list takes in the new file
    printCancel("Cancel ends a 120 MB load within", b.worstCancel([&b] { b.choose("Large.txt"); }));
    for (const char* file : {"Million.txt", "Large.txt"}) {
        const std::vector<int> shown = b.shownPercents(file);
        std::printf("  percentages seen loading %-12s   ", file);
        for (const int percent : shown) {
            std::printf(" %d", percent);
        }
        std::printf("\n");
    }
    return 0;
}
