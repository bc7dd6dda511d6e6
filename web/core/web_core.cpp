// The one small interface through which the page's worker reaches the core: load a list,
// roll, map the draws onto the table, order and list them, the odds and the check of a
// list. The worker holds one session; every call works on it, so the same calls in the
// same order give the roller's bytes.
#include "browser_files.h"
#include "shown_load.h"

#include "base/job.h"
#include "base/paths.h"
#include "cli/list_check.h"
#include "formats/plain_format.h"
#include "selection/engine.h"
#include "selection/item_odds.h"
#include "selection/listing_size.h"
#include "selection/random_source.h"
#include "table/item_line.h"
#include "table/list_texts.h"
#include "table/number_reading.h"
#include "table/table_loader.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace vlm::web {

namespace {

struct Session {
    std::shared_ptr<const UnitTable> table = UnitTable::empty();
    Selections selections;
    Rng64 random;
    TextLines avail;
    Listing listing;
    std::string text; // the last answer given as text
};

Session& session() {
    static Session* const s = new Session;
    return *s;
}

// The caption's progress of a selection step: "<base> (<percent><words>".
PercentSink captionProgress(const std::string& base, const char* words) {
    return
        [base, words](int percent) { tellCaption(base + " (" + std::to_string(percent) + words); };
}

// clang-format off
// Ends the call with a JavaScript error: the worker tells the page, which starts a new one.
EM_JS(void, vlm_fail, (const char* why), {
    throw new Error(UTF8ToString(why));
});
// clang-format on

// Runs one call of the interface; what it cannot finish (memory ran out where the core
// does not say so itself) ends the job, not the worker's life.
template <typename Call> auto guarded(Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        vlm_fail("there is not enough memory for it");
    } catch (const std::exception& e) {
        vlm_fail(e.what());
    }
    std::abort(); // not reached: vlm_fail throws
}

const char* answer(std::string text) {
    session().text = std::move(text);
    return session().text.c_str();
}

} // namespace

} // namespace vlm::web

using namespace vlm;
using namespace vlm::web;

extern "C" {

// Loads the list at `path`, its sub-files looked for in `folder`. The outcome:
// 0 unchanged, 1 loaded, 2 rejected (a mixed file), 4 out of memory. Unless unchanged or
// out of memory, the available-items list is new and the session's table is the load's.
EMSCRIPTEN_KEEPALIVE int vlm_load(const char* path, const char* folder) {
    Session& s = session();
    ShownLoad host;
    UninterruptedJob job;
    const LoadResult result = loadUnitList(path, folder, host, job, BrowserFileSource());
    if (result.outcome == LoadOutcome::unchanged || result.outcome == LoadOutcome::outOfMemory) {
        return static_cast<int>(result.outcome);
    }
    try {
        s.avail = host.lines(result.outcome == LoadOutcome::loaded ? result.table.get() : nullptr);
    } catch (const std::bad_alloc&) {
        tellMessage(list_text::outOfMemoryTitle,
                    std::string(nameOfPath(path)).append(list_text::outOfMemoryText));
        return static_cast<int>(LoadOutcome::outOfMemory);
    }
    s.table = result.table;
    return static_cast<int>(result.outcome);
}

// Where the lines of the available-items list (0) or of the listing (1) lie in memory:
// four words, the text's address and length, the address of the lines' starts and their
// count. Valid until the next call that changes them.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vlm_lines(int which) {
    static std::uint32_t place[4];
    const Session& s = session();
    const auto address = [](const void* p) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
    };
    const std::string& text = which == 0 ? s.avail.text : s.listing.text;
    const std::vector<std::uint32_t>& starts = which == 0 ? s.avail.starts : s.listing.lineStarts;
    place[0] = address(text.data());
    place[1] = static_cast<std::uint32_t>(text.size());
    place[2] = address(starts.data());
    place[3] = static_cast<std::uint32_t>(starts.size());
    return place;
}
EMSCRIPTEN_KEEPALIVE std::int32_t vlm_item_count() {
    return session().table->ItemCount();
}

