#include "table/unit_table.h"
#include "table/unit_table_builder.h"

#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

using namespace vlm;

namespace {

std::shared_ptr<const UnitTable> tableOf(const std::vector<std::int32_t>& freqs) {
    UnitTableBuilder b;
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        b.add("row " + std::to_string(i), freqs[i]);
    }
    return b.finish();
}

std::int32_t linearRow(const UnitTable& t, double draw) {
    if (!(draw >= 0.0 && draw < 1.0)) {
        return 0;
    }
    for (std::int32_t i = 1; i <= t.ItemCount(); ++i) {
        if (t.CumFreq(i) >= draw) {
            return i;
        }
    }
    return 0;
}

// Checks the interned names of a table against an ordered map of its texts; the table is
// finished in `spareBytes` of memory given up, filled with junk and not aligned.
void checkInterning(const std::vector<std::string>& names, std::size_t spareBytes = 0) {
    UnitTableBuilder b;
    for (const auto& n : names) {
        b.add(n, 1);
    }
    std::vector<std::byte> spare(spareBytes + 3, std::byte{0xA5});
    const auto t = b.finish(std::span(spare).subspan(3));
    std::map<std::string, std::int32_t> firstRow; // std::string orders bytes unsigned
    for (std::size_t i = 0; i < names.size(); ++i) {
        firstRow.emplace(names[i], static_cast<std::int32_t>(i) + 1);
    }
    QCOMPARE(t->nameCount(), static_cast<std::int32_t>(firstRow.size()));
    std::int32_t id = 0;
    for (const auto& [text, row] : firstRow) {
        QCOMPARE(std::string(t->nameText(id)), text);
        QCOMPARE(t->nameId(row), id);
        ++id;
    }
    for (std::int32_t row = 1; row <= t->ItemCount(); ++row) {
        QCOMPARE(std::string(t->nameText(t->nameId(row))),
                 names[static_cast<std::size_t>(row) - 1]);
    }
}

} // namespace

class TestUnitTable : public QObject {
    Q_OBJECT

private slots:
    void fractions() {
        const auto t = tableOf({2, 0, 3});
        QCOMPARE(t->ItemCount(), 3);
        QCOMPARE(t->TotalFreq(), std::int64_t{5});
        QCOMPARE(t->CumFreq(0), 0.0);
        QCOMPARE(t->CumFreq(1), 0.4);
        QCOMPARE(t->CumFreq(2), 0.4);
        QCOMPARE(t->CumFreq(3), 1.0);
    }

    void lastFractionIsExactlyOne_data() {
        QTest::addColumn<std::vector<std::int32_t>>("freqs");
        QTest::newRow("thirds") << std::vector<std::int32_t>{1, 1, 1};
        QTest::newRow("tenths") << std::vector<std::int32_t>(10, 1);
        QTest::newRow("negative last") << std::vector<std::int32_t>{5, 3, -3};
        QTest::newRow("negative total") << std::vector<std::int32_t>{-5, 2};
    }
    void lastFractionIsExactlyOne() {
        QFETCH(std::vector<std::int32_t>, freqs);
        const auto t = tableOf(freqs);
        QCOMPARE(t->CumFreq(t->ItemCount()), 1.0);
    }

    void totalOfZeroGivesZerosThenOne() {
        const auto t = tableOf({0, 0, 0});
        QCOMPARE(t->TotalFreq(), std::int64_t{0});
        QCOMPARE(t->CumFreq(1), 0.0);
        QCOMPARE(t->CumFreq(2), 0.0);
        QCOMPARE(t->CumFreq(3), 1.0);
        const auto cancelling = tableOf({4, -4, 0});
        QCOMPARE(cancelling->CumFreq(1), 0.0);
        QCOMPARE(cancelling->CumFreq(3), 1.0);
        QCOMPARE(cancelling->rowForDraw(0.5), 3);
    }

    void emptyTable() {
        const auto t = UnitTable::empty();
        QCOMPARE(t->ItemCount(), 0);
        QCOMPARE(t->TotalFreq(), std::int64_t{0});
        QCOMPARE(t->CumFreq(0), 1.0);
        QCOMPARE(t->nameCount(), 0);
        QCOMPARE(t->rowForDraw(0.0), 0);
        QCOMPARE(t->rowForDraw(0.5), 0);
    }

