// How many threads the passes use: from the CPUs the process may run on, a container's
// quota and the VLM_THREADS setting.
#include "base/parallel.h"
#include "base/usable_cpus.h"

#include <QTest>

#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

using namespace vlm;

class TestParallel : public QObject {
    Q_OBJECT

private slots:
    void quotaFiles_data();
    void quotaFiles();
    void cpusWithinLimits_data();
    void cpusWithinLimits();
    void threadSetting_data();
    void threadSetting();
    void oneCpuMeansOneThread();
};

void TestParallel::quotaFiles_data() {
    QTest::addColumn<QString>("cpuMax");
    QTest::addColumn<QString>("cfsQuota");
    QTest::addColumn<QString>("cfsPeriod");
    QTest::addColumn<double>("quota"); // 0: no limit
    QTest::newRow("no limit") << "max 100000\n"
                              << "-1\n"
                              << "100000\n"
                              << 0.0;
    QTest::newRow("two CPUs") << "200000 100000\n"
                              << "200000\n"
                              << "100000\n"
                              << 2.0;
    QTest::newRow("a CPU and a half") << "150000 100000"
                                      << "150000"
                                      << "100000" << 1.5;
    QTest::newRow("half a CPU") << "50000 100000\n"
                                << "50000\n"
                                << "100000\n"
                                << 0.5;
    QTest::newRow("empty: no such file") << ""
                                         << ""
                                         << "" << 0.0;
    QTest::newRow("not numbers") << "a b"
                                 << "x"
                                 << "y" << 0.0;
    QTest::newRow("zero period") << "100000 0"
                                 << "100000"
                                 << "0" << 0.0;
}

void TestParallel::quotaFiles() {
    QFETCH(QString, cpuMax);
    QFETCH(QString, cfsQuota);
    QFETCH(QString, cfsPeriod);
    QFETCH(double, quota);
    const auto v2 = quotaFromCpuMax(cpuMax.toStdString());
    const auto v1 = quotaFromCfs(cfsQuota.toStdString(), cfsPeriod.toStdString());
    QCOMPARE(v2.value_or(0.0), quota);
    QCOMPARE(v1.value_or(0.0), quota);
}

void TestParallel::cpusWithinLimits_data() {
    QTest::addColumn<int>("affinity");
    QTest::addColumn<double>("quota"); // 0: none
    QTest::addColumn<int>("cpus");
    QTest::newRow("all of 15") << 15 << 0.0 << 15;
    QTest::newRow("taskset -c 0") << 1 << 0.0 << 1;
    QTest::newRow("two of 15, no quota") << 2 << 0.0 << 2;
    QTest::newRow("quota below the mask") << 15 << 2.0 << 2;
    QTest::newRow("a quota of 1.5 keeps two busy") << 15 << 1.5 << 2;
    QTest::newRow("half a CPU is still one") << 15 << 0.5 << 1;
    QTest::newRow("mask below the quota") << 3 << 8.0 << 3;
}

void TestParallel::cpusWithinLimits() {
    QFETCH(int, affinity);
    QFETCH(double, quota);
    QFETCH(int, cpus);
    const std::optional<double> limit = quota > 0 ? std::optional<double>(quota) : std::nullopt;
    QCOMPARE(cpusWithin(static_cast<std::size_t>(affinity), limit), std::size_t(cpus));
}

void TestParallel::threadSetting_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("threads"); // 0: not taken
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("three, blanks around") << " 3 " << 3;
    QTest::newRow("the most") << "64" << 64;
    QTest::newRow("too many") << "65" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-2" << 0;
    QTest::newRow("not a number") << "many" << 0;
    QTest::newRow("a number and more") << "4x" << 0;
    QTest::newRow("unset") << "" << 0;
}

void TestParallel::threadSetting() {
    QFETCH(QString, setting);
    QFETCH(int, threads);
    QCOMPARE(threadsFromSetting(setting.toStdString()).value_or(0), std::size_t(threads));
}

// Pinned to one CPU before anything asks (as `taskset -c 0` starts it), the process runs
// every pass on its own thread and starts no helper.
void TestParallel::oneCpuMeansOneThread() {
#if defined(__linux__)
    qunsetenv("VLM_THREADS");
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    QVERIFY(sched_setaffinity(0, sizeof one, &one) == 0);
    QCOMPARE(usableCpus(), std::size_t{1});
    QCOMPARE(threadBudget(), std::size_t{1});
    QCOMPARE(Ranges(std::size_t{1} << 20).size(), std::size_t{1});
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::size_t done = 0;
    runTasks(64, [&](std::size_t) {
        const std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
        ++done;
    });
    QCOMPARE(done, std::size_t{64});
    QCOMPARE(threads.size(), std::size_t{1});
#else
    QSKIP("the affinity mask is set here on Linux only");
#endif
}

QTEST_APPLESS_MAIN(TestParallel)
#include "test_parallel.moc"
