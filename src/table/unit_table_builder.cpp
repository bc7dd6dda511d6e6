#include "table/unit_table_builder.h"

#include "base/parallel.h"
#include "table/table_derivation.h"

#include <algorithm>
#include <cstring>

namespace vlm {

// Here, beside what builds it: the table itself knows nothing of its builder.
std::shared_ptr<const UnitTable> UnitTable::empty() {
    static const std::shared_ptr<const UnitTable> table = UnitTableBuilder().finish();
    return table;
}

UnitTableBuilder::UnitTableBuilder() : c_(new TableColumns) {
    settle();
}

void UnitTableBuilder::widenStarts() {
    TableColumns& c = *c_;
    c.start.resizeForOverwrite(c.start32.size());
    std::copy(c.start32.data(), c.start32.data() + c.start32.size(), c.start.data());
    c.start32 = {};
}

void UnitTableBuilder::settle(bool exact) {
    TableColumns& c = *c_;
    const auto rows = static_cast<std::size_t>(rows_);
    if (!c.start32.empty()) {
        if (exact) {
            // Narrowed already (narrowStarts): the table is finished in 32 bits.
            c.text.shrinkTo(c.start32[rows + 1]);
            c.start32.shrinkTo(rows + 2);
            c.freq.shrinkTo(rows + 1);
            return;
        }
        widenStarts(); // more rows are to come: their offsets are written in 64 bits
    }
    if (c.start.size() < 2) {
        c.start.resizeForOverwrite(2);
        c.start[0] = 0;
        c.start[1] = 0;
        c.freq.resizeForOverwrite(1);
        c.freq[0] = 0;
    }
    const auto textSize = static_cast<std::size_t>(c.start[rows + 1]);
    c.text.reserve(1); // an empty text is still somewhere: views of it are never null
    if (exact) {
        c.text.shrinkTo(textSize);
        c.start.shrinkTo(rows + 2);
        c.freq.shrinkTo(rows + 1);
    } else {
        c.text.resizeForOverwrite(textSize);
        c.start.resizeForOverwrite(rows + 2);
        c.freq.resizeForOverwrite(rows + 1);
    }
}

void UnitTableBuilder::reserve(std::size_t rows, std::size_t textBytes) {
    c_->text.reserve(textBytes);
    c_->start.reserve(rows + 2);
    c_->freq.reserve(rows + 1);
}

bool UnitTableBuilder::add(std::string_view name, std::int32_t freq) {
    TableColumns& c = *c_;
    if (rows_ >= UnitTable::maxRows) {
        return false;
    }
    if (c.freq.size() != static_cast<std::size_t>(rows_) + 1 || !c.start32.empty()) [[unlikely]] {
        settle();
    }
    c.text.append(name.data(), name.size());
    c.start.push_back(c.text.size());
    c.freq.push_back(freq);
    total_ += freq;
    ++rows_;
    return true;
}

UnitTableBuilder::StagedRows UnitTableBuilder::stage(std::size_t rows, std::size_t textBytes) {
    settle();
    TableColumns& c = *c_;
    const std::size_t textAt = c.text.size();
    const std::size_t added = static_cast<std::size_t>(rows_);
    c.text.resizeForOverwrite(textAt + textBytes);
    c.start.resizeForOverwrite(added + 2 + rows);
    c.freq.resizeForOverwrite(added + 1 + rows);
    return {c.text.data() + textAt, textAt, c.start.data() + added + 2, c.freq.data() + added + 1};
}

UnitTableBuilder::StagedRows UnitTableBuilder::stageAgain(std::int32_t first, std::size_t rows) {
    settle();
    TableColumns& c = *c_;
    const auto from = static_cast<std::size_t>(first);
    const std::uint64_t textFrom = c.start[from];
    const std::uint64_t textBytes = c.start[from + rows] - textFrom;
    const auto grown = [](std::size_t size, std::size_t more, std::size_t capacity) {
        return size + more > capacity ? std::max(size + more, capacity + capacity / 2) : capacity;
    };
    const auto added = static_cast<std::size_t>(rows_);
    c.text.reserve(grown(c.text.size(), textBytes, c.text.capacity()));
    c.start.reserve(grown(added + 2, rows, c.start.capacity()));
    c.freq.reserve(grown(added + 1, rows, c.freq.capacity()));
    const StagedRows staged = stage(rows, textBytes);
    std::memcpy(staged.text, c.text.data() + textFrom, textBytes);
    for (std::size_t k = 0; k < rows; ++k) {
        staged.end[k] = staged.textAt + (c.start[from + 1 + k] - textFrom);
    }
    return staged;
}

std::shared_ptr<const UnitTable> UnitTableBuilder::finish(std::span<std::byte> spare) {
    if (derivedRows_ != rows_) {
        derive(rows_, spare);
    }
    settle(true);
    narrowStarts();
    c_->total = total_;
    std::shared_ptr<const UnitTable> done(new UnitTable(std::move(*c_)));
    *c_ = TableColumns();
    rows_ = 0;
    derivedRows_ = -1;
    total_ = 0;
    settle();
    return done;
}

void UnitTableBuilder::narrowStarts() {
    TableColumns& c = *c_;
    if (c.text.size() > UINT32_MAX || !c.start32.empty()) {
        return;
    }
    c.start32.resizeForOverwrite(c.start.size());
    forEachRange(c.start.size(), Ranges::anyGrain, [&c](Range r) {
        for (std::size_t i = r.begin; i < r.end; ++i) {
            c.start32[i] = static_cast<std::uint32_t>(c.start[i]);
        }
    });
    c.start = {};
}

void UnitTableBuilder::derive(std::int32_t rows, std::span<std::byte> spare,
                              const std::atomic<bool>* stop) {
    derivedRows_ = deriveColumns(*c_, rows, spare, stop) ? rows : -1;
}

} // namespace vlm
