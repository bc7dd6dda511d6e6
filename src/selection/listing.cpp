#include "selection/engine.h"
#include "selection/job.h"
#include "selection/percent_progress.h"
#include "selection/random_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vlm {

namespace {

// Only the opening parenthesis of the "(crit)" marker stays in a crit line.
constexpr std::size_t critCut = 5;

int die(double draw) {
    const double face = std::floor(draw * 6.0);
    // A source that keeps to [0, 1) never needs the clamp; it keeps a stray value a die.
    return face >= 0.0 && face <= 5.0 ? static_cast<int>(face) + 1 : (face > 5.0 ? 6 : 1);
}

// Appends lines to a listing: every line ends in CR LF and its start is recorded.
class LineWriter {
public:
    explicit LineWriter(Listing& out) : out_(out) {}

    // One line for `count` equal selections of `name` (count 0: not grouped).
    void write(std::int64_t count, std::string_view name, bool crit, std::int64_t crits) {
        out_.lineStarts.push_back(out_.text.size());
        if (count > 0) {
            number(count);
            out_.text.append(" x ");
        }
        if (crit) {
            out_.text.append(name.substr(0, name.size() - critCut));
            number(crits);
            out_.text.append(" crits)\r\n");
        } else {
            out_.text.append(name);
            out_.text.append("\r\n");
        }
    }

private:
    void number(std::int64_t value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out_.text.append(digits, end);
    }

    Listing& out_;
};

std::int64_t critsOfMembers(std::int64_t members, RandomSource& random) {
    std::int64_t sum = 0;
    for (std::int64_t k = 0; k < members; ++k) {
        // Two statements: the first draw is the first die, whatever the compiler's order
        // of evaluating arguments, so a seed always gives the same crits.
        const double first = random.next();
        const double second = random.next();
        sum += critsOfThrow(first, second);
    }
    return sum;
}

// The selections a pass lists: rows outside the table (0: nothing found) list nothing.
class ListedRows {
public:
    explicit ListedRows(const Selections& s)
        : table_(s.table ? *s.table : *UnitTable::empty()),
          count_(std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount)),
          stored_(s.ListedItems.empty()
                      ? 0
                      : std::min<std::int64_t>(
                            count_, static_cast<std::int64_t>(s.ListedItems.size()) - 1)),
          rows_(s.ListedItems.data()) {}

    const UnitTable& table() const { return table_; }
    std::int32_t count() const { return count_; }
    // Row i of the listing order, or 0 when it selects nothing.
    std::int32_t row(std::int32_t i) const {
        const std::int32_t r = i <= stored_ ? rows_[i] : 0;
        return r >= 1 && r <= table_.ItemCount() ? r : 0;
    }

private:
    const UnitTable& table_;
    std::int32_t count_;
    std::int64_t stored_;
    const std::int32_t* rows_;
};

void writePlain(const ListedRows& rows, LineWriter& out, RandomSource& random, Job& job,
                PercentProgress& progress) {
    const UnitTable& t = rows.table();
    for (std::int32_t i = 1; i <= rows.count(); ++i) {
        if (job.yield()) {
            return;
        }
        progress.at(i);
        const std::int32_t row = rows.row(i);
        if (row == 0) {
            continue;
        }
        const std::int32_t id = t.nameId(row);
        const bool crit = t.nameIsCrit(id);
        out.write(0, t.nameText(id), crit, crit ? critsOfMembers(1, random) : 0);
    }
}

// One line per run of equal selections; only neighbours merge. Equal ids are equal texts.
void writeGrouped(const ListedRows& rows, LineWriter& out, RandomSource& random, Job& job,
                  PercentProgress& progress) {
    const UnitTable& t = rows.table();
    std::int32_t groupId = -1;
    std::int64_t members = 0;
    auto writeGroup = [&] {
        const bool crit = t.nameIsCrit(groupId);
        out.write(members, t.nameText(groupId), crit, crit ? critsOfMembers(members, random) : 0);
    };
    const std::int32_t n = rows.count();
    for (std::int32_t i = 1; i <= n; ++i) {
        if (job.yield()) {
            return; // the open group is not written
        }
        progress.at(i);
        const std::int32_t row = rows.row(i);
        if (row != 0) {
            const std::int32_t id = t.nameId(row);
            if (members > 0 && id == groupId) {
                ++members;
            } else {
                if (members > 0) {
                    writeGroup();
                }
                groupId = id;
                members = 1;
            }
        }
        if (i == n && members > 0) {
            writeGroup();
        }
    }
}

std::size_t sampledTextLength(const UnitTable& t) {
    constexpr std::int32_t samples = 64;
    const std::int32_t step = std::max<std::int32_t>(1, t.ItemCount() / samples);
    std::size_t bytes = 0;
    std::int32_t seen = 0;
    for (std::int32_t row = 1; row <= t.ItemCount() && seen < samples; row += step, ++seen) {
        bytes += t.ItemName(row).size();
    }
    return seen == 0 ? 0 : bytes / static_cast<std::size_t>(seen);
}

} // namespace

std::string_view Listing::line(std::size_t i) const {
    const std::size_t start = lineStarts[i];
    const std::size_t end = i + 1 < lineStarts.size() ? lineStarts[i + 1] : text.size();
    return std::string_view(text).substr(start, end - start - 2);
}

Listing writeListing(const Selections& s, bool grouped, RandomSource& random, Job& job,
                     const PercentSink& percent) {
    const ListedRows rows(s);
    Listing listing;
    const UnitTable& t = rows.table();
    if (t.ItemCount() > 0 && rows.count() > 0) {
        // A guess from a sample of the texts; the text grows past it if need be.
        const std::size_t perLine = sampledTextLength(t) + 2;
        listing.text.reserve(grouped ? 4096 : static_cast<std::size_t>(rows.count()) * perLine);
        listing.lineStarts.reserve(grouped ? 256 : static_cast<std::size_t>(rows.count()));
    }
    LineWriter out(listing);
    PercentProgress progress(rows.count(), percent);
    if (grouped) {
        writeGrouped(rows, out, random, job, progress);
    } else {
        writePlain(rows, out, random, job, progress);
    }
    return listing;
}

int critsOfThrow(double first, double second) {
    const int total = die(first) + die(second);
    if (total >= 12) {
        return 3;
    }
    if (total >= 10) {
        return 2;
    }
    return total >= 8 ? 1 : 0;
}

} // namespace vlm
