// Times the selection engine. First the whole Re-Roll (draws, mapping, sort, grouped
// listing) and the mapping alone, each next to the best straightforward C++ that makes
// the same bytes (a binary search per draw, std::sort of the texts, a listing appended
// line by line): the median of several runs and their spread. Then each step against a
// step-by-step reference: a linear scan per draw, strings copied per selection, a
// diminishing-gap exchange sort of the strings and a listing built string by string.
#include "base/job.h"
#include "selection/engine.h"
#include "selection/random_source.h"
#include "spread.h"
#include "table/unit_table_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace vlm;

namespace {

using bench::millisecondsOf;
using bench::Spread;

// The median of several runs.
double timed(const std::function<void()>& work) {
    return bench::timedSpread(7, work).median;
}

// Names about as long as real unit names, not in table order, every 16th a crit item.
std::shared_ptr<const UnitTable> makeTable(std::int32_t rows) {
    Rng64 random(7);
    UnitTableBuilder builder;
    builder.reserve(static_cast<std::size_t>(rows), static_cast<std::size_t>(rows) * 40);
    for (std::int32_t i = 0; i < rows; ++i) {
        const std::uint64_t key = random.nextU64() % 1'000'000'000;
        std::string name = "Heavy Unit " + std::to_string(key) + " (Standard)";
        if (i % 16 == 0) {
            name += " (crit)";
        }
        builder.add(name, static_cast<std::int32_t>(random.nextU64() % 100) + 1);
    }
    return builder.finish();
}

const PercentSink quietPercent = [](int) {};

// Median and spread of nine runs.
Spread spreadOf(const std::function<void()>& work) {
    return bench::timedSpread(9, work);
}

// The same Re-Roll written straightforwardly: a binary search over the running maximum
// of the fractions (built once per table, as the table builds its own search structure
// at load), std::sort of the selected texts, and the grouped lines appended one by one.
struct PlainReroll {
    const UnitTable& table;
    std::vector<double> reach;

    explicit PlainReroll(const UnitTable& t) : table(t) {
        double highest = 0.0;
        for (std::int32_t r = 1; r <= t.ItemCount(); ++r) {
            highest = std::max(highest, t.CumFreq(r));
            reach.push_back(highest);
        }
    }

    std::vector<std::int32_t> map(const std::vector<double>& draws) const {
        std::vector<std::int32_t> rows;
        rows.reserve(draws.size());
        for (const double d : draws) {
            rows.push_back(static_cast<std::int32_t>(
                               std::lower_bound(reach.begin(), reach.end(), d) - reach.begin()) +
                           1);
        }
        return rows;
    }

    static bool isCrit(std::string_view text) {
        if (text.size() < 6) {
            return false;
        }
        for (std::size_t i = 0; i < 6; ++i) {
            if (std::tolower(static_cast<unsigned char>(text[text.size() - 6 + i])) !=
                "(crit)"[i]) {
                return false;
            }
        }
        return true;
    }

    std::string run(std::int32_t count, Rng64& random) const {
        std::vector<double> draws(static_cast<std::size_t>(count));
        for (double& d : draws) {
            d = random.next();
        }
        const std::vector<std::int32_t> rows = map(draws);
        std::vector<std::string_view> names;
        names.reserve(rows.size());
        for (const std::int32_t r : rows) {
            names.push_back(table.ItemName(r));
        }
        std::sort(names.begin(), names.end());
        std::string out;
        for (std::size_t i = 0; i < names.size();) {
            std::size_t j = i + 1;
            while (j < names.size() && names[j] == names[i]) {
                ++j;
            }
            appendGroup(out, names[i], static_cast<long long>(j - i), random);
            i = j;
        }
        return out;
    }

