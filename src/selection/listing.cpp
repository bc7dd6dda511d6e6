#include "base/job.h"
#include "base/portable_bits.h"
#include "selection/engine.h"
#include "selection/percent_progress.h"
#include "selection/random_source.h"
#include "selection/steps.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vlm {

namespace {

// Only the opening parenthesis of the "(crit)" marker stays in a crit line.
constexpr std::size_t critCut = 5;

int die(double draw) {
    // The face is floor(draw * 6) + 1; on [0, 6) truncation is that floor, without the
    // call floor costs where the processor has no rounding instruction. A source that
    // keeps to [0, 1) never needs the clamp; it keeps a stray value a die.
    const double scaled = draw * 6.0;
    if (scaled >= 0.0 && scaled < 6.0) {
        return static_cast<int>(scaled) + 1;
    }
    return scaled >= 6.0 ? 6 : 1;
}

// Appends lines to a listing: every line ends in CR LF and its start is recorded. Lines
// are put together in a buffer of its own and the text takes them a buffer at a time,
// which costs far less than appending every piece of every line to the text.
class LineWriter {
public:
    explicit LineWriter(Listing& out) : out_(out) {}
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    ~LineWriter() { flush(); }

    // One line for `count` equal selections of `name` (count 0: not grouped).
    void write(std::int64_t count, std::string_view name, bool crit, std::int64_t crits) {
        // Digits of a count, " x ", digits of crits, " crits)", CR LF: below this.
        constexpr std::size_t extra = 64;
        if (out_.text.size() + used_ + name.size() + extra > maxStart) {
            return; // no caller lists this much (see maxListingBytes); the rest is left out
        }
        if (name.size() + extra > room_.size() - used_) {
            flush();
            if (name.size() + extra > room_.size()) {
                writeLong(count, name, crit, crits);
                return;
            }
        }
        out_.lineStarts.push_back(static_cast<std::uint32_t>(out_.text.size() + used_));
        char* p = room_.data() + used_;
        if (count > 0) {
            p = number(p, count);
            p = copy(p, " x ");
        }
        if (crit) {
            p = copy(p, name.substr(0, name.size() - critCut));
            p = number(p, crits);
            p = copy(p, " crits)\r\n");
        } else {
            p = copy(p, name);
            p = copy(p, "\r\n");
        }
        used_ = static_cast<std::size_t>(p - room_.data());
    }

private:
    // Line starts are 32-bit.
    static constexpr std::size_t maxStart = UINT32_MAX;

    static char* copy(char* to, std::string_view piece) {
        std::memcpy(to, piece.data(), piece.size());
        return to + piece.size();
    }
    static char* number(char* to, std::int64_t value) {
        return std::to_chars(to, to + 24, value).ptr;
    }

    void flush() {
        out_.text.append(room_.data(), used_);
        used_ = 0;
    }

    // A line longer than the buffer goes to the text directly.
    void writeLong(std::int64_t count, std::string_view name, bool crit, std::int64_t crits) {
        char digits[24];
        out_.lineStarts.push_back(static_cast<std::uint32_t>(out_.text.size()));
        if (count > 0) {
            out_.text.append(digits, number(digits, count));
            out_.text.append(" x ");
        }
        if (crit) {
            out_.text.append(name.substr(0, name.size() - critCut));
            out_.text.append(digits, number(digits, crits));
            out_.text.append(" crits)\r\n");
        } else {
            out_.text.append(name);
            out_.text.append("\r\n");
        }
    }

