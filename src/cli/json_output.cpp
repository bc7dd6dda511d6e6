#include "cli/json_output.h"

#include "formats/json_writer.h"

#include <charconv>

namespace vlm::cli {

namespace {

void writeHead(JsonWriter& json, const JsonHead& head) {
    json.key("file").value(head.file);
    json.key("messages").beginArray();
    for (const std::string& message : head.messages) {
        json.value(message);
    }
    json.endArray();
}

std::string finish(const JsonWriter& json, std::string_view lineEnd) {
    return json.text() + std::string(lineEnd);
}

// The crits a crit line shows: the digits just before its closing " crits)".
std::int64_t critsOfLine(std::string_view line) {
    constexpr std::string_view tail = " crits)";
    std::size_t start = line.size() - tail.size();
    while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') {
        --start;
    }
    std::int64_t crits = 0;
    std::from_chars(line.data() + start, line.data() + line.size() - tail.size(), crits);
    return crits;
}

// A problem line split into its file, its line (0: the file as a whole) and its text.
struct Problem {
    std::string file;
    std::size_t line = 0;
    std::string text;
};

Problem splitProblem(const std::string& problem, const std::string& path,
                     const std::string& folder) {
    // The name ends at the first colon after the folder that is followed by a line
    // number and ": ", or by ": " alone; the path itself is tried first, since a
    // problem of the file as a whole names it as given.
    std::size_t nameEnd = std::string::npos;
    if (problem.compare(0, path.size(), path) == 0 && problem.size() > path.size() &&
        problem[path.size()] == ':') {
        nameEnd = path.size();
    } else {
        for (std::size_t colon = problem.find(':', folder.size()); colon != std::string::npos;
             colon = problem.find(':', colon + 1)) {
            std::size_t digits = colon + 1;
            while (digits < problem.size() && problem[digits] >= '0' && problem[digits] <= '9') {
                ++digits;
            }
            if (problem.compare(digits, 2, ": ") == 0 || problem.compare(colon, 2, ": ") == 0) {
                nameEnd = colon;
                break;
            }
        }
    }
    if (nameEnd == std::string::npos) {
        return {std::string(), 0, problem};
    }
    Problem p{problem.substr(0, nameEnd), 0, std::string()};
    std::size_t rest = nameEnd + 1;
    if (rest < problem.size() && problem[rest] >= '0' && problem[rest] <= '9') {
        const auto [end, error] =
            std::from_chars(problem.data() + rest, problem.data() + problem.size(), p.line);
        rest = static_cast<std::size_t>(end - problem.data()) + 1;
    }
    if (rest < problem.size() && problem[rest] == ' ') {
        ++rest;
    }
    p.text = rest < problem.size() ? problem.substr(rest) : std::string();
    return p;
}

} // namespace

std::vector<ListingEntry> listingEntries(const Selections& s, const Listing& listing,
                                         bool grouped) {
    // The walk of the listing pass: selections in listing order, those of no row left
    // out, neighbours of one name merged when grouped.
    std::vector<ListingEntry> entries;
    const UnitTable& t = s.table ? *s.table : *UnitTable::empty();
    const std::int64_t stored =
        std::min<std::int64_t>(s.RollCount, static_cast<std::int64_t>(s.ListedItems.size()) - 1);
    for (std::int64_t i = 1; i <= stored; ++i) {
        const std::int32_t row = s.ListedItems[static_cast<std::size_t>(i)];
        if (row < 1 || row > t.ItemCount()) {
            continue;
        }
        const std::int32_t id = t.nameId(row);
        if (grouped && !entries.empty() && entries.back().nameId == id) {
            ++entries.back().count;
        } else {
            entries.push_back({id, 1, std::nullopt});
        }
    }
    // A stopped pass writes fewer lines than the selections make.
    entries.resize(std::min(entries.size(), listing.lineCount()));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (t.nameIsCrit(entries[k].nameId)) {
            entries[k].crits = critsOfLine(listing.line(k));
        }
    }
    return entries;
}

std::string jsonListing(const JsonHead& head, const RollFacts& roll, const Selections& s,
                        const Listing& listing, std::string_view lineEnd) {
    JsonWriter json;
    json.beginObject();
    writeHead(json, head);
    json.key("mode").value(roll.deck ? "deck" : "roll");
    // A string: a 64-bit seed is beyond the exact integers of many JSON readers.
    json.key("seed");
    if (roll.seed) {
        json.value(std::to_string(*roll.seed));
    } else {
        json.null();
    }
    json.key("count").value(s.RollCount);
    json.key("sorted").value(roll.sorted);
    json.key("grouped").value(roll.grouped);
    json.key("selections").beginArray();
    const UnitTable& t = s.table ? *s.table : *UnitTable::empty();
    for (const ListingEntry& entry : listingEntries(s, listing, roll.grouped)) {
        json.beginObject();
        json.key("item").value(t.nameText(entry.nameId));
        json.key("count").value(entry.count);
        if (entry.crits) {
            json.key("crits").value(*entry.crits);
        }
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return finish(json, lineEnd);
}

std::string jsonTable(const JsonHead& head, const UnitTable& table, std::string_view lineEnd) {
    JsonWriter json;
    json.beginObject();
    writeHead(json, head);
    json.key("items").beginArray();
    for (std::int32_t row = 1; row <= table.ItemCount(); ++row) {
        json.beginObject();
        json.key("item").value(table.ItemName(row));
        json.key("frequency").value(table.ItemFreq(row));
        json.endObject();
    }
    json.endArray();
    json.key("total").value(table.TotalFreq());
    json.endObject();
    return finish(json, lineEnd);
}

std::string jsonOdds(const JsonHead& head, const std::vector<ItemOdds>& odds, std::int32_t count,
                     std::string_view lineEnd) {
    JsonWriter json;
    json.beginObject();
    writeHead(json, head);
    json.key("count").value(count);
    json.key("odds").beginArray();
    for (const ItemOdds& item : odds) {
        json.beginObject();
        json.key("item").value(item.text);
        json.key("chance").value(static_cast<double>(item.chance));
        json.key("expected").value(static_cast<double>(item.chance * count));
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return finish(json, lineEnd);
}

std::string jsonCheck(const JsonHead& head, const std::vector<std::string>& problems,
                      const std::string& folder, std::string_view lineEnd) {
    JsonWriter json;
    json.beginObject();
    writeHead(json, head);
    json.key("problems").beginArray();
    for (const std::string& line : problems) {
        const Problem p = splitProblem(line, head.file, folder);
        json.beginObject();
        json.key("file").value(p.file);
        json.key("line");
        if (p.line > 0) {
            json.value(static_cast<std::int64_t>(p.line));
        } else {
            json.null();
        }
        json.key("problem").value(p.text);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return finish(json, lineEnd);
}

std::string jsonError(const JsonHead& head, std::string_view error, std::string_view lineEnd) {
    JsonWriter json;
    json.beginObject();
    writeHead(json, head);
    json.key("error").value(error);
    json.endObject();
    return finish(json, lineEnd);
}

} // namespace vlm::cli
