#include "selection/ranged_listing.h"

#include "base/job.h"
#include "base/memory_advice.h"
#include "base/parallel.h"
#include "selection/crit_dice.h"
#include "selection/line_writer.h"
#include "selection/steps.h"
#include "table/table_ahead.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace vlm {

namespace {

// Selections listed one line each are cut into ranges of about this many; names listed
// one line each, into ranges of about this many names.
constexpr std::size_t plainGrain = std::size_t{1} << 14;
constexpr std::size_t nameGrain = std::size_t{1} << 12;

// How far ahead the ids and texts of a large table are asked for.
constexpr std::int32_t ahead = 8;

// What one range of a listing holds: its bytes, its lines, the crit throws its dice take
// and its widest line (numbered from the range's first). Entry r + 1 of a pass's measures
// is range r's; once added up, the bytes and lines of each count those of the ranges
// before it too, and entry r then tells where range r starts.
struct Measure {
    std::size_t bytes = 0;
    std::size_t lines = 0;
    std::int64_t throws = 0;
    Widest widest;
};
using Measures = std::vector<Measure>;

void addUp(Measures& measure) {
    for (std::size_t r = 0; r + 1 < measure.size(); ++r) {
        measure[r + 1].bytes += measure[r].bytes;
        measure[r + 1].lines += measure[r].lines;
    }
}

// The longest line of the first `ranges` ranges, once added up.
Widest widestOfRanges(const Measures& measure, std::size_t ranges) {
    Widest widest;
    for (std::size_t r = 0; r < ranges; ++r) {
        widest.take(measure[r + 1].widest.bytes, measure[r].lines + measure[r + 1].widest.line);
    }
    return widest;
}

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

// The generator's state at the start of each range's dice (entry r for range r, and one
// past the last), found by stepping over the throws of the ranges before: `random` is
// left past them all.
std::vector<Rng64> diceStates(Rng64& random, const Measures& measure) {
    std::vector<Rng64> state(measure.size(), random);
    for (std::size_t r = 0; r + 1 < measure.size(); ++r) {
        state[r] = random;
        for (std::int64_t k = 0; k < 2 * measure[r + 1].throws; ++k) {
            random.next();
        }
    }
    state.back() = random;
    return state;
}

// A listing kept up to line `kept`, which falls in range r: its text cut there and its
// widest line among those kept.
void cutListing(Listing& listing, const Measures& measure, std::size_t r, std::size_t kept) {
    Widest widest = widestOfRanges(measure, r);
    widest.take(widestOf(listing, measure[r].lines, kept));
    listing.widestLine = widest.line;
    listing.text.resize(kept < listing.lineStarts.size() ? listing.lineStarts[kept]
                                                         : listing.text.size());
    listing.lineStarts.resize(kept);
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

// The plain listing by ranges of selections: every range is measured, then written a few
// ranges at a time, and after each few the pass over their selections yields and reports
// as the one-line-at-a-time pass does, so Cancel is seen as soon. A stop cuts the text
// before the stopping selection's line and leaves the generator where that pass would
// have.
class PlainRanges {
public:
    PlainRanges(const Selections& s, bool byName)
        : t_(s.table ? *s.table : *UnitTable::empty()), ahead_(t_),
          n_(std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount)),
          ranges_(static_cast<std::size_t>(n_), plainGrain), byName_(byName),
          counts_(s.nameCounts.data()), rows_(byName ? nullptr : s.ListedItems.data()),
          stored_(byName ? 0
                         : static_cast<std::int32_t>(std::min<std::int64_t>(
                               n_, static_cast<std::int64_t>(s.ListedItems.size()) - 1))) {}

    bool write(Listing& listing, Rng64& random, Job& job, PercentProgress& progress) {
        if (ranges_.size() == 1) {
            return false;
        }
        placeCursors();
        Measures measure = measureRanges();
        std::vector<Rng64> state = diceStates(random, measure);
        addUp(measure);
        if (measure.back().bytes > UINT32_MAX) {
            random = state[0];
            return false; // line starts are 32-bit: the writer leaves such a tail out
        }
        listing.widestLine = widestOfRanges(measure, ranges_.size()).line;
        // Sized a few ranges at a time, as they are written: zeroing tens of megabytes at
        // once would keep Cancel waiting.
        freshRoom(listing.text, measure.back().bytes, false);
        freshRoom(listing.lineStarts, measure.back().lines, false);
        const std::size_t together = threadBudget();
        for (std::size_t from = 0; from < ranges_.size(); from += together) {
            const std::size_t to = std::min(ranges_.size(), from + together);
            writeRanges(listing, measure, state, from, to);
            const StepsResult done = runSteps(job, progress, first(from), first(to) - 1,
                                              [](std::int32_t, std::int32_t, bool) {});
            if (done.stop != 0) {
                keepBefore(done.stop, listing, measure, state, random);
                return true;
            }
        }
        return true;
    }

private:
    // The first selection of range r (and one past the last for r = ranges).
    std::int32_t first(std::size_t r) const {
        return static_cast<std::int32_t>(ranges_.begin(r)) + 1;
    }

    // The row of selection i in the listing order (0: none).
    std::int32_t rowAt(std::int32_t i) const {
        const std::int32_t r = i <= stored_ ? rows_[i] : 0;
        return r >= 1 && r <= t_.ItemCount() ? r : 0;
    }

    // Where in the counts each range starts, for a listing by name.
    void placeCursors() {
        if (!byName_) {
            return;
        }
        cursor_.resize(ranges_.size());
        NameCursor at{-1, counts_[0]};
        std::int32_t position = 1; // the first selection `at` stands for
        for (std::size_t r = 0; r < ranges_.size(); ++r) {
            while (position + at.left <= first(r)) {
                position += at.left;
                at.left = counts_[++at.id + 1];
            }
            cursor_[r] = {at.id, at.left - (first(r) - position)};
        }
    }

    // Calls line(id, text) for each selection of range r before `end` that lists a line,
    // in order (equal ids are equal texts: a row's own text is the name's).
    template <typename Line> void eachLine(std::size_t r, std::int32_t end, Line&& line) const {
        if (byName_) {
            NameCursor at = cursor_[r];
            for (std::int32_t i = first(r); i < end; ++i) {
                const std::int32_t id = at.next(counts_);
                if (id >= 0) {
                    line(id, t_.nameText(id));
                }
            }
            return;
        }
        for (std::int32_t i = first(r); i < end; ++i) {
            // The ids and texts of selections further on, asked for ahead of use.
            if (i + 2 * ahead < end && rowAt(i + 2 * ahead) != 0) {
                ahead_.nameId(rowAt(i + 2 * ahead));
            }
            if (i + ahead < end && rowAt(i + ahead) != 0) {
                ahead_.itemText(rowAt(i + ahead));
            }
            if (const std::int32_t row = rowAt(i); row != 0) {
                line(t_.nameId(row), t_.ItemName(row));
            }
        }
    }

    // Every range's bytes, lines, crit lines (a throw each) and widest line.
    Measures measureRanges() const {
        Measures measure(ranges_.size() + 1);
        forEachRange(ranges_, [&](Range range) {
            Measure m;
            eachLine(range.index, first(range.index + 1),
                     [&](std::int32_t id, std::string_view text) {
                         const bool crit = t_.nameIsCrit(id);
                         // A single throw makes at most 3 crits: one digit.
                         const std::size_t length = lineLength(0, text.size(), crit, 0);
                         m.bytes += length;
                         m.widest.take(length, m.lines);
                         m.lines += 1;
                         m.throws += crit ? 1 : 0;
                     });
            measure[range.index + 1] = m; // stored once: neighbouring entries share a cache line
        });
        return measure;
    }

    // Writes ranges from..to - 1 into place, each throwing its own dice from its state.
    void writeRanges(Listing& listing, const Measures& measure, const std::vector<Rng64>& state,
                     std::size_t from, std::size_t to) const {
        listing.text.resize(measure[to].bytes);
        listing.lineStarts.resize(measure[to].lines);
        runTasks(to - from, [&](std::size_t k) {
            const std::size_t r = from + k;
            char* const text = listing.text.data();
            char* p = text + measure[r].bytes;
            std::size_t line = measure[r].lines;
            Rng64 dice = state[r];
            eachLine(r, first(r + 1), [&](std::int32_t id, std::string_view name) {
                const bool crit = t_.nameIsCrit(id);
                listing.lineStarts[line++] = static_cast<std::uint32_t>(p - text);
                p = putLine(p, 0, name, crit, crit ? critsOfMembers(1, dice) : 0);
            });
        });
    }

    // The selection at which the job stops is not listed: the lines and dice of the
    // selections before it in its range are kept.
    void keepBefore(std::int32_t stop, Listing& listing, const Measures& measure,
                    const std::vector<Rng64>& state, Rng64& random) const {
        std::size_t r = 0;
        while (first(r + 1) <= stop) {
            ++r;
        }
        std::size_t kept = measure[r].lines;
        random = state[r];
        eachLine(r, stop, [&](std::int32_t id, std::string_view) {
            ++kept;
            if (t_.nameIsCrit(id)) {
                critsOfMembers(1, random);
            }
        });
        cutListing(listing, measure, r, kept);
    }

    const UnitTable& t_;
    const TableAhead ahead_;
    std::int32_t n_;
    Ranges ranges_;
    bool byName_;
    const std::int32_t* counts_;
    const std::int32_t* rows_;
    std::int32_t stored_;
    std::vector<NameCursor> cursor_; // by name: where each range starts
};

// The grouped listing by name by ranges of names: each range's lines and crit members are
// counted, then each range, throwing its own dice, is measured and written into place. A
// pass over the selections then yields and reports as the one-line-at-a-time pass does
// and finds how many lines that pass would have written; a stop cuts the text there and
// leaves the generator where that pass would have.
class GroupedRanges {
public:
    explicit GroupedRanges(const Selections& s)
        : t_(*s.table), ahead_(t_), counts_(s.nameCounts.data()),
          ranges_(static_cast<std::size_t>(t_.nameCount()), nameGrain), rollCount_(s.RollCount) {}

