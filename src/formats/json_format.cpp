#include "formats/json_format.h"

#include "formats/json_writer.h"
#include "formats/listing_entries.h"

namespace vlm {

namespace {

void writeHead(JsonWriter& json, const DocumentHead& head) {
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

class JsonFormat final : public DocumentFormat {
public:
    Rendered listing(const ListingDocument& d, std::string_view lineEnd) const override {
        JsonWriter json;
        json.beginObject();
        writeHead(json, d.head);
        json.key("mode").value(d.deck ? "deck" : "roll");
        // A string: a 64-bit seed is beyond the exact integers of many JSON readers.
        json.key("seed");
        if (d.seed) {
            json.value(std::to_string(*d.seed));
        } else {
            json.null();
        }
        json.key("count").value(d.selections.RollCount);
        json.key("sorted").value(d.sorted);
        json.key("grouped").value(d.grouped);
        json.key("selections").beginArray();
        forEachListingEntry(d.selections, *d.listing, d.grouped, [&](const ListingEntry& entry) {
            json.beginObject();
            json.key("item").value(entry.name);
            json.key("count").value(entry.count);
            if (entry.crits) {
                json.key("crits").value(*entry.crits);
            }
            json.endObject();
        });
        json.endArray();
        json.endObject();
        return {finish(json, lineEnd), nullptr, false};
    }

    std::string table(const TableDocument& d, std::string_view lineEnd) const override {
        JsonWriter json;
        json.beginObject();
        writeHead(json, d.head);
        json.key("items").beginArray();
        for (std::int32_t row = 1; row <= d.table.ItemCount(); ++row) {
            json.beginObject();
            json.key("item").value(d.table.ItemName(row));
            json.key("frequency").value(d.table.ItemFreq(row));
            json.endObject();
        }
        json.endArray();
        json.key("total").value(d.table.TotalFreq());
        json.endObject();
        return finish(json, lineEnd);
    }

    std::string odds(const OddsDocument& d, std::string_view lineEnd) const override {
        JsonWriter json;
        json.beginObject();
        writeHead(json, d.head);
        json.key("count").value(d.count);
        json.key("odds").beginArray();
        for (const ItemOdds& item : d.odds) {
            json.beginObject();
            json.key("item").value(item.text);
            json.key("chance").value(static_cast<double>(item.chance));
            json.key("expected").value(static_cast<double>(item.chance * d.count));
            json.endObject();
        }
        json.endArray();
        json.endObject();
        return finish(json, lineEnd);
    }

    std::string check(const CheckDocument& d, std::string_view lineEnd) const override {
        JsonWriter json;
        json.beginObject();
        writeHead(json, d.head);
        json.key("problems").beginArray();
        for (const ListProblem& p : d.problems) {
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

    std::string failure(const DocumentHead& head, std::string_view error,
                        std::string_view lineEnd) const override {
        JsonWriter json;
        json.beginObject();
        writeHead(json, head);
        json.key("error").value(error);
        json.endObject();
        return finish(json, lineEnd);
    }
};

} // namespace

const DocumentFormat& jsonFormat() {
    static const JsonFormat format;
    return format;
}

} // namespace vlm