    // One grouped line, its crit dice thrown one member after another.
    static void appendGroup(std::string& out, std::string_view name, long long members,
                            Rng64& random) {
        out += std::to_string(members);
        out += " x ";
        if (isCrit(name)) {
            long long crits = 0;
            for (long long k = 0; k < members; ++k) {
                const double first = random.next();
                crits += critsOfThrow(first, random.next());
            }
            out += name.substr(0, name.size() - 5);
            out += std::to_string(crits);
            out += " crits)";
        } else {
            out += name;
        }
        out += "\r\n";
    }
};

// The same Re-Roll as a careful plain program writes it, without sorting any text: the
// rows' order by name is found once per table (as the table's interning does at load),
// each draw is counted on its row through the same binary search, and one line is
// written per name, in name order, from the counts.
struct CountingReroll {
    const PlainReroll& plain;
    std::vector<std::int32_t> byName; // rows in name order, equal names together

    explicit CountingReroll(const PlainReroll& p) : plain(p) {
        const UnitTable& t = p.table;
        for (std::int32_t r = 1; r <= t.ItemCount(); ++r) {
            byName.push_back(r);
        }
        std::stable_sort(byName.begin(), byName.end(), [&t](std::int32_t a, std::int32_t b) {
            return t.ItemName(a) < t.ItemName(b);
        });
    }

