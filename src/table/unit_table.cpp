#include "table/unit_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vlm {

namespace {

bool endsWithCritMark(std::string_view text) {
    constexpr std::string_view mark = "(crit)";
    if (text.size() < mark.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - mark.size());
    for (std::size_t i = 0; i < mark.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != mark[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::shared_ptr<const UnitTable> UnitTable::empty() {
    static const std::shared_ptr<const UnitTable> table = UnitTableBuilder().finish();
    return table;
}

std::int32_t UnitTable::rowForDraw(double draw) const {
    const std::int32_t n = ItemCount();
    if (n == 0 || !(draw >= 0.0) || !(draw < 1.0)) {
        return 0;
    }
    // The bucket's guide rows bound the answer from both sides; scaling by a power of
    // two is exact, so the bucket of a draw is never misjudged.
    const auto bucket = static_cast<std::size_t>(std::ldexp(draw, guideBits_));
    const std::int32_t lo = guide_[bucket];
    const std::int32_t hi = guide_[bucket + 1];
    const auto first = runMax_.begin() + lo;
    const auto last = runMax_.begin() + hi + 1;
    const auto found = std::lower_bound(first, last, draw);
    if (found == last) {
        return 0;
    }
    return static_cast<std::int32_t>(found - runMax_.begin());
}

UnitTableBuilder::UnitTableBuilder() : table_(new UnitTable) {
    table_->start_.push_back(0);
    table_->start_.push_back(0);
    table_->freq_.push_back(0);
    table_->id_.push_back(0);
}

void UnitTableBuilder::reserve(std::size_t rows, std::size_t textBytes) {
    table_->text_.reserve(textBytes);
    table_->start_.reserve(rows + 2);
    table_->freq_.reserve(rows + 1);
    table_->id_.reserve(rows + 1);
}

bool UnitTableBuilder::add(std::string_view name, std::int32_t freq) {
    UnitTable& t = *table_;
    if (count() >= UnitTable::maxRows) {
        return false;
    }
    t.text_.append(name);
    t.start_.push_back(t.text_.size());
    t.freq_.push_back(freq);
    t.id_.push_back(0);
    t.total_ += freq;
    return true;
}

std::shared_ptr<const UnitTable> UnitTableBuilder::finish() {
    UnitTable& t = *table_;
    const std::int32_t n = count();

    // Cumulative fractions; the last is exactly 1 whatever the division gave. With a
    // total of 0 every fraction but the last stays 0.
    t.cum_.assign(static_cast<std::size_t>(n) + 1, 0.0);
    std::int64_t running = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        running += t.freq_[i];
        t.cum_[i] = t.total_ == 0 ? 0.0
                                  : static_cast<double>(running) / static_cast<double>(t.total_);
    }
    t.cum_[n] = 1.0;

    // The first row whose fraction is >= a draw is the first row whose running maximum
    // is >= it, and the running maximum can be searched.
    t.runMax_.assign(t.cum_.begin(), t.cum_.end());
    for (std::int32_t i = 1; i <= n; ++i) {
        t.runMax_[i] = std::max(t.runMax_[i], t.runMax_[i - 1]);
    }
    t.runMax_[0] = -1.0; // row 0 is never an answer
    int bits = 0;
    while (bits < 20 && (1 << bits) < n) {
        ++bits;
    }
    t.guideBits_ = bits;
    const std::size_t buckets = std::size_t{1} << bits;
    t.guide_.assign(buckets + 1, n);
    std::int32_t row = 1;
    for (std::size_t k = 0; k <= buckets && n > 0; ++k) {
        const double edge = std::ldexp(static_cast<double>(k), -bits);
        while (row < n && t.runMax_[row] < edge) {
            ++row;
        }
        t.guide_[k] = row;
    }

    // Interned names in ordinal byte order.
    std::vector<std::int32_t> rows(static_cast<std::size_t>(n));
    std::iota(rows.begin(), rows.end(), 1);
    std::sort(rows.begin(), rows.end(), [&t](std::int32_t a, std::int32_t b) {
        const std::string_view ta = t.ItemName(a);
        const std::string_view tb = t.ItemName(b);
        return ta < tb || (ta == tb && a < b);
    });
    t.idRow_.clear();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k == 0 || t.ItemName(rows[k]) != t.ItemName(rows[k - 1])) {
            t.idRow_.push_back(rows[k]);
            t.crit_.push_back(endsWithCritMark(t.ItemName(rows[k])) ? 1 : 0);
        }
        t.id_[rows[k]] = static_cast<std::int32_t>(t.idRow_.size()) - 1;
    }

    std::shared_ptr<const UnitTable> done = std::move(table_);
    table_.reset(new UnitTable);
    table_->start_.assign({0, 0});
    table_->freq_.push_back(0);
    table_->id_.push_back(0);
    return done;
}

} // namespace vlm