    bool write(Listing& listing, Rng64& random, Job& job, PercentProgress& progress) {
        if (ranges_.size() == 1) {
            return false;
        }
        Measures measure = countLines();
        std::vector<Rng64> state = diceStates(random, measure);
        const std::size_t lines = linesOf(measure);
        if (lines < parallelFrom) {
            random = state[0];
            return false;
        }
        measureLines(measure, state);
        addUp(measure);
        if (measure.back().bytes > UINT32_MAX) {
            random = state[0];
            return false; // line starts are 32-bit: the writer leaves such a tail out
        }
        listing.widestLine = widestOfRanges(measure, ranges_.size()).line;
        freshRoom(listing.text, measure.back().bytes);
        freshRoom(listing.lineStarts, lines);
        writeLines(listing, measure, state);
        const std::size_t written = linesWritten(lines, job, progress);
        if (written < lines) {
            keepLines(written, listing, measure, state, random);
        }
        return true;
    }

private:
    static std::size_t linesOf(const Measures& measure) {
        std::size_t lines = 0;
        for (std::size_t r = 1; r < measure.size(); ++r) {
            lines += measure[r].lines;
        }
        return lines;
    }

    // Each range's lines (its names with selections) and crit members (a throw each).
    Measures countLines() const {
        Measures measure(ranges_.size() + 1);
        forEachRange(ranges_, [&](Range r) {
            Measure m;
            for (std::size_t id = r.begin; id < r.end; ++id) {
                const std::int32_t count = counts_[id + 1];
                if (count != 0) {
                    ++m.lines;
                    m.throws += t_.nameIsCrit(static_cast<std::int32_t>(id)) ? count : 0;
                }
            }
            measure[r.index + 1] = m; // stored once: neighbouring entries share a cache line
        });
        return measure;
    }

