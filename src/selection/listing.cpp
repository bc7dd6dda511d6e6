#include "base/job.h"
#include "base/memory_advice.h"
#include "base/parallel.h"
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
#include <type_traits>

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

// The longest of the lines met so far (its bytes, line end included) and its number.
// Only a longer line takes its place, so of lines alike the first stays.
struct Widest {
    std::size_t bytes = 0;
    std::size_t line = 0;

    void take(std::size_t lineBytes, std::size_t lineNumber) {
        if (lineBytes > bytes) {
            bytes = lineBytes;
            line = lineNumber;
        }
    }
    void take(const Widest& later) { take(later.bytes, later.line); }
};

// The longest of the lines first..last - 1 of a listing already written.
Widest widestOf(const Listing& listing, std::size_t first, std::size_t last) {
    Widest widest;
    for (std::size_t k = first; k < last; ++k) {
        const std::size_t end =
            k + 1 < listing.lineStarts.size() ? listing.lineStarts[k + 1] : listing.text.size();
        widest.take(end - listing.lineStarts[k], k);
    }
    return widest;
}

// The longest line of the first `ranges` ranges of a listing written by ranges: each
// range's measure (from [1]) holds its widest line, numbered from the range's first, and
// once added up, the lines before it.
template <typename Measures> Widest widestOfRanges(const Measures& measure, std::size_t ranges) {
    Widest widest;
    for (std::size_t r = 0; r < ranges; ++r) {
        widest.take(measure[r + 1].widest.bytes, measure[r].lines + measure[r + 1].widest.line);
    }
    return widest;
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
        char* const start = room_.data() + used_;
        char* p = start;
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
        noteLine(static_cast<std::size_t>(p - start));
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

    // The line just written, `bytes` long, is the widest when none before was as long.
    void noteLine(std::size_t bytes) {
        widest_.take(bytes, out_.lineStarts.size() - 1);
        out_.widestLine = widest_.line;
    }

    // A line longer than the buffer goes to the text directly.
    void writeLong(std::int64_t count, std::string_view name, bool crit, std::int64_t crits) {
        char digits[24];
        const std::size_t start = out_.text.size();
        out_.lineStarts.push_back(static_cast<std::uint32_t>(start));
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
        noteLine(out_.text.size() - start);
    }

    Listing& out_;
    std::array<char, std::size_t{1} << 16> room_;
    std::size_t used_ = 0;
    Widest widest_;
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

// The bytes of one line as LineWriter::write makes it.
std::size_t digitsOf(std::int64_t value) {
    std::size_t digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

std::size_t lineLength(std::int64_t count, std::size_t name, bool crit, std::int64_t crits) {
    const std::size_t counted = count > 0 ? digitsOf(count) + 3 : 0;
    return counted + (crit ? name - critCut + digitsOf(crits) + 9 : name + 2);
}

char* putLine(char* p, std::int64_t count, std::string_view name, bool crit, std::int64_t crits) {
    const auto copy = [&p](std::string_view piece) {
        std::memcpy(p, piece.data(), piece.size());
        p += piece.size();
    };
    if (count > 0) {
        p = std::to_chars(p, p + 24, count).ptr;
        copy(" x ");
    }
    if (crit) {
        copy(name.substr(0, name.size() - critCut));
        p = std::to_chars(p, p + 24, crits).ptr;
        copy(" crits)\r\n");
    } else {
        copy(name);
        copy("\r\n");
    }
    return p;
}

// Fresh room of `n` elements, on large pages where they are to be had: the listing's
// buffers are tens of megabytes, written once, and their page faults would cost more
// than the writing.
//
// The room is rounded up to whole large pages (less the allocator's own few bytes): the
// next roll's listing, of about the same size, then asks for exactly as much, which the
// allocator maps afresh and gives back on release like this one, instead of keeping it
// among the blocks it holds for smaller requests, where it would stay resident.
// With `filled` false only the room is taken; the buffer is then resized within it (no
// copy, the same data) as it is written.
template <typename Buffer> void freshRoom(Buffer& buffer, std::size_t n, bool filled = true) {
    constexpr std::size_t large = std::size_t{1} << 21;
    constexpr std::size_t header = 16;
    const std::size_t bytes = n * sizeof(buffer[0]);
    if (bytes >= large) {
        const std::size_t whole = (bytes + header + large - 1) / large * large - header;
        // A string keeps room for its terminating zero beyond its capacity.
        const std::size_t spare = std::is_same_v<Buffer, std::string> ? 1 : 0;
        buffer.reserve(whole / sizeof(buffer[0]) - spare);
    }
    buffer.reserve(n);
    adviseLargePages(buffer.data(), buffer.capacity() * sizeof(buffer[0]));
    if (filled) {
        buffer.resize(n);
    }
}

// Fewer lines than this are written on the calling thread alone.
constexpr std::size_t parallelLines = 1 << 14;

// The grouped listing by name of writeGroupedByName, made another way when it is long.
// The names are cut into ranges; the workers count each range's lines and crit members,
// the generator's state at the start of each range's dice is found by stepping over the
// dice of the ranges before, and each range, throwing its own dice from there, is
// measured and then written into place. A pass over the selections then yields and
// reports as the one-line-at-a-time pass does and finds how many lines that pass would
// have written; a stop cuts the text there and leaves the generator where that pass
// would have. False (nothing done) when the listing is short.
bool writeGroupedByNameAhead(const Selections& s, Listing& listing, Rng64& random, Job& job,
                             PercentProgress& progress) {
    const UnitTable& t = *s.table;
    const std::int32_t* counts = s.nameCounts.data();
    const auto names = static_cast<std::size_t>(t.nameCount());
    WorkerPool& pool = WorkerPool::shared();
    if (names < parallelLines || pool.width() == 1) {
        return false;
    }
    const std::size_t ranges = std::max<std::size_t>(4 * pool.width(), names / 16384);
    const auto firstOf = [&](std::size_t r) { return names * r / ranges; };
    // How far ahead the texts of names are asked for: on a large table each is a miss.
    constexpr std::size_t ahead = 8;
    struct Measure {
        std::size_t lines = 0;
        std::int64_t critMembers = 0;
        std::size_t bytes = 0;
        Widest widest; // line numbers from the range's first
    };
    std::vector<Measure> measure(ranges + 1);
    pool.run(ranges, [&](std::size_t r) {
        Measure m;
        for (std::size_t id = firstOf(r); id < firstOf(r + 1); ++id) {
            const std::int32_t count = counts[id + 1];
            if (count != 0) {
                ++m.lines;
                m.critMembers += t.nameIsCrit(static_cast<std::int32_t>(id)) ? count : 0;
            }
        }
        measure[r + 1] = m; // stored once: neighbouring entries share a cache line
    });
    std::size_t lines = 0;
    std::vector<Rng64> state(ranges + 1, random);
    for (std::size_t r = 0; r < ranges; ++r) {
        state[r] = random;
        for (std::int64_t k = 0; k < 2 * measure[r + 1].critMembers; ++k) {
            random.next();
        }
        lines += measure[r + 1].lines;
    }
    state[ranges] = random;
    if (lines < parallelLines) {
        random = state[0];
        return false;
    }
    // Calls line(id, crits) for each name of range r that has selections, in order, with
    // the crits of its dice.
    const auto eachLine = [&](std::size_t r, auto&& line) {
        Rng64 dice = state[r];
        const std::size_t end = firstOf(r + 1);
        for (std::size_t j = firstOf(r); j < end; ++j) {
            // Where the texts of names further on lie, then the texts themselves.
            if (j + 2 * ahead < end && counts[j + 2 * ahead + 1] != 0) {
                t.prefetchNameBounds(static_cast<std::int32_t>(j + 2 * ahead));
            }
            if (j + ahead < end && counts[j + ahead + 1] != 0) {
                t.prefetchNameText(static_cast<std::int32_t>(j + ahead));
            }
            const auto id = static_cast<std::int32_t>(j);
            const std::int32_t count = counts[id + 1];
            if (count != 0) {
                line(id, t.nameIsCrit(id) ? critsOfMembers(count, dice) : std::int64_t{0});
            }
        }
    };
    pool.run(ranges, [&](std::size_t r) {
        std::size_t bytes = 0;
        Widest widest;
        std::size_t line = 0;
        eachLine(r, [&](std::int32_t id, std::int64_t crits) {
            const std::size_t length =
                lineLength(counts[id + 1], t.nameText(id).size(), t.nameIsCrit(id), crits);
            bytes += length;
            widest.take(length, line++);
        });
        measure[r + 1].bytes = bytes;
        measure[r + 1].widest = widest;
    });
    for (std::size_t r = 0; r < ranges; ++r) {
        measure[r + 1].bytes += measure[r].bytes;
        measure[r + 1].lines += measure[r].lines;
    }
    listing.widestLine = widestOfRanges(measure, ranges).line;
    if (measure[ranges].bytes > UINT32_MAX) {
        random = state[0];
        return false; // line starts are 32-bit: the writer leaves such a tail out
    }
    freshRoom(listing.text, measure[ranges].bytes);
    freshRoom(listing.lineStarts, lines);
    pool.run(ranges, [&](std::size_t r) {
        char* const text = listing.text.data();
        char* p = text + measure[r].bytes;
        std::size_t line = measure[r].lines;
        eachLine(r, [&](std::int32_t id, std::int64_t crits) {
            listing.lineStarts[line++] = static_cast<std::uint32_t>(p - text);
            p = putLine(p, counts[id + 1], t.nameText(id), t.nameIsCrit(id), crits);
        });
    });

    // Line k is written once the first selection of line k + 1 has been yielded without
    // a stop, the last one at the end. `next` is the name of line written + 1.
    std::size_t written = 0;
    std::int32_t next = 0;
    while (counts[next + 1] == 0) {
        ++next;
    }
    std::int64_t nextFirst = 1 + std::int64_t{counts[0]} + counts[next + 1];
    const StepsResult done =
        runSteps(job, progress, 1, s.RollCount, [&](std::int32_t, std::int32_t to, bool stops) {
            const std::int64_t reached = to - (stops ? 1 : 0);
            while (written + 1 < lines && nextFirst <= reached) {
                ++written;
                while (counts[++next + 1] == 0) {
                }
                nextFirst += counts[next + 1];
            }
        });
    if (done.stop == 0) {
        return true;
    }
    // The dice of the lines kept: those of the ranges before, then of the first lines of
    // the range that holds the first line not kept.
    std::size_t r = 0;
    while (measure[r + 1].lines <= written) {
        ++r;
    }
    Widest widest = widestOfRanges(measure, r);
    widest.take(widestOf(listing, measure[r].lines, written));
    listing.widestLine = widest.line;
    listing.text.resize(written < lines ? listing.lineStarts[written] : listing.text.size());
    listing.lineStarts.resize(written);
    random = state[r];
    std::size_t line = measure[r].lines;
    for (std::size_t id = firstOf(r); line < written; ++id) {
        const std::int32_t count = counts[id + 1];
        if (count != 0) {
            if (t.nameIsCrit(static_cast<std::int32_t>(id))) {
                critsOfMembers(count, random);
            }
            ++line;
        }
    }
    return true;
}

// Where a stretch of a listing by name starts: the name of its first selection (-1: the
// selections of no name, which come first) and how many of that name's selections are
// left from there on, that one included.
struct NameCursor {
    std::int32_t id = -1;
    std::int32_t left = 0;

    // The name of the next selection.
    std::int32_t next(const std::int32_t* counts) {
        while (left == 0) {
            left = counts[++id + 1];
        }
        --left;
        return id;
    }
};

// A plain listing, one line per selection, made another way when it is long. The
// selections are cut into ranges; the workers measure every range (its bytes, lines and
// crit lines) first, the generator's state at the start of each range's dice is found
// by stepping over the dice of the ranges before, and the workers then write the ranges
// into place, a few at a time, each throwing its own dice in order from its own state.
// After each few, the pass over their selections yields and reports as the
// one-line-at-a-time pass does, so Cancel is seen as soon; a stop cuts the text before
// the stopping selection's line and leaves the generator where that pass would have.
// The names come from the counts when `byName`, from the listing order otherwise.
// False (nothing done) when the listing is short.
bool writePlainAhead(const Selections& s, bool byName, Listing& listing, Rng64& random, Job& job,
                     PercentProgress& progress) {
    const std::int32_t n = std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount);
    WorkerPool& pool = WorkerPool::shared();
    if (static_cast<std::size_t>(n) < parallelLines || pool.width() == 1) {
        return false;
    }
    const UnitTable& t = s.table ? *s.table : *UnitTable::empty();
    const std::int32_t* counts = s.nameCounts.data();
    const std::int32_t* rows = byName ? nullptr : s.ListedItems.data();
    const auto stored = static_cast<std::int32_t>(
        byName ? 0
               : std::min<std::int64_t>(n, static_cast<std::int64_t>(s.ListedItems.size()) - 1));
    const std::int32_t items = t.ItemCount();
    // The row of selection i in the listing order (0: none).
    const auto rowAt = [&](std::int32_t i) {
        const std::int32_t r = i <= stored ? rows[i] : 0;
        return r >= 1 && r <= items ? r : 0;
    };
    constexpr std::int32_t ahead = 8;

    // Ranges of about 16,384 selections, at least four per thread.
    const auto ranges = static_cast<std::size_t>(
        std::max<std::int64_t>(4 * static_cast<std::int64_t>(pool.width()), n / 16384));
    std::vector<std::int32_t> first(ranges + 1);
    for (std::size_t r = 0; r <= ranges; ++r) {
        first[r] = 1 + static_cast<std::int32_t>(static_cast<std::int64_t>(n) *
                                                 static_cast<std::int64_t>(r) /
                                                 static_cast<std::int64_t>(ranges));
    }
    std::vector<NameCursor> cursor(byName ? ranges : 0);
    if (byName) {
        NameCursor at{-1, counts[0]};
        std::int32_t position = 1; // the first selection `at` stands for
        for (std::size_t r = 0; r < ranges; ++r) {
            while (position + at.left <= first[r]) {
                position += at.left;
                at.left = counts[++at.id + 1];
            }
            cursor[r] = {at.id, at.left - (first[r] - position)};
        }
    }
    // Calls line(id, text) for each selection of range r that lists a line, in order
    // (equal ids are equal texts: a row's own text is the name's).
    const auto eachLine = [&](std::size_t r, std::int32_t end, auto&& line) {
        if (byName) {
            NameCursor at = cursor[r];
            for (std::int32_t i = first[r]; i < end; ++i) {
                const std::int32_t id = at.next(counts);
                if (id >= 0) {
                    line(id, t.nameText(id));
                }
            }
            return;
        }
        for (std::int32_t i = first[r]; i < end; ++i) {
            // The ids and texts of selections further on, asked for ahead of use.
            if (i + 2 * ahead < end && rowAt(i + 2 * ahead) != 0) {
                t.prefetchNameId(rowAt(i + 2 * ahead));
            }
            if (i + ahead < end && rowAt(i + ahead) != 0) {
                prefetch(t.ItemName(rowAt(i + ahead)).data());
            }
            if (const std::int32_t row = rowAt(i); row != 0) {
                line(t.nameId(row), t.ItemName(row));
            }
        }
    };

    struct Measure {
        std::size_t bytes = 0;
        std::size_t lines = 0;
        std::size_t crits = 0;
        Widest widest; // line numbers from the range's first
    };
    std::vector<Measure> measure(ranges + 1);
    pool.run(ranges, [&](std::size_t r) {
        Measure m;
        eachLine(r, first[r + 1], [&](std::int32_t id, std::string_view text) {
            const bool crit = t.nameIsCrit(id);
            // A single throw makes at most 3 crits: one digit.
            const std::size_t length = lineLength(0, text.size(), crit, 0);
            m.bytes += length;
            m.widest.take(length, m.lines);
            m.lines += 1;
            m.crits += crit ? 1 : 0;
        });
        measure[r + 1] = m; // stored once: neighbouring entries share a cache line
    });
    std::vector<Rng64> state(ranges + 1, random);
    for (std::size_t r = 0; r < ranges; ++r) {
        state[r] = random;
        for (std::size_t k = 0; k < 2 * measure[r + 1].crits; ++k) {
            random.next();
        }
        measure[r + 1].bytes += measure[r].bytes;
        measure[r + 1].lines += measure[r].lines;
    }
    state[ranges] = random;
    if (measure[ranges].bytes > UINT32_MAX) {
        random = state[0];
        return false; // line starts are 32-bit: the writer leaves such a tail out
    }
    listing.widestLine = widestOfRanges(measure, ranges).line;
    // Sized a few ranges at a time, as they are written: zeroing tens of megabytes at
    // once would keep Cancel waiting.
    freshRoom(listing.text, measure[ranges].bytes, false);
    freshRoom(listing.lineStarts, measure[ranges].lines, false);

    const std::size_t together = pool.width();
    for (std::size_t from = 0; from < ranges; from += together) {
        const std::size_t to = std::min(ranges, from + together);
        listing.text.resize(measure[to].bytes);
        listing.lineStarts.resize(measure[to].lines);
        pool.run(to - from, [&](std::size_t k) {
            const std::size_t r = from + k;
            char* const text = listing.text.data();
            char* p = text + measure[r].bytes;
            std::size_t line = measure[r].lines;
            Rng64 dice = state[r];
            eachLine(r, first[r + 1], [&](std::int32_t id, std::string_view name) {
                const bool crit = t.nameIsCrit(id);
                listing.lineStarts[line++] = static_cast<std::uint32_t>(p - text);
                p = putLine(p, 0, name, crit, crit ? critsOfMembers(1, dice) : 0);
            });
        });
        const StepsResult done = runSteps(job, progress, first[from], first[to] - 1,
                                          [](std::int32_t, std::int32_t, bool) {});
        if (done.stop == 0) {
            continue;
        }
        // The selection at which the job stops is not listed: the lines and dice of the
        // selections before it in its range are kept.
        std::size_t r = from;
        while (first[r + 1] <= done.stop) {
            ++r;
        }
        std::size_t kept = measure[r].lines;
        random = state[r];
        eachLine(r, done.stop, [&](std::int32_t id, std::string_view) {
            ++kept;
            if (t.nameIsCrit(id)) {
                critsOfMembers(1, random);
            }
        });
        Widest widest = widestOfRanges(measure, r);
        widest.take(widestOf(listing, measure[r].lines, kept));
        listing.widestLine = widest.line;
        listing.text.resize(kept < listing.lineStarts.size() ? listing.lineStarts[kept]
                                                             : listing.text.size());
        listing.lineStarts.resize(kept);
        return true;
    }
    return true;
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
        Rng64* const own = dynamic_cast<Rng64*>(&random);
        if (own) {
            PercentProgress progress(s.RollCount, percent);
            if (grouped ? writeGroupedByNameAhead(s, listing, *own, job, progress)
                        : writePlainAhead(s, true, listing, *own, job, progress)) {
                return listing;
            }
        }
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
    if (Rng64* const own = dynamic_cast<Rng64*>(&random); own && !grouped) {
        PercentProgress progress(std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount),
                                 percent);
        if (writePlainAhead(s, false, listing, *own, job, progress)) {
            return listing;
        }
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
