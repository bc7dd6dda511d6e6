#include "base/job.h"
#include "selection/crit_dice.h"
#include "selection/engine.h"
#include "selection/line_writer.h"
#include "selection/listed_rows.h"
#include "selection/percent_progress.h"
#include "selection/random_source.h"
#include "selection/ranged_listing.h"
#include "selection/steps.h"
#include "table/table_ahead.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace vlm {

// The listing rule, one line at a time: the writers here take the selections in listing
// order (or, after an ordering by text, from the count of each name) and write each
// line as they reach it. Long listings from the program's own generator are written by
// ranges instead (selection/ranged_listing.cpp), to the same bytes.

namespace {

// One line per selection.
template <typename Source>
void writePlain(ListedRows& rows, LineWriter& out, Source& random, Job& job,
                PercentProgress& progress) {
    ListedRows::Name name;
    runSteps(job, progress, 1, rows.count(), [&](std::int32_t from, std::int32_t to, bool stops) {
        // The selection at which the job stops is not listed.
        for (std::int32_t i = from; i <= to - (stops ? 1 : 0); ++i) {
            rows.advance(i, name);
            if (name.id >= 0) {
                out.write(0, name.text, name.crit, name.crit ? critsOfMembers(1, random) : 0);
            }
        }
    });
}

// One line per run of equal selections; only neighbours merge. Equal ids are equal texts.
template <typename Source>
void writeGrouped(ListedRows& rows, LineWriter& out, Source& random, Job& job,
                  PercentProgress& progress) {
    ListedRows::Name name;
    ListedRows::Name group;
    std::int32_t groupRow = 0;
    std::int64_t members = 0;
    auto writeGroup = [&] {
        out.write(members, group.text, group.crit,
                  group.crit ? critsOfMembers(members, random) : 0);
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
template <typename Source>
void writeGroupedByName(const Selections& s, LineWriter& out, Source& random, Job& job,
                        PercentProgress& progress) {
    const UnitTable& t = *s.table;
    const TableAhead look(t);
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
        out.write(members, t.nameText(open), crit, crit ? critsOfMembers(members, random) : 0);
    };
    constexpr std::int32_t ahead = 8;
    for (std::int32_t id = 0; id < names; ++id) {
        // Where the texts of names further on lie, then the texts themselves.
        if (id + 2 * ahead < names) {
            look.nameBounds(id + 2 * ahead);
        }
        if (id + ahead < names && counts[id + ahead + 1] != 0) {
            look.nameText(id + ahead);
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
template <typename Source>
void writePlainByName(const Selections& s, LineWriter& out, Source& random, Job& job,
                      PercentProgress& progress) {
    const UnitTable& t = *s.table;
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
                    out.write(0, text, crit, crit ? critsOfMembers(1, random) : 0);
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

// The listing by the rule, from the draws' source as its own type: the program's own
// generator called directly (its steps inlined), or any RandomSource through the
// interface.
template <typename Source>
Listing listInTurn(const Selections& s, bool grouped, bool byName, Source& random, Job& job,
                   const PercentSink& percent) {
    Listing listing;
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

// A long listing from the program's own generator, by ranges where it has a twin there
// (every listing by name, and one line per selection in listing order); false (nothing
// done) where it has none or the listing is short.
bool listAhead(const Selections& s, bool grouped, bool byName, Rng64& random, Job& job,
               const PercentSink& percent, Listing& listing) {
    if (!byName && grouped) {
        return false;
    }
    PercentProgress progress(std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount),
                             percent);
    return byName && grouped ? writeGroupedByNameAhead(s, listing, random, job, progress)
                             : writePlainAhead(s, byName, listing, random, job, progress);
}

} // namespace

std::string_view Listing::line(std::size_t i) const {
    const std::size_t start = lineStarts[i];
    const std::size_t end = i + 1 < lineStarts.size() ? lineStarts[i + 1] : text.size();
    return std::string_view(text).substr(start, end - start - 2);
}

Listing writeListing(const Selections& s, bool grouped, RollSource random, Job& job,
                     const PercentSink& percent) {
    // The counts of an ordering by text are only of use when they cover every selection
    // of this table; the selections themselves are then not read at all.
    const bool byName =
        s.table && s.RollCount == std::clamp<std::int32_t>(s.RollCount, 0, Selections::maxCount) &&
        s.nameCounts.size() == static_cast<std::size_t>(s.table->nameCount()) + 1;
    if (Rng64* const own = random.own()) {
        if (Listing listing; listAhead(s, grouped, byName, *own, job, percent, listing)) {
            return listing;
        }
        return listInTurn(s, grouped, byName, *own, job, percent);
    }
    return listInTurn(s, grouped, byName, random.any(), job, percent);
}

} // namespace vlm