    // Calls line(id, crits) for each name of range r that has selections, in order, with
    // the crits of its dice.
    template <typename Line>
    void eachLine(const Range& range, const std::vector<Rng64>& state, Line&& line) const {
        Rng64 dice = state[range.index];
        constexpr auto near = static_cast<std::size_t>(ahead);
        for (std::size_t j = range.begin; j < range.end; ++j) {
            // Where the texts of names further on lie, then the texts themselves.
            if (j + 2 * near < range.end && counts_[j + 2 * near + 1] != 0) {
                ahead_.nameBounds(static_cast<std::int32_t>(j + 2 * near));
            }
            if (j + near < range.end && counts_[j + near + 1] != 0) {
                ahead_.nameText(static_cast<std::int32_t>(j + near));
            }
            const auto id = static_cast<std::int32_t>(j);
            const std::int32_t count = counts_[id + 1];
            if (count != 0) {
                line(id, t_.nameIsCrit(id) ? critsOfMembers(count, dice) : std::int64_t{0});
            }
        }
    }

    // Each range's bytes and widest line, its dice thrown.
    void measureLines(Measures& measure, const std::vector<Rng64>& state) const {
        forEachRange(ranges_, [&](Range r) {
            std::size_t bytes = 0;
            Widest widest;
            std::size_t line = 0;
            eachLine(r, state, [&](std::int32_t id, std::int64_t crits) {
                const std::size_t length =
                    lineLength(counts_[id + 1], t_.nameText(id).size(), t_.nameIsCrit(id), crits);
                bytes += length;
                widest.take(length, line++);
            });
            measure[r.index + 1].bytes = bytes;
            measure[r.index + 1].widest = widest;
        });
    }