    void totalsBeyond32Bits() {
        const std::int32_t top = std::numeric_limits<std::int32_t>::max();
        const auto t = tableOf({top, top, top});
        QCOMPARE(t->TotalFreq(), std::int64_t{3} * top);
        QCOMPARE(t->CumFreq(1), 1.0 / 3.0);
        QCOMPARE(t->CumFreq(2), 2.0 / 3.0);
    }

    void fullTableRefusesMore() {
        UnitTableBuilder b;
        b.reserve(UnitTable::maxRows, UnitTable::maxRows);
        for (std::int32_t i = 0; i < UnitTable::maxRows; ++i) {
            QVERIFY(b.add("x", 1));
        }
        QVERIFY(!b.add("y", 1));
        QCOMPARE(b.count(), UnitTable::maxRows);
        const auto t = b.finish();
        QCOMPARE(t->ItemCount(), UnitTable::maxRows);
        QCOMPARE(t->nameCount(), 1);
    }

    void rowForDrawAgreesWithLinearScan() {
        std::mt19937_64 rng(QRandomGenerator::global()->generate64());
        std::uniform_int_distribution<int> weight(-50, 100);
        for (int round = 0; round < 200; ++round) {
            const int n = static_cast<int>(rng() % 40) + 1;
            std::vector<std::int32_t> freqs;
            for (int i = 0; i < n; ++i) {
                freqs.push_back(rng() % 4 == 0 ? 0 : weight(rng));
            }
            const auto t = tableOf(freqs);
            std::vector<double> draws{0.0, std::nextafter(1.0, 0.0), 1.0, -0.25,
                                      std::numeric_limits<double>::quiet_NaN()};
            for (std::int32_t i = 0; i <= n; ++i) {
                const double c = t->CumFreq(i);
                draws.insert(draws.end(), {c, std::nextafter(c, -1.0), std::nextafter(c, 2.0)});
            }
            for (int k = 0; k < 50; ++k) {
                draws.push_back(std::ldexp(static_cast<double>(rng() >> 11), -53));
            }
            for (const double d : draws) {
                if (t->rowForDraw(d) != linearRow(*t, d)) {
                    QFAIL(qPrintable(QStringLiteral("draw %1 in a table of %2 rows: %3, not %4")
                                         .arg(d, 0, 'g', 17)
                                         .arg(n)
                                         .arg(t->rowForDraw(d))
                                         .arg(linearRow(*t, d))));
                }
            }
        }
    }

