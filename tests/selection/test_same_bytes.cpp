// Seeded rolls over small and very large tables: the engine's listing, crit dice
// included, is byte for byte the one a plain step-by-step reference writes from the same
// draws: a search for the first row that reaches each draw, a sort of the texts, and
// the lines appended one by one.
#include "selection_test_support.h"

#include "selection/listing_size.h"

#include <QTest>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <tuple>

using namespace vlm;
using namespace vlm::test;

namespace {

enum class Kind { crits, zeroAndNegative, nested };

// Names with shared prefixes, texts that extend others, bytes above 127, letters
// that differ only in case and crit marks in any case; repeated names when nested.
std::string nameFor(std::int32_t i, std::int32_t distinct) {
    static const char* const heads[] = {"Scout",
                                        "scout",
                                        "Scout Car",
                                        "\xC3\x9C"
                                        "ber",
                                        "10",
                                        "9",
                                        "Tank",
                                        "Tank II",
                                        "(crit)"};
    const std::int32_t k = i % distinct;
    std::string name = heads[k % 9];
    if (k % 9 != 8) {
        name += ' ' + std::to_string(k / 9);
    }
    switch (k % 7) {
    case 1:
        name += " (crit)";
        break;
    case 4:
        name += " (CRIT)";
        break;
    case 5:
        name += " (Crit) ";
        break; // ends in a blank: not a crit item
    default:
        break;
    }
    return name;
}

std::shared_ptr<const UnitTable> makeTable(std::int32_t rows, Kind kind) {
    Rng64 random(static_cast<std::uint64_t>(rows) * 3 + static_cast<std::uint64_t>(kind));
    UnitTableBuilder builder;
    if (kind == Kind::nested) {
        // Four lists of the same names, weighted 1, 3, 0 and 2, one after another.
        const std::int32_t perList = std::max(1, rows / 4);
        const std::int32_t weights[] = {1, 3, 0, 2};
        for (std::int32_t list = 0; list < 4 && builder.count() < rows; ++list) {
            Rng64 freqs(11);
            for (std::int32_t i = 0; i < perList && builder.count() < rows; ++i) {
                const auto f = static_cast<std::int32_t>(freqs.nextU64() % 50) + 1;
                builder.add(nameFor(i, perList), f * weights[list]);
            }
        }
        return builder.finish();
    }
    for (std::int32_t i = 0; i < rows; ++i) {
        auto f = static_cast<std::int32_t>(random.nextU64() % 1000) + 1;
        if (kind == Kind::zeroAndNegative) {
            f = i % 13 == 0 ? 0 : (i % 11 == 0 ? -f / 2 : f);
        }
        // About two rows in three of a name of their own.
        builder.add(nameFor(i, std::max(1, rows - rows / 3)), f);
    }
    return builder.finish();
}

// The reference, each step written out plainly from the table's fractions and texts.
struct Reference {
    const UnitTable& table;
    std::vector<std::string> rolled; // empty string: the draw found no row
    std::vector<bool> found;

