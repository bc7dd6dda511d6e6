// The passes on the worker pool: every task runs once, passes within passes and passes from
// several threads at once neither wait for one another for ever nor put more threads to
// work than the budget allows, and a stop or a lack of memory ends a pass cleanly.
#include "base/parallel.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>
#include <vector>

using namespace vlm;

namespace {

constexpr std::size_t budget = 4;

// How many threads are inside a task at once, a thread inside tasks within tasks counted
// once, and the most there ever were.
std::atomic<int> busyThreads{0};
std::atomic<int> mostBusy{0};
thread_local int depth = 0;

struct Busy {
    Busy() {
        if (depth++ == 0) {
            const int now = ++busyThreads;
            int most = mostBusy.load();
            while (now > most && !mostBusy.compare_exchange_weak(most, now)) {
            }
        }
    }
    ~Busy() {
        if (--depth == 0) {
            --busyThreads;
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// A little work, so that tasks overlap.
void spin() {
    volatile int sink = 0;
    for (int i = 0; i < 2000; ++i) {
        sink = sink + i;
    }
}

} // namespace

class TestWorkerPool : public QObject {
    Q_OBJECT

private slots:
    // Before anything asks for the budget: the same on any machine.
    void initTestCase() { qputenv("VLM_THREADS", QByteArray::number(int(budget))); }

    void rangesCoverThePassOnce_data() {
        QTest::addColumn<qulonglong>("n");
        QTest::addColumn<qulonglong>("grain");
        QTest::addColumn<qulonglong>("ranges");
        QTest::newRow("empty") << 0ULL << 1ULL << 1ULL;
        QTest::newRow("too few to share") << qulonglong(parallelFrom - 1) << 1ULL << 1ULL;
        QTest::newRow("a range per thread")
            << qulonglong(parallelFrom) << qulonglong(Ranges::anyGrain) << qulonglong(budget);
        QTest::newRow("as many for every thread") << 1000000ULL << 65536ULL << 16ULL;
        QTest::newRow("never fewer than the threads")
            << 100000ULL << 65536ULL << qulonglong(budget);
    }
    void rangesCoverThePassOnce() {
        QFETCH(qulonglong, n);
        QFETCH(qulonglong, grain);
        QFETCH(qulonglong, ranges);
        const Ranges cut(n, grain);
        QCOMPARE(qulonglong(cut.size()), ranges);
        std::vector<std::atomic<int>> seen(n);
        std::atomic<std::size_t> calls{0};
        std::atomic<bool> asCut{true};
        forEachRange(cut, [&](Range r) {
            asCut = asCut && r.begin == cut.begin(r.index) && r.end == cut.end(r.index);
            for (std::size_t i = r.begin; i < r.end; ++i) {
                ++seen[i];
            }
            ++calls;
        });
        QCOMPARE(qulonglong(calls.load()), ranges);
        QVERIFY(asCut);
        QVERIFY(std::all_of(seen.begin(), seen.end(), [](const auto& s) { return s == 1; }));
    }

    // Three outside threads run passes whose tasks run passes and pieces beside of their
    // own: all of it is done, and no more threads than the pool's (one per thread of the
    // budget) and the three are ever at work.
    void passesWithinPassesFromSeveralThreads() {
        mostBusy = 0;
        std::atomic<long> done{0};
        const auto inner = [&](std::size_t) {
            Busy busy;
            spin();
            ++done;
        };
        const auto outer = [&](std::size_t) {
            Busy busy;
            Beside beside([&] { runTasks(8, inner); }, true);
            runTasks(16, inner);
            beside.join();
        };
        std::vector<std::thread> callers;
        for (int c = 0; c < 3; ++c) {
            callers.emplace_back([&] {
                for (int round = 0; round < 20; ++round) {
                    runTasks(6, outer);
                }
            });
        }
        for (std::thread& caller : callers) {
            caller.join();
        }
        QCOMPARE(done.load(), 3L * 20 * 6 * (16 + 8));
        QVERIFY2(mostBusy.load() <= int(budget) + 3, qPrintable(QString::number(mostBusy)));
    }

    // A piece beside runs apart from the caller; taken back before any thread began it, it
    // runs here, or not at all when it is not to run here.
    void besideRunsApartOrHere() {
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<bool> started{false};
        std::atomic<bool> apart{false};
        Beside beside(
            [&] {
                apart = std::this_thread::get_id() != caller;
                started = true;
            },
            true);
        while (!started) {
            std::this_thread::yield(); // never done here: only a thread of the pool runs it now
        }
        beside.join();
        QVERIFY(apart);

        std::atomic<int> ran{0};
        Beside here([&] { ++ran; }, false);
        QCOMPARE(ran.load(), 1); // not apart: at once
        Beside never([&] { ++ran; }, false, false);
        never.join();
        QCOMPARE(ran.load(), 1);
    }

    // The pool's threads each hold on to their first task until the caller, after its own
    // first, asks to stop: the tasks not begun by then are left out.
    void aStopLeavesTheRestOut() {
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<bool> asked{false};
        std::atomic<int> ran{0};
        const bool whole = runTasks(
            1000,
            [&](std::size_t) {
                ++ran;
                while (!asked && std::this_thread::get_id() != caller) {
                    std::this_thread::yield();
                }
                spin();
            },
            [&] { return asked = true; });
        QVERIFY(!whole);
        QVERIFY(ran.load() < 1000);
    }

    // A task that runs out of memory, on whichever thread: the pass ends, every other task
    // done, and the caller hears of it.
    void runningOutOfMemoryIsPassedOn() {
        std::atomic<int> ran{0};
        bool thrown = false;
        try {
            runTasks(64, [&](std::size_t k) {
                ++ran;
                if (k == 37) {
                    throw std::bad_alloc();
                }
            });
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(ran.load(), 64);

        Beside beside([] { throw std::bad_alloc(); }, true);
        thrown = false;
        try {
            beside.join();
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        QVERIFY(thrown);
    }
};

QTEST_APPLESS_MAIN(TestWorkerPool)
#include "test_worker_pool.moc"