    // Tables whose rows crowd into a few draw buckets, so that the search runs over many
    // rows of one bucket, and tables large enough for the widest guide.
    void rowForDrawInCrowdedBuckets_data() {
        QTest::addColumn<std::vector<std::int32_t>>("freqs");
        std::vector<std::int32_t> smallThenHuge(300, 1);
        smallThenHuge.push_back(1'000'000'000);
        std::vector<std::int32_t> hugeThenSmall{1'000'000'000};
        hugeThenSmall.insert(hugeThenSmall.end(), 300, 1);
        std::vector<std::int32_t> swinging;
        for (int i = 0; i < 400; ++i) {
            swinging.push_back(i % 3 == 0 ? -7 : (i % 50 == 0 ? 100'000 : 3));
        }
        std::vector<std::int32_t> large;
        std::mt19937 rng(11);
        for (int i = 0; i < 750'000; ++i) {
            large.push_back(static_cast<std::int32_t>(rng() % 5 == 0 ? 0 : rng() % 100));
        }
        QTest::newRow("small rows, then a huge one") << smallThenHuge;
        QTest::newRow("a huge row, then small ones") << hugeThenSmall;
        QTest::newRow("negative rows among them") << swinging;
        QTest::newRow("750,000 rows") << large;
        // The fractions fall once, at the middle row: where the rows are split in halves,
        // quarters or eighths to be worked through at once.
        std::vector<std::int32_t> fallAtTheMiddle(720'720, 2);
        fallAtTheMiddle[360'360] = -300'000;
        QTest::newRow("720,720 rows, one negative in the middle") << fallAtTheMiddle;
    }
    void rowForDrawInCrowdedBuckets() {
        QFETCH(std::vector<std::int32_t>, freqs);
        const auto t = tableOf(freqs);
        // The running maximum of the fractions gives the expected row of each boundary.
        std::int32_t checked = 0;
        double highest = -1.0;
        std::vector<std::pair<double, std::int32_t>> expected; // draw, row
        for (std::int32_t i = 1; i <= t->ItemCount(); ++i) {
            if (t->CumFreq(i) > highest) {
                // Draws in (highest, CumFreq(i)] select row i.
                if (highest >= 0.0) {
                    expected.emplace_back(std::nextafter(highest, 2.0), i);
                }
                highest = t->CumFreq(i);
                expected.emplace_back(highest, i);
            }
        }
        for (const auto& [draw, row] : expected) {
            if (draw >= 0.0 && draw < 1.0) {
                QCOMPARE(t->rowForDraw(draw), row);
                ++checked;
            }
        }
        QVERIFY(checked > 0);
        if (freqs.size() < 1000) {
            for (std::int32_t k = 0; k < 4096; ++k) {
                const double d = std::ldexp(static_cast<double>(k), -12);
                QCOMPARE(t->rowForDraw(d), linearRow(*t, d));
            }
        }
    }

    void zeroRowsAreNeverDrawnButByZero() {
        const auto t = tableOf({0, 5, 0, 5});
        QCOMPARE(t->rowForDraw(0.0), 1);
        QCOMPARE(t->rowForDraw(std::nextafter(0.0, 1.0)), 2);
        QCOMPARE(t->rowForDraw(0.5), 2);
        QCOMPARE(t->rowForDraw(std::nextafter(0.5, 1.0)), 4);
    }

    void negativeFirstRowIsPassedOver() {
        // Its fraction is below 0, so not even a draw of 0 selects it.
        const auto t = tableOf({-2, 4});
        QCOMPARE(t->CumFreq(1), -1.0);
        QCOMPARE(t->rowForDraw(0.0), 2);
    }

    void interningOrdersBytesUnsigned() {
        checkInterning({"b", "a", "", "\xC3\xA9", "B", "a", "ab", std::string("a\0", 2), "Z", "b"});
    }

    void interningOfManyNamesWithSharedPrefixes() {
        std::mt19937 rng(QRandomGenerator::global()->generate());
        const std::string alphabet("ab \0\xFF", 5);
        std::vector<std::string> names;
        const std::string longPrefix(40, 'p');
        for (int i = 0; i < 20000; ++i) {
            std::string s = rng() % 3 == 0 ? longPrefix.substr(0, rng() % 41) : std::string();
            const int len = static_cast<int>(rng() % 30);
            for (int k = 0; k < len; ++k) {
                s.push_back(alphabet[rng() % (k < 20 ? 2 : alphabet.size())]);
            }
            names.push_back(s);
        }
        checkInterning(names);
    }

    // Working space taken from memory given up, whether none, some or all of it fits,
    // on enough names to be sorted on several threads.
    void interningInSpareMemory_data() {
        QTest::addColumn<qulonglong>("spareBytes");
        for (const qulonglong bytes : {0ULL, 5ULL, 1ULL << 16, 1ULL << 20, 1ULL << 23}) {
            QTest::addRow("%llu bytes", bytes) << bytes;
        }
    }
    void interningInSpareMemory() {
        QFETCH(qulonglong, spareBytes);
        std::mt19937 rng(7);
        std::vector<std::string> names;
        for (int i = 0; i < 100000; ++i) {
            std::string s(1, static_cast<char>('A' + rng() % 6));
            s += std::to_string(rng() % 50000);
            if (rng() % 4 == 0) {
                s += std::string(30, 'x') + std::to_string(rng() % 3);
            }
            names.push_back(s);
        }
        checkInterning(names, static_cast<std::size_t>(spareBytes));
    }

    // One first-byte run of more keys than the sort moves through its scratch space, and
    // names each held by many items, so that a name's items span the parts the ids are
    // numbered in.
    void interningOfOneLargeRun() {
        std::mt19937 rng(11);
        std::vector<std::string> names;
        for (int i = 0; i < 150000; ++i) {
            std::string s = "A" + std::to_string(rng() % 3000);
            if (rng() % 3 == 0) {
                s += std::string(20, 'y') + std::to_string(rng() % 2);
            }
            names.push_back(s);
        }
        checkInterning(names, std::size_t{1} << 20);
    }

    void waysOfBuildingGiveOneTable_data() {
        QTest::addColumn<QString>("way");
        // A load that stops gives up the work started ahead on another thread; what that
        // left half done must not show in the table finished from the rows read.
        QTest::newRow("derive stopped, then finished") << "stopped";
        // A large load narrows the offsets before deriving beside the reading.
        QTest::newRow("offsets narrowed, then derived") << "narrowed";
        QTest::newRow("offsets narrowed, then rows added") << "narrowed, added";
    }

    void waysOfBuildingGiveOneTable() {
        QFETCH(QString, way);
        std::mt19937 rng(5);
        std::vector<std::pair<std::string, std::int32_t>> rows;
        for (int i = 0; i < 200000; ++i) {
            std::string name = "B" + std::to_string(rng() % 50000);
            if (rng() % 50 == 0) {
                name += " (Crit)";
            }
            rows.emplace_back(name, static_cast<std::int32_t>(rng() % 7) - 1);
        }
        const auto build = [&](const QString& how) {
            UnitTableBuilder b;
            const std::size_t first = how == "narrowed, added" ? rows.size() / 2 : rows.size();
            for (std::size_t i = 0; i < first; ++i) {
                b.add(rows[i].first, rows[i].second);
            }
            if (how == "stopped") {
                const std::atomic<bool> stop{true};
                b.derive(b.count(), {}, &stop);
            } else if (how == "narrowed") {
                b.narrowStarts();
                b.derive(b.count());
            } else if (how == "narrowed, added") {
                b.narrowStarts();
                for (std::size_t i = first; i < rows.size(); ++i) {
                    b.add(rows[i].first, rows[i].second);
                }
            }
            return b.finish();
        };
        const auto plain = build(QString());
        const auto built = build(way);
        QCOMPARE(built->ItemCount(), plain->ItemCount());
        QCOMPARE(built->nameCount(), plain->nameCount());
        QCOMPARE(built->TotalFreq(), plain->TotalFreq());
        QCOMPARE(built->longestName(), plain->longestName());
        for (std::int32_t row = 0; row <= plain->ItemCount(); ++row) {
            QCOMPARE(built->CumFreq(row), plain->CumFreq(row));
            if (row > 0) {
                QCOMPARE(built->ItemName(row), plain->ItemName(row));
                QCOMPARE(built->nameId(row), plain->nameId(row));
            }
        }
        for (std::int32_t id = 0; id < plain->nameCount(); ++id) {
            QCOMPARE(built->nameText(id), plain->nameText(id));
            QCOMPARE(built->nameIsCrit(id), plain->nameIsCrit(id));
        }
        for (int k = 0; k < 20000; ++k) {
            const double draw = static_cast<double>(rng()) / 4294967296.0;
            QCOMPARE(built->rowForDraw(draw), plain->rowForDraw(draw));
        }
    }

    void interningOfNamesThatAreEachOthersPrefixes() {
        std::vector<std::string> names;
        for (int len = 300; len >= 0; --len) {
            names.push_back(std::string(static_cast<std::size_t>(len), 'q'));
            names.push_back(std::string(static_cast<std::size_t>(len), '\0'));
        }
        checkInterning(names);
    }

    // Long runs of one text, met after a split and after texts were read further on.
    void interningOfManyEqualNames() {
        std::vector<std::string> names{"a"};
        const std::string longName(30, 'z');
        for (int i = 0; i < 40; ++i) {
            names.insert(names.end(), {"ab", "ac", longName + "2", longName + "1", longName});
        }
        checkInterning(names);
    }

    void critMarkPerName() {
        UnitTableBuilder b;
        b.add("Engine hit (CRIT)", 1);
        b.add("Engine hit", 1);
        b.add("Engine hit (crit)", 1);
        const auto t = b.finish();
        QVERIFY(t->nameIsCrit(t->nameId(1)));
        QVERIFY(!t->nameIsCrit(t->nameId(2)));
        QVERIFY(t->nameIsCrit(t->nameId(3)));
    }
};

QTEST_APPLESS_MAIN(TestUnitTable)
#include "test_unit_table.moc"