    void select(const std::vector<double>& draws) {
        // The first row whose fraction is >= the draw is the first whose running maximum
        // is (the fractions fall where frequencies are negative): a binary search over
        // it stands in for the row-by-row scan, which a million rows would make too slow.
        const std::int32_t n = table.ItemCount();
        std::vector<double> reach(static_cast<std::size_t>(n));
        double highest = -INFINITY;
        for (std::int32_t r = 1; r <= n; ++r) {
            highest = std::max(highest, table.CumFreq(r));
            reach[static_cast<std::size_t>(r - 1)] = highest;
        }
        for (const double d : draws) {
            const auto at = std::lower_bound(reach.begin(), reach.end(), d) - reach.begin();
            const bool ok = n > 0 && d >= 0.0 && d < 1.0 && at < n;
            found.push_back(ok);
            rolled.push_back(ok ? std::string(table.ItemName(static_cast<std::int32_t>(at) + 1))
                                : std::string());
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

    static int crits(RandomSource& random) {
        const int a = static_cast<int>(std::floor(random.next() * 6)) + 1;
        const int b = static_cast<int>(std::floor(random.next() * 6)) + 1;
        const int total = a + b;
        return total == 12 ? 3 : total >= 10 ? 2 : total >= 8 ? 1 : 0;
    }

    std::string list(bool sorted, bool grouped, RandomSource& random) const {
        std::vector<std::string> listed;
        for (std::size_t i = 0; i < rolled.size(); ++i) {
            if (found[i]) {
                listed.push_back(rolled[i]);
            }
        }
        if (sorted) {
            // std::string compares its bytes as unsigned characters: the ordinal order.
            std::stable_sort(listed.begin(), listed.end());
        }
        std::string out;
        const auto line = [&out, &random](long long count, const std::string& text) {
            if (count > 0) {
                out += std::to_string(count) + " x ";
            }
            if (isCrit(text)) {
                long long sum = 0;
                for (long long k = 0; k < std::max(count, 1LL); ++k) {
                    sum += crits(random);
                }
                out += text.substr(0, text.size() - 5) + std::to_string(sum) + " crits)";
            } else {
                out += text;
            }
            out += "\r\n";
        };
        for (std::size_t i = 0; i < listed.size();) {
            std::size_t j = i + 1;
            if (grouped) {
                while (j < listed.size() && listed[j] == listed[i]) {
                    ++j;
                }
            }
            line(grouped ? static_cast<long long>(j - i) : 0, listed[i]);
            i = j;
        }
        return out;
    }
};

using TableKey = std::pair<std::int32_t, Kind>;

std::shared_ptr<const UnitTable> cachedTable(std::int32_t rows, Kind kind) {
    static std::map<TableKey, std::shared_ptr<const UnitTable>> made;
    auto& table = made[{rows, kind}];
    if (!table) {
        table = makeTable(rows, kind);
    }
    return table;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestSameBytes : public QObject {
    Q_OBJECT

private slots:
    void listingsMatchTheReference_data();
    void listingsMatchTheReference();
};

void TestSameBytes::listingsMatchTheReference_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("count");
    // The largest tables with fewer selections, so that a build with sanitizers stays
    // quick; every mapping and listing path still runs on them.
    const std::tuple<int, int> sizes[] = {{20, 300'000},
                                          {1'000, 200'000},
                                          {10'000, 100'000},
                                          {100'000, 100'000},
                                          {1'000'000, 60'000}};
    const std::pair<Kind, const char*> kinds[] = {{Kind::crits, "crits"},
                                                  {Kind::zeroAndNegative, "zero and negative"},
                                                  {Kind::nested, "nested"}};
    for (const auto& [rows, count] : sizes) {
        for (const auto& [kind, name] : kinds) {
            QTest::addRow("%d rows, %s", rows, name) << rows << kind << count;
        }
    }
}

void TestSameBytes::listingsMatchTheReference() {
    QFETCH(int, rows);
    QFETCH(Kind, kind);
    QFETCH(int, count);
    const auto table = cachedTable(rows, kind);
    const std::uint64_t seed = 0x5EED0000u + static_cast<std::uint64_t>(rows);

    Rng64 engineRandom(seed);
    UninterruptedJob job;
    Selections s;
    rollDraws(s, count, engineRandom, job);
    mapDraws(s, table, job, {});

    Rng64 referenceRandom(seed);
    std::vector<double> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(referenceRandom.next());
    }
    QCOMPARE(std::vector<double>(s.RollValue.begin() + 1, s.RollValue.end()), draws);
    Reference reference{*table, {}, {}};
    reference.select(draws);

    // The toggles' order: each pass throws the dice anew, from where the last one left
    // the source.
    const std::tuple<bool, bool, const char*> passes[] = {{false, false, "plain"},
                                                          {true, false, "sorted"},
                                                          {true, true, "sorted, grouped"},
                                                          {false, true, "grouped, draw order"},
                                                          {true, true, "grouped again"}};
    for (const auto& [sorted, grouped, what] : passes) {
        orderSelections(s, sorted, job);
        const Listing listing = writeListing(s, grouped, engineRandom, job, {});
        const std::string expected = reference.list(sorted, grouped, referenceRandom);
        if (listing.text != expected) {
            const auto at = std::mismatch(listing.text.begin(), listing.text.end(),
                                          expected.begin(), expected.end());
            const auto from = static_cast<std::size_t>(at.first - listing.text.begin());
            QFAIL(qPrintable(QStringLiteral("%1: first difference at byte %2: \"%3\" instead "
                                            "of \"%4\"")
                                 .arg(QString::fromLatin1(what))
                                 .arg(from)
                                 .arg(QString::fromStdString(listing.text.substr(from, 40)))
                                 .arg(QString::fromStdString(expected.substr(from, 40)))));
        }
        // The size the window and the roller check before listing is never below it.
        QVERIFY(listingSizeBound(s, grouped) >= listing.text.size());
        // Every line is where its start says, and ends in CR LF.
        std::size_t lines = 0;
        for (std::size_t p = expected.find("\r\n"); p != std::string::npos;
             p = expected.find("\r\n", p + 2)) {
            ++lines;
        }
        QCOMPARE(listing.lineCount(), lines);
        std::size_t start = 0;
        for (std::size_t i = 0; i < listing.lineCount(); ++i) {
            QCOMPARE(std::size_t{listing.lineStarts[i]}, start);
            start += listing.line(i).size() + 2;
        }
        // As many dice thrown: both sources are at the same point.
        QCOMPARE(Rng64(engineRandom).nextU64(), Rng64(referenceRandom).nextU64());
    }
}

QTEST_APPLESS_MAIN(TestSameBytes)
#include "test_same_bytes.moc"