    void writeLines(Listing& listing, const Measures& measure,
                    const std::vector<Rng64>& state) const {
        forEachRange(ranges_, [&](Range r) {
            char* const text = listing.text.data();
            char* p = text + measure[r.index].bytes;
            std::size_t line = measure[r.index].lines;
            eachLine(r, state, [&](std::int32_t id, std::int64_t crits) {
                listing.lineStarts[line++] = static_cast<std::uint32_t>(p - text);
                p = putLine(p, counts_[id + 1], t_.nameText(id), t_.nameIsCrit(id), crits);
            });
        });
    }

    // The pass over the selections, with their yields and reports: the lines the
    // one-line-at-a-time pass would have written, all of them unless the job stops. Line k
    // is written once the first selection of line k + 1 has been yielded without a stop,
    // the last one at the end.
    std::size_t linesWritten(std::size_t lines, Job& job, PercentProgress& progress) const {
        std::size_t written = 0;
        std::int32_t next = 0; // the name of line written + 1
        while (counts_[next + 1] == 0) {
            ++next;
        }
        std::int64_t nextFirst = 1 + std::int64_t{counts_[0]} + counts_[next + 1];
        const StepsResult done =
            runSteps(job, progress, 1, rollCount_, [&](std::int32_t, std::int32_t to, bool stops) {
                const std::int64_t reached = to - (stops ? 1 : 0);
                while (written + 1 < lines && nextFirst <= reached) {
                    ++written;
                    while (counts_[++next + 1] == 0) {
                    }
                    nextFirst += counts_[next + 1];
                }
            });
        return done.stop == 0 ? lines : written;
    }

    // The listing cut to its first `written` lines, and the generator past the dice of
    // those lines: those of the ranges before, then of the first lines of the range that
    // holds the first line not kept.
    void keepLines(std::size_t written, Listing& listing, const Measures& measure,
                   const std::vector<Rng64>& state, Rng64& random) const {
        std::size_t r = 0;
        while (measure[r + 1].lines <= written) {
            ++r;
        }
        cutListing(listing, measure, r, written);
        random = state[r];
        std::size_t line = measure[r].lines;
        for (std::size_t id = ranges_.begin(r); line < written; ++id) {
            const std::int32_t count = counts_[id + 1];
            if (count != 0) {
                if (t_.nameIsCrit(static_cast<std::int32_t>(id))) {
                    critsOfMembers(count, random);
                }
                ++line;
            }
        }
    }

    const UnitTable& t_;
    const TableAhead ahead_;
    const std::int32_t* counts_;
    Ranges ranges_;
    std::int32_t rollCount_;
};

} // namespace

bool writePlainAhead(const Selections& s, bool byName, Listing& listing, Rng64& random, Job& job,
                     PercentProgress& progress) {
    return PlainRanges(s, byName).write(listing, random, job, progress);
}

bool writeGroupedByNameAhead(const Selections& s, Listing& listing, Rng64& random, Job& job,
                             PercentProgress& progress) {
    return GroupedRanges(s).write(listing, random, job, progress);
}

} // namespace vlm