    std::string run(std::int32_t count, Rng64& random) const {
        const std::vector<double>& reach = plain.reach;
        std::vector<std::int32_t> counts(reach.size() + 1, 0);
        for (std::int32_t i = 0; i < count; ++i) {
            const double d = random.next();
            ++counts[static_cast<std::size_t>(std::lower_bound(reach.begin(), reach.end(), d) -
                                              reach.begin()) +
                     1];
        }
        const UnitTable& t = plain.table;
        std::string out;
        for (std::size_t k = 0; k < byName.size();) {
            const std::string_view name = t.ItemName(byName[k]);
            long long members = 0;
            for (; k < byName.size() && t.ItemName(byName[k]) == name; ++k) {
                members += counts[static_cast<std::size_t>(byName[k])];
            }
            if (members != 0) {
                PlainReroll::appendGroup(out, name, members, random);
            }
        }
        return out;
    }
};

void printSpread(const char* what, const Spread& core, const Spread& reference, double goal) {
    std::printf("  %-44s %7.2f (%6.2f-%7.2f) %8.2f (%6.2f-%7.2f) %6.1fx   <= %g\n", what,
                core.median, core.low, core.high, reference.median, reference.low, reference.high,
                reference.median / core.median, goal);
}

// The figures the engine is held to: a whole sorted and grouped Re-Roll of a million
// selections, and the mapping of a million draws onto a million rows.
void runLimits() {
    constexpr std::int32_t million = 1'000'000;
    std::printf("A million selections, sorted and grouped (ms: median (min-max) of 9 runs; "
                "reference: straightforward C++, same bytes; counting: the same without a "
                "sort of texts)\n");
    std::printf("  %-44s %24s %25s %7s   %s\n", "", "core", "reference", "ratio", "goal");
    UninterruptedJob job;
    for (const std::int32_t rows : {10, 20, 1'000, 10'000, 100'000, million}) {
        const auto table = makeTable(rows);
        const PlainReroll plain(*table);
        const CountingReroll counting(plain);
        Selections s;
        const auto reroll = [&](Rng64& random) {
            rollDraws(s, million, random, job);
            mapDraws(s, table, job, quietPercent);
            orderSelections(s, true, job);
            return writeListing(s, true, random, job, quietPercent).text;
        };
        Rng64 a(42);
        Rng64 b(42);
        Rng64 c(42);
        const std::string listed = reroll(a);
        if (listed != plain.run(million, b) || listed != counting.run(million, c)) {
            std::printf("  the listing differs from the reference's at %d rows\n", rows);
        }
        Rng64 random(freshSeed());
        const Spread core = spreadOf([&] { reroll(random); });
        const Spread reference = spreadOf([&] { plain.run(million, random); });
        const Spread counted = spreadOf([&] { counting.run(million, random); });
        char what[64];
        std::snprintf(what, sizeof what, "Re-Roll, %d rows", rows);
        printSpread(what, core, reference, rows >= 100'000 ? 30 : 3);
        std::snprintf(what, sizeof what, "  against counting, %d rows", rows);
        printSpread(what, core, counted, rows >= 100'000 ? 30 : 3);
        if (rows == million) {
            std::vector<double> draws(s.RollValue.begin() + 1, s.RollValue.end());
            const Spread mapping = spreadOf([&] { mapDraws(s, table, job, quietPercent); });
            const Spread plainMapping = spreadOf([&] { plain.map(draws); });
            printSpread("mapping 1,000,000 draws onto 1,000,000 rows", mapping, plainMapping, 8);
        }
    }
}

// The reference: each step as plainly as it can be written.
struct Reference {
    std::vector<double> RollValue;
    std::vector<std::string> RolledItems;
    std::vector<std::string> ListedItems;
    std::int32_t RollCount = 0;

    void roll(std::int32_t count, RandomSource& random, Job& job) {
        RollValue.assign(static_cast<std::size_t>(Selections::maxCount) + 1, 0.0);
        RollCount = count;
        for (std::int32_t i = 1; i <= count; ++i) {
            RollValue[i] = random.next();
            if (job.yield()) {
                break;
            }
        }
    }

    void select(const UnitTable& t, Job& job) {
        RolledItems.assign(static_cast<std::size_t>(RollCount) + 1, std::string());
        ListedItems.assign(static_cast<std::size_t>(RollCount) + 1, std::string());
        int shown = 0;
        for (std::int32_t i = 1; i <= RollCount; ++i) {
            std::int32_t j = 1;
            while (j < t.ItemCount() && t.CumFreq(j) < RollValue[i]) {
                ++j;
            }
            RolledItems[i] = std::string(t.ItemName(j));
            ListedItems[i] = RolledItems[i];
            if (job.yield()) {
                break;
            }
            const int percent =
                static_cast<int>(std::nearbyint(static_cast<double>(i) / RollCount * 100.0));
            if (percent != shown) {
                shown = percent;
                quietPercent(percent);
            }
        }
    }

    void sort(Job& job) {
        ListedItems = RolledItems;
        const std::int32_t n = RollCount;
        for (std::int32_t gap = n / 2; gap > 0; gap /= 2) {
            if (job.yield()) {
                return;
            }
            std::int32_t limit = n - gap;
            for (;;) {
                std::int32_t last = 0;
                for (std::int32_t j = 1; j <= limit; ++j) {
                    if (job.yield()) {
                        return;
                    }
                    if (ListedItems[j + gap] < ListedItems[j]) {
                        std::swap(ListedItems[j], ListedItems[j + gap]);
                        last = j;
                    }
                }
                if (last == 0) {
                    break;
                }
                limit = last - gap;
            }
        }
    }

    static bool isCrit(const std::string& text) {
        if (text.size() < 6) {
            return false;
        }
        std::string tail = text.substr(text.size() - 6);
        for (char& c : tail) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return tail == "(crit)";
    }

    static std::string critLine(const std::string& text, std::int64_t crits) {
        return text.substr(0, text.size() - 5) + std::to_string(crits) + " crits)";
    }

    std::string show(bool grouped, RandomSource& random, Job& job) const {
        std::string listing;
        auto throwDice = [&random] {
            const int a = static_cast<int>(random.next() * 6) + 1;
            const int b = static_cast<int>(random.next() * 6) + 1;
            const int total = a + b;
            return total >= 12 ? 3 : total >= 10 ? 2 : total >= 8 ? 1 : 0;
        };
        std::string group;
        std::int64_t count = 0;
        auto writeGroup = [&] {
            std::string line = std::to_string(count) + " x ";
            if (isCrit(group)) {
                std::int64_t crits = 0;
                for (std::int64_t k = 0; k < count; ++k) {
                    crits += throwDice();
                }
                line += critLine(group, crits);
            } else {
                line += group;
            }
            listing += line + "\r\n";
        };
        int shown = 0;
        for (std::int32_t i = 1; i <= RollCount; ++i) {
            if (job.yield()) {
                break;
            }
            const int percent =
                static_cast<int>(std::nearbyint(static_cast<double>(i) / RollCount * 100.0));
            if (percent != shown) {
                shown = percent;
                quietPercent(percent);
            }
            const std::string& item = ListedItems[i];
            if (!grouped) {
                listing += (isCrit(item) ? critLine(item, throwDice()) : item) + "\r\n";
                continue;
            }
            if (item == group) {
                ++count;
                if (i == RollCount) {
                    writeGroup();
                }
            } else {
                if (count != 0) {
                    writeGroup();
                }
                group = item;
                count = 1;
                if (i == RollCount) {
                    writeGroup();
                }
            }
        }
        return listing;
    }
};

struct Row {
    const char* step;
    double core;
    double reference; // < 0: not run
};

void printRows(const std::vector<Row>& rows) {
    std::printf("  %-28s %12s %14s %10s\n", "step", "core ms", "reference ms", "ratio");
    for (const Row& r : rows) {
        if (r.reference < 0) {
            std::printf("  %-28s %12.3f %14s %10s\n", r.step, r.core, "-", "-");
        } else {
            std::printf("  %-28s %12.3f %14.1f %9.0fx\n", r.step, r.core, r.reference,
                        r.reference / r.core);
        }
    }
}

void runCase(std::int32_t tableRows, std::int32_t count, bool withReference,
             std::int32_t sortReferenceCount) {
    const auto table = makeTable(tableRows);
    UninterruptedJob job;
    Rng64 random(freshSeed());
    Selections s;
    std::size_t bytes = 0;

    std::printf("\n%d rows, %d selections\n", tableRows, count);
    std::vector<Row> rows;
    rows.push_back({"draws", timed([&] { rollDraws(s, count, random, job); }), -1});
    rows.push_back({"mapping", timed([&] { mapDraws(s, table, job, quietPercent); }), -1});
    rows.push_back({"sort", timed([&] { orderSelections(s, true, job); }), -1});
    rows.push_back(
        {"grouped listing",
         timed([&] { bytes = writeListing(s, true, random, job, quietPercent).text.size(); }), -1});
    rows.push_back({"plain listing", timed([&] {
                        bytes = writeListing(s, false, random, job, quietPercent).text.size();
                    }),
                    -1});
    std::printf("  (plain listing: %zu bytes)\n", bytes);
    rows.push_back({"whole sorted+grouped re-roll", timed([&] {
                        rollDraws(s, count, random, job);
                        mapDraws(s, table, job, quietPercent);
                        orderSelections(s, true, job);
                        bytes = writeListing(s, true, random, job, quietPercent).text.size();
                    }),
                    -1});

    if (withReference) {
        Reference ref;
        rows[0].reference = millisecondsOf([&] { ref.roll(count, random, job); });
        rows[1].reference = millisecondsOf([&] { ref.select(*table, job); });

        // The exchange sort of a million strings takes too long to wait for: it runs on
        // the first sortReferenceCount selections and is scaled up linearly, which
        // understates it (the sort grows faster than linearly).
        Reference part = ref;
        part.RollCount = sortReferenceCount;
        part.RolledItems.resize(static_cast<std::size_t>(sortReferenceCount) + 1);
        const double partSort = millisecondsOf([&] { part.sort(job); });
        rows[2].reference = partSort * count / sortReferenceCount;

        // The listing passes get the sorted order without timing how it was made.
        ref.ListedItems = ref.RolledItems;
        std::sort(ref.ListedItems.begin() + 1, ref.ListedItems.end());
        rows[3].reference = millisecondsOf([&] { ref.show(true, random, job); });
        rows[4].reference = millisecondsOf([&] { ref.show(false, random, job); });
        rows[5].reference =
            rows[0].reference + rows[1].reference + rows[2].reference + rows[3].reference;
        std::printf("  (reference sort: %d selections in %.1f ms, scaled to %d)\n",
                    sortReferenceCount, partSort, count);
    }
    printRows(rows);
}

} // namespace

int main() {
    constexpr std::int32_t million = 1'000'000;
    runLimits();
    std::printf("\nEach step against a step-by-step reference (ms)\n");
    runCase(20, million, true, 100'000);
    runCase(1'000, million, true, 100'000);
    runCase(10'000, million, false, 0);
    runCase(100'000, million, false, 0);
    runCase(million, million, false, 0);
    return 0;
}
