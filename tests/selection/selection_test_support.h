#pragma once

#include "base/job.h"
#include "selection/engine.h"
#include "selection/random_source.h"
#include "table/unit_table_builder.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vlm::test {

// Hands out a fixed sequence of draws, then 0; counts how many were taken.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> draws = {}) : draws_(std::move(draws)) {}
    void reseed(std::uint64_t) override {}
    double next() override {
        const double d = taken_ < draws_.size() ? draws_[taken_] : 0.0;
        ++taken_;
        return d;
    }
    std::size_t taken() const { return taken_; }

private:
    std::vector<double> draws_;
    std::size_t taken_ = 0;
};

// A draw that throws the given die face (1 to 6).
inline double face(int value) {
    return (value - 0.5) / 6.0;
}

// Polls at every element and asks to stop at the stopAt-th one (0: never).
class StopAtJob final : public Job {
public:
    explicit StopAtJob(std::int64_t stopAt = 0) : Job(1), stopAt_(stopAt) {}
    bool cancelled() const override { return stopAt_ != 0 && yields_ >= stopAt_; }
    std::int64_t yields() const { return yields_; }

protected:
    bool poll() override {
        ++yields_;
        return cancelled();
    }

private:
    std::int64_t stopAt_;
    std::int64_t yields_ = 0;
};

inline std::shared_ptr<const UnitTable> tableOf(const std::vector<std::string>& names,
                                                const std::vector<std::int32_t>& freqs) {
    UnitTableBuilder builder;
    for (std::size_t i = 0; i < names.size(); ++i) {
        builder.add(names[i], freqs[i]);
    }
    return builder.finish();
}

// A table of the names, each of frequency 1.
inline std::shared_ptr<const UnitTable> tableOf(const QStringList& names) {
    std::vector<std::string> texts;
    for (const QString& name : names) {
        texts.push_back(name.toStdString());
    }
    return tableOf(texts, std::vector<std::int32_t>(texts.size(), 1));
}

// Selections of the given rows of `table`, in draw order, as a mapping would leave them.
inline Selections selectionsOf(std::shared_ptr<const UnitTable> table, const QList<int>& rows) {
    Selections s;
    s.RollCount = static_cast<std::int32_t>(rows.size());
    s.RollValue.assign(rows.size() + 1, 0.0);
    s.RolledItems.assign(1, 0);
    for (int row : rows) {
        s.RolledItems.push_back(row);
    }
    s.ListedItems = s.RolledItems;
    s.table = std::move(table);
    return s;
}

inline QStringList linesOf(const Listing& listing) {
    QStringList lines;
    for (std::size_t i = 0; i < listing.lineCount(); ++i) {
        lines << QString::fromStdString(std::string(listing.line(i)));
    }
    return lines;
}

// The listing order as texts.
inline QStringList listedTexts(const Selections& s) {
    QStringList texts;
    for (std::int32_t i = 1; i <= s.RollCount; ++i) {
        texts << QString::fromStdString(std::string(s.table->ItemName(s.ListedItems[i])));
    }
    return texts;
}

} // namespace vlm::test
