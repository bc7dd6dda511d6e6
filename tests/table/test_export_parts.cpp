// What an export needs of a loaded list: each row's share of the draws, and which rows
// each sub-list of a nested list gave.
#include "memory_file_source.h"
#include "table/drawn_weights.h"
#include "table/sub_list_parts.h"
#include "table/unit_table.h"
#include "table/unit_table_builder.h"

#include <QtTest>

#include <random>
#include <string>
#include <vector>

using namespace vlm;

namespace {

std::shared_ptr<const UnitTable> tableOf(const std::vector<std::int32_t>& freqs) {
    UnitTableBuilder b;
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        b.add("row " + std::to_string(i + 1), freqs[i]);
    }
    return b.finish();
}

// The same table with every row weighted as drawnWeights says, the rows of weight 0 left
// out, as an export writes it: the original row of each.
struct Reweighted {
    std::shared_ptr<const UnitTable> table;
    std::vector<std::int32_t> originalRow;
};
Reweighted reweighted(const UnitTable& t) {
    const std::vector<std::int64_t> w = drawnWeights(t);
    UnitTableBuilder b;
    Reweighted r;
    for (std::int32_t row = 1; row <= t.ItemCount(); ++row) {
        if (w[static_cast<std::size_t>(row - 1)] > 0) {
            b.add(t.ItemName(row), static_cast<std::int32_t>(w[static_cast<std::size_t>(row - 1)]));
            r.originalRow.push_back(row);
        }
    }
    r.table = b.finish();
    return r;
}

const std::string folder = "/lists/";

} // namespace

Q_DECLARE_METATYPE(std::vector<std::int32_t>)
Q_DECLARE_METATYPE(std::vector<std::int64_t>)

class TestExportParts : public QObject {
    Q_OBJECT

private slots:
    void drawnWeights_data() {
        QTest::addColumn<std::vector<std::int32_t>>("freqs");
        QTest::addColumn<std::vector<std::int64_t>>("weights");
        using F = std::vector<std::int32_t>;
        using W = std::vector<std::int64_t>;
        QTest::newRow("plain") << F{3, 0, 1} << W{3, 0, 1};
        // Sums 10, 5, 8 of a total of 8: the first row's fraction passes 1 at once.
        QTest::newRow("negative lowers what follows") << F{10, -5, 3} << W{8, 0, 0};
        // Sums 4, 2, 5: the last row draws only what it adds above 4.
        QTest::newRow("negative between") << F{4, -2, 3} << W{4, 0, 1};
        QTest::newRow("negative first") << F{-2, 5, 1} << W{0, 3, 1};
        QTest::newRow("total of 0: the last row takes all") << F{2, -2, 0} << W{0, 0, 1};
        // Sums 5, -5 of -5: the fractions -1 and 1 (the last), so the last takes all.
        QTest::newRow("negative total") << F{5, -10} << W{0, 5};
        QTest::newRow("empty") << F{} << W{};
    }
    void drawnWeights() {
        QFETCH(std::vector<std::int32_t>, freqs);
        QFETCH(std::vector<std::int64_t>, weights);
        QCOMPARE(vlm::drawnWeights(*tableOf(freqs)), weights);
    }

    // The point of the weights: a table of them selects the same rows, draw for draw.
    void reweightedTablesSelectTheSameRows() {
        std::mt19937_64 random(2026);
        std::uniform_int_distribution<std::int32_t> freq(-6, 12);
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        for (int round = 0; round < 300; ++round) {
            std::vector<std::int32_t> freqs(1 + round % 9);
            for (auto& f : freqs) {
                f = freq(random);
            }
            const auto original = tableOf(freqs);
            const Reweighted again = reweighted(*original);
            std::vector<double> draws = {std::nextafter(0.0, 1.0), 0.5, std::nextafter(1.0, 0.0)};
            for (int k = 0; k < 200; ++k) {
                draws.push_back(draw(random));
            }
            for (std::int32_t row = 0; row <= original->ItemCount(); ++row) {
                draws.push_back(original->CumFreq(row)); // the edges themselves
            }
            for (const double d : draws) {
                if (!(d > 0.0 && d < 1.0)) {
                    continue;
                }
                const std::int32_t want = original->rowForDraw(d);
                const std::int32_t got = again.table->rowForDraw(d);
                QVERIFY2(got >= 1, qPrintable(QString::number(round)));
                QCOMPARE(again.originalRow[static_cast<std::size_t>(got - 1)], want);
            }
        }
    }

    void subListPartsFollowTheLoad() {
        MemoryFileSource files;
        files.addFile(
            folder + "Nested.txt",
            "Heading\r\nArmor.txt,1\r\nINFANTRY.TXT,2.5\r\nGone.txt,1\r\nArmor.txt,1\r\n");
        files.addFile(folder + "Armor.txt", "Tanks\nLight,3\nHeavy,1\n");
        files.addFile(folder + "Infantry.txt", "Rifles,2\nnote\nOther.txt,1\n");
        const auto parts = subListParts(folder + "Nested.txt", folder, files);
        // The load stops at the missing list: the one after it is not read either.
        QCOMPARE(parts.size(), std::size_t{2});
        QCOMPARE(parts[0].name, std::string("Armor.txt"));
        QCOMPARE(parts[0].weight, 1);
        QCOMPARE(parts[0].items, 2);
        QCOMPARE(parts[1].name, std::string("INFANTRY.TXT"));
        QCOMPARE(parts[1].weight, 2); // rounded as the loader rounds
        QCOMPARE(parts[1].items, 2);  // a sub-list's own .txt line is an item
    }

    void subListPartsOfWindowsNames() {
        MemoryFileSource files;
        files.addFile(folder + "Nested.txt", "Caf\xe9.txt,1\n");
        files.addFile(folder + "Caf\xe9.txt", "A,1\n"); // named by its Windows bytes
        const auto parts = subListParts(folder + "Nested.txt", folder, files);
        QCOMPARE(parts.size(), std::size_t{1});
        QCOMPARE(parts[0].name, std::string("Café.txt"));
        QCOMPARE(parts[0].items, 1);
    }

    void noPartsOfAPlainOrMixedList() {
        MemoryFileSource files;
        files.addFile(folder + "Plain.txt", "A,1\n");
        files.addFile(folder + "Mixed.txt", "Plain.txt,1\nB,1\n");
        QVERIFY(subListParts(folder + "Plain.txt", folder, files).empty());
        QVERIFY(subListParts(folder + "Mixed.txt", folder, files).empty());
    }
};

QTEST_GUILESS_MAIN(TestExportParts)
#include "test_export_parts.moc"