    Listing& out_;
    std::array<char, std::size_t{1} << 16> room_;
    std::size_t used_ = 0;
};

template <typename Source> std::int64_t critsOfMembers(std::int64_t members, Source& random) {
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

// The crit dice of a group: the program's own generator is called directly, so that its
// steps are inlined; any other source gives the same dice through the interface.
std::int64_t critsOfMembers(std::int64_t members, RandomSource& random, Rng64* own) {
    return own ? critsOfMembers(members, *own) : critsOfMembers(members, random);
}

// The selections of a pass in listing order, read a block ahead: the ids and texts of a
// whole block are fetched first, so that on a large table their cache misses overlap
// instead of following one another. A selection of the same row as the one before needs
// no look-up at all, which makes long runs (a sorted listing of a small table) cheap.
// Rows outside the table (0: the draw found no row) select nothing.
class ListedRows {
public:
    struct Name {
        std::int32_t id = -1; // -1: selects nothing
        bool crit = false;
        std::string_view text;
    };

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

    // The name of selection i (1 to count(), taken in increasing order); `current` is the
    // name of selection i - 1 and is kept when the id is the same.
    void advance(std::int32_t i, Name& current) {
        if (i >= end_) {
            fill(i);
        }
        const auto k = static_cast<std::size_t>(i - begin_);
        if (ids_[k] != current.id) {
            current = names_[k];
        }
    }

    // Row i of the listing order, or 0 when it selects nothing.
    std::int32_t row(std::int32_t i) const {
        const std::int32_t r = i <= stored_ ? rows_[i] : 0;
        return r >= 1 && r <= table_.ItemCount() ? r : 0;
    }

private:
    static constexpr std::int32_t blockSize = 64;

    void fill(std::int32_t from) {
        begin_ = from;
        end_ = std::min(from + blockSize, count_ + 1);
        for (std::int32_t i = from; i < end_; ++i) {
            const auto k = static_cast<std::size_t>(i - from);
            const std::int32_t r = row(i);
            if (r != lastRow_) {
                lastRow_ = r;
                if (r == 0) {
                    last_ = Name{};
                } else {
                    last_.id = table_.nameId(r);
                    last_.crit = table_.nameIsCrit(last_.id);
                    last_.text = table_.ItemName(r);
                    prefetch(last_.text.data());
                }
                names_[k] = last_;
            }
            ids_[k] = last_.id;
        }
    }

    const UnitTable& table_;
    std::int32_t count_;
    std::int64_t stored_;
    const std::int32_t* rows_;
    // ids_ holds every selection's id, names_ the name wherever the id may change.
    std::array<std::int32_t, blockSize> ids_{};
    std::array<Name, blockSize> names_{};
    std::int32_t begin_ = 0;
    std::int32_t end_ = 0;
    std::int32_t lastRow_ = 0;
    Name last_;
};

void writePlain(ListedRows& rows, LineWriter& out, RandomSource& random, Job& job,
                PercentProgress& progress) {
    Rng64* const own = dynamic_cast<Rng64*>(&random);
    ListedRows::Name name;
    runSteps(job, progress, 1, rows.count(), [&](std::int32_t from, std::int32_t to, bool stops) {
        // The selection at which the job stops is not listed.
        for (std::int32_t i = from; i <= to - (stops ? 1 : 0); ++i) {
            rows.advance(i, name);
            if (name.id >= 0) {
                out.write(0, name.text, name.crit, name.crit ? critsOfMembers(1, random, own) : 0);
            }
        }
    });
}

// One line per run of equal selections; only neighbours merge. Equal ids are equal texts.
void writeGrouped(ListedRows& rows, LineWriter& out, RandomSource& random, Job& job,
                  PercentProgress& progress) {
    Rng64* const own = dynamic_cast<Rng64*>(&random);
    ListedRows::Name name;
    ListedRows::Name group;
    std::int32_t groupRow = 0;
    std::int64_t members = 0;
    auto writeGroup = [&] {
        out.write(members, group.text, group.crit,
                  group.crit ? critsOfMembers(members, random, own) : 0);
    };
    const std::int32_t n = rows.count();
    runSteps(job, progress, 1, n, [&](std::int32_t from, std::int32_t to, bool stops) {
        // The selection at which the job stops is not taken, and the open group is not
        // written.
        for (std::int32_t i = from; i <= to - (stops ? 1 : 0); ++i) {
            // The same row as the last selection: the same name, no look-up needed.
            const std::int32_t row = rows.row(i);
            if (members > 0 && row == groupRow) {
                ++members;
            } else if (rows.advance(i, name); name.id >= 0) {
                groupRow = row;
                if (members > 0 && name.id == group.id) {
                    ++members;
                } else {
                    if (members > 0) {
                        writeGroup();
                    }
                    group = name;
                    members = 1;
                }
            }
            if (i == n && members > 0) {
                writeGroup();
            }
        }
    });
}

// A grouped listing of selections in the order of their texts, from the count of each
// name: one line per name, in name order, with the same yields, reports and crit dice as
// the pass over every selection. A group's line is written once the first selection
// after it has been yielded, or at the end; a stop leaves the open group unwritten.
void writeGroupedByName(const Selections& s, LineWriter& out, RandomSource& random, Job& job,
                        PercentProgress& progress) {
    const UnitTable& t = *s.table;
    Rng64* const own = dynamic_cast<Rng64*>(&random);
    const std::int32_t* counts = s.nameCounts.data();
    const std::int32_t names = t.nameCount();
    const auto nothing = [](std::int32_t, std::int32_t, bool) {};
    // The selections that select nothing come first and list nothing.
    std::int32_t position = 1;
    if (runSteps(job, progress, position, counts[0], nothing).stop != 0) {
        return;
    }
    position += counts[0];
    std::int32_t open = -1;
    std::int32_t members = 0;
    auto writeOpen = [&] {
        const bool crit = t.nameIsCrit(open);
        out.write(members, t.nameText(open), crit, crit ? critsOfMembers(members, random, own) : 0);
    };
    constexpr std::int32_t ahead = 8;
    for (std::int32_t id = 0; id < names; ++id) {
        // Where the texts of names further on lie, then the texts themselves.
        if (id + 2 * ahead < names) {
            t.prefetchNameBounds(id + 2 * ahead);
        }
        if (id + ahead < names && counts[id + ahead + 1] != 0) {
            t.prefetchNameText(id + ahead);
        }
        const std::int32_t count = counts[id + 1];
        if (count == 0) {
            continue;
        }
        if (runSteps(job, progress, position, position, nothing).stop != 0) {
            return;
        }
        if (open >= 0) {
            writeOpen();
        }
        if (runSteps(job, progress, position + 1, position + count - 1, nothing).stop != 0) {
            return;
        }
        open = id;
        members = count;
        position += count;
    }
    if (open >= 0) {
        writeOpen();
    }
}

// A listing of selections in the order of their texts, one line per selection, from the
// count of each name: the same lines, yields, reports and crit dice as the pass over
// every selection. The selection at which the job stops is not listed.
void writePlainByName(const Selections& s, LineWriter& out, RandomSource& random, Job& job,
                      PercentProgress& progress) {
    const UnitTable& t = *s.table;
    Rng64* const own = dynamic_cast<Rng64*>(&random);
    const std::int32_t* counts = s.nameCounts.data();
    // The name being listed (-1: the selections that select nothing, which come first)
    // and how many of its selections are still to come.
    std::int32_t id = -1;
    std::int32_t left = counts[0];
    std::string_view text;
    bool crit = false;
    runSteps(job, progress, 1, s.RollCount, [&](std::int32_t from, std::int32_t to, bool stops) {
        const std::int32_t last = to - (stops ? 1 : 0);
        for (std::int32_t i = from; i <= last;) {
            while (left == 0) {
                left = counts[++id + 1];
                text = t.nameText(id);
                crit = t.nameIsCrit(id);
            }
            const std::int32_t take = std::min(left, last - i + 1);
            if (id >= 0) {
                for (std::int32_t k = 0; k < take; ++k) {
                    out.write(0, text, crit, crit ? critsOfMembers(1, random, own) : 0);
                }
            }
            left -= take;
            i += take;
        }
    });
}

// Room for a listing written from the counts of the names: at most this much.
void reserveByName(Listing& listing, const Selections& s, bool grouped) {
    const UnitTable& t = *s.table;
    const std::int32_t* counts = s.nameCounts.data();
    std::size_t bytes = 0;
    std::size_t lines = 0;
    for (std::int32_t id = 0; id < t.nameCount(); ++id) {
        const auto count = static_cast<std::size_t>(counts[id + 1]);
        if (count != 0) {
            // A count and " x ", a crit count and " crits)" in place of "crit)", CR LF.
            const std::size_t line = t.nameText(id).size() + (t.nameIsCrit(id) ? 28 : 2);
            bytes += grouped ? line + 24 : count * line;
            lines += grouped ? 1 : count;
        }
    }
    listing.text.reserve(bytes);
    listing.lineStarts.reserve(lines);
}

// The length of a listing, guessed from a sample of its lines; the text grows past the
// guess if need be, and room reserved but never written costs no memory.
void reserveFor(Listing& listing, const ListedRows& rows, bool grouped) {
    const UnitTable& t = rows.table();
    const std::int32_t n = rows.count();
    constexpr std::int32_t samples = 256;
    const std::int32_t step = std::max<std::int32_t>(1, n / samples);
    std::size_t bytes = 0;
    std::size_t seen = 0;
    for (std::int32_t i = 1; i <= n; i += step, ++seen) {
        const std::int32_t r = rows.row(i);
        if (r != 0) {
            bytes += t.ItemName(r).size() + (t.nameIsCrit(t.nameId(r)) ? 5 : 2);
        }
    }
    if (seen == 0) {
        return;
    }
    // A sorted grouped listing has at most one line per name.
    const std::size_t lines =
        grouped ? std::min<std::size_t>(n, t.nameCount()) : static_cast<std::size_t>(n);
    const std::size_t perLine = bytes / seen + (grouped ? 12 : 0);
    listing.text.reserve(lines * perLine + lines * perLine / 8 + 64);
    listing.lineStarts.reserve(lines);
}

} // namespace

std::string_view Listing::line(std::size_t i) const {
    const std::size_t start = lineStarts[i];
    const std::size_t end = i + 1 < lineStarts.size() ? lineStarts[i + 1] : text.size();
    return std::string_view(text).substr(start, end - start - 2);
}

Listing writeListing(const Selections& s, bool grouped, RandomSource& random, Job& job,
                     const PercentSink& percent) {
    Listing listing;
    // The counts of an ordering by text are only of use when they cover every selection
    // of this table; the selections themselves are then not read at all.
    const bool byName =
        s.table && s.RollCount == std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount) &&
        s.nameCounts.size() == static_cast<std::size_t>(s.table->nameCount()) + 1;
    if (byName) {
        reserveByName(listing, s, grouped);
        LineWriter out(listing);
        PercentProgress progress(s.RollCount, percent);
        if (grouped) {
            writeGroupedByName(s, out, random, job, progress);
        } else {
            writePlainByName(s, out, random, job, progress);
        }
        return listing;
    }
    ListedRows rows(s);
    reserveFor(listing, rows, grouped);
    {
        LineWriter out(listing);
        PercentProgress progress(rows.count(), percent);
        if (grouped) {
            writeGrouped(rows, out, random, job, progress);
        } else {
            writePlain(rows, out, random, job, progress);
        }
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
