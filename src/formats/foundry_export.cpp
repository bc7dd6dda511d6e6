#include "formats/foundry_export.h"

#include "formats/json_writer.h"
#include "table/drawn_weights.h"
#include "table/item_line.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace vlm {

namespace {

struct Link {
    std::string id;
    std::string name;
};

// One table's results, each row with its weight; `links`, when given, make the rows
// links to tables.
struct TableOut {
    std::string id;
    std::string name;
    std::vector<std::string_view> texts;
    std::vector<std::int64_t> weights;
    std::vector<Link> links; // empty, or one per row
};

void writeTable(JsonWriter& json, const TableOut& t) {
    std::int64_t total = 0;
    for (const std::int64_t w : t.weights) {
        total += w;
    }
    json.beginObject();
    json.key("_id").value(t.id);
    json.key("name").value(t.name);
    json.key("formula").value("1d" + std::to_string(total));
    json.key("replacement").value(true);
    json.key("results").beginArray();
    std::int64_t low = 1;
    for (std::size_t i = 0; i < t.weights.size(); ++i) {
        const std::int64_t high = low + t.weights[i] - 1;
        json.beginObject();
        if (t.links.empty()) {
            json.key("type").value("text");
            json.key("text").value(t.texts[i]);
        } else {
            json.key("type").value("document");
            json.key("documentCollection").value("RollTable");
            json.key("documentId").value(t.links[i].id);
            json.key("text").value(t.links[i].name);
        }
        json.key("weight").value(t.weights[i]);
        json.key("range").beginArray().value(low).value(high).endArray();
        json.key("drawn").value(false);
        json.endObject();
        low = high + 1;
    }
    json.endArray();
    json.endObject();
}

// The rows first..first+count-1 that are drawn, with their weights.
void addRows(TableOut& t, const UnitTable& table, const std::vector<std::int64_t>& weights,
             std::int32_t first, std::int32_t count) {
    for (std::int32_t row = first; row < first + count; ++row) {
        const std::int64_t w = weights[static_cast<std::size_t>(row - 1)];
        if (w > 0) {
            t.texts.push_back(table.ItemName(row));
            t.weights.push_back(w);
        }
    }
}

// The names of a document's tables, each unlike the others: a sub-list's is its file
// name as written without ".txt", numbered from " (2)" on when an earlier table has it.
class TableNames {
public:
    explicit TableNames(const std::string& listName) { taken_.insert(listName); }

    std::string next(std::string_view written) {
        std::string base(written);
        if (endsWithTxtMark(base)) {
            base.resize(base.size() - 4);
        }
        std::string name = base;
        // Counting on from the last number a base was given keeps a list that names one
        // sub-list many times from trying every number again for each.
        int& last = lastNumber_[base];
        while (!taken_.insert(name).second) {
            last = std::max(last, 1) + 1;
            name = base + " (" + std::to_string(last) + ")";
        }
        return name;
    }

private:
    std::unordered_set<std::string> taken_;
    std::unordered_map<std::string, int> lastNumber_;
};

// The `_id` of the table numbered `index` (from 0) of a list's export: 16 letters and
// digits, as Foundry's ids are, the same every time for the same name and index.
std::string foundryTableId(std::string_view listName, std::size_t index) {
    // FNV-1a over the name, then a SplitMix64 stream: fixed arithmetic on 64 bits, so the
    // ids are the same on every system.
    std::uint64_t state = 0xcbf29ce484222325u;
    for (const char c : listName) {
        state = (state ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    state ^= 0x9e3779b97f4a7c15u * (index + 1);
    constexpr std::string_view digits =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        state += 0x9e3779b97f4a7c15u;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        id.push_back(digits[(z ^ (z >> 31)) % digits.size()]);
    }
    return id;
}

} // namespace

Export foundryExport(const ExportedList& list, std::string_view lineEnd) {
    Export e;
    const UnitTable& table = list.table;
    const std::vector<std::int64_t> weights = drawnWeights(table);
    if (std::accumulate(weights.begin(), weights.end(), std::int64_t{0}) == 0) {
        e.error = "nothing to export: the list has no item to draw";
        return e;
    }
    JsonWriter json;
    if (list.subLists.empty()) {
        TableOut t{foundryTableId(list.name, 0), list.name, {}, {}, {}};
        addRows(t, table, weights, 1, table.ItemCount());
        writeTable(json, t);
    } else {
        TableOut top{foundryTableId(list.name, 0), list.name, {}, {}, {}};
        std::vector<TableOut> subs;
        TableNames names(list.name);
        std::size_t unseen = 0;
        for (const SubListRows& sub : list.subLists) {
            TableOut t{foundryTableId(list.name, subs.size() + 1), {}, {}, {}, {}};
            addRows(t, table, weights, sub.first, sub.count);
            const std::int64_t share =
                std::accumulate(t.weights.begin(), t.weights.end(), std::int64_t{0});
            if (share == 0) {
                ++unseen;
                continue;
            }
            t.name = names.next(sub.name);
            top.links.push_back({t.id, t.name});
            top.texts.push_back(t.name);
            top.weights.push_back(share);
            subs.push_back(std::move(t));
        }
        json.beginArray();
        writeTable(json, top);
        for (const TableOut& t : subs) {
            writeTable(json, t);
        }
        json.endArray();
        if (unseen > 0) {
            e.notes.push_back("left out " + std::to_string(unseen) +
                              (unseen == 1 ? " sub-list" : " sub-lists") +
                              " of which no item is ever drawn");
        }
    }
    e.text = json.text();
    e.text.append(lineEnd);
    if (const std::string note = neverDrawnNote(weights); !note.empty()) {
        e.notes.insert(e.notes.begin(), note);
    }
    return e;
}

} // namespace vlm