// A new roll as the count text asks for, from the seed (two 32-bit halves): the draws,
// then the crit dice of every listing until the next roll.
EMSCRIPTEN_KEEPALIVE void vlm_roll(const char* countText, std::uint32_t seedHigh,
                                   std::uint32_t seedLow) {
    guarded([&] {
        Session& s = session();
        UninterruptedJob job;
        s.random.reseed((std::uint64_t{seedHigh} << 32) | seedLow);
        rollDraws(s.selections, countFromText(countText), s.random, job);
    });
}

// Maps the draws onto the session's table.
EMSCRIPTEN_KEEPALIVE void vlm_map(const char* caption) {
    guarded([&] {
        Session& s = session();
        UninterruptedJob job;
        mapDraws(s.selections, s.table, job, captionProgress(caption, "% selected)"));
    });
}

EMSCRIPTEN_KEEPALIVE void vlm_order(int sorted) {
    guarded([&] {
        UninterruptedJob job;
        orderSelections(session().selections, sorted != 0, job);
    });
}

// Writes the listing; false when it cannot be (too large, or no memory for it), after
// the message the window gives; the listing is then empty.
EMSCRIPTEN_KEEPALIVE int vlm_list(int grouped, const char* caption) {
    Session& s = session();
    UninterruptedJob job;
    s.listing = Listing();
    if (listingSizeBound(s.selections, grouped != 0) > maxListingBytes) {
        tellMessage("Listing Too Large",
                    "The listing of these selections would be larger than 1 GB, so it is not "
                    "shown.\r\n\r\nRoll fewer units, or group the listing.");
        return 0;
    }
    try {
        s.listing = writeListing(s.selections, grouped != 0, s.random, job,
                                 captionProgress(caption, "% added)"));
    } catch (const std::bad_alloc&) {
        s.listing = Listing();
        tellMessage("Not Enough Memory",
                    "The listing of these selections needs more memory than is free, so it is "
                    "not shown.\r\n\r\nRoll fewer units, or group the listing.");
        return 0;
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE std::int32_t vlm_roll_count() {
    return session().selections.RollCount;
}

// The odds of the session's table for the count text: a line "item TAB chance TAB
// expected" for each distinct item, most likely first, then the total's, every line
// ended by CR LF.
EMSCRIPTEN_KEEPALIVE const char* vlm_odds(const char* countText) {
    return guarded([&] {
        const std::vector<ItemOdds> odds = itemOdds(*session().table);
        const std::int32_t count = countFromText(countText);
        long double total = 0;
        for (const ItemOdds& item : odds) {
            total += item.chance;
        }
        return answer(oddsLines(odds, count, "\r\n") + "Total\t" + chanceText(total) + "\t" +
                      expectedCountText(total, count) + "\r\n");
    });
}

// Every problem of the list at `path` (its sub-files in `folder`), one a line ended by
// LF, as `vellamund-roll --check` prints them.
EMSCRIPTEN_KEEPALIVE const char* vlm_check(const char* path, const char* folder) {
    return guarded([&] {
        const auto problems = cli::checkUnitList(path, folder, BrowserFileSource());
        const DocumentHead head{path, {}};
        return answer(
            plainFormat().check({head, problems.value_or(std::vector<ListProblem>{})}, "\n"));
    });
}

// The count a count text asks for, and whether its leading number is above the most a
// roll makes (the count box is then set to that most).
EMSCRIPTEN_KEEPALIVE std::int32_t vlm_count(const char* text) {
    return countFromText(text);
}
EMSCRIPTEN_KEEPALIVE int vlm_count_above_limit(const char* text) {
    return readLeadingNumber(text).value > Selections::maxCount ? 1 : 0;
}

// The name a Combine file typed as `typed` is saved under: ".txt" added unless it ends
// so in any letter case.
EMSCRIPTEN_KEEPALIVE const char* vlm_nested_file_name(const char* typed) {
    std::string name = typed;
    if (!endsWithTxtMark(name)) {
        name += ".txt";
    }
    return answer(std::move(name));
}

// The program's version, "major.minor.revision".
EMSCRIPTEN_KEEPALIVE const char* vlm_version() {
    return VLM_VERSION_TEXT;
}

} // extern "C"
