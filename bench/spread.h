#pragma once
// The median and spread of several runs, as every benchmark prints its figures.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

struct Spread {
    double median;
    double low;
    double high;
};

// Of `runs` figures of measure(), each one run's (milliseconds, megabytes).
inline Spread spreadOf(int runs, const std::function<double()>& measure) {
    std::vector<double> figures;
    for (int i = 0; i < runs; ++i) {
        figures.push_back(measure());
    }
    std::sort(figures.begin(), figures.end());
    return {figures[figures.size() / 2], figures.front(), figures.back()};
}

inline double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Of the times `runs` runs of work() take, in milliseconds.
inline Spread timedSpread(int runs, const std::function<void()>& work) {
    return spreadOf(runs, [&] { return millisecondsOf(work); });
}

} // namespace bench
