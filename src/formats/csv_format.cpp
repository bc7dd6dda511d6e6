#include "formats/csv_format.h"

#include "base/float_text.h"
#include "formats/csv_text.h"
#include "formats/listing_entries.h"

#include <charconv>

namespace vlm {

namespace {

void appendNumber(std::string& out, std::int64_t number) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

// The shortest text that reads back as the same double.
void appendNumber(std::string& out, double number) {
    char digits[32];
    out.append(digits, writeShortest(digits, digits + sizeof digits, number).ptr);
}

class CsvFormat final : public DocumentFormat {
public:
    Rendered listing(const ListingDocument& d, std::string_view lineEnd) const override {
        std::string out = "item,count,crits";
        out.append(lineEnd);
        out.reserve(d.listing->text.size() + d.listing->lineCount() * 4);
        forEachListingEntry(d.selections, *d.listing, d.grouped, [&](const ListingEntry& entry) {
            appendCsvField(out, entry.name);
            out.push_back(',');
            appendNumber(out, entry.count);
            out.push_back(',');
            if (entry.crits) {
                appendNumber(out, *entry.crits);
            }
            out.append(lineEnd);
        });
        return {std::move(out), nullptr, false};
    }

    std::string table(const TableDocument& d, std::string_view lineEnd) const override {
        return csvTableRows(d.table, lineEnd);
    }

    std::string odds(const OddsDocument& d, std::string_view lineEnd) const override {
        std::string out = "item,chance,expected";
        out.append(lineEnd);
        for (const ItemOdds& item : d.odds) {
            appendCsvField(out, item.text);
            out.push_back(',');
            appendNumber(out, static_cast<double>(item.chance));
            out.push_back(',');
            appendNumber(out, static_cast<double>(item.chance * d.count));
            out.append(lineEnd);
        }
        return out;
    }

    std::string check(const CheckDocument& d, std::string_view lineEnd) const override {
        std::string out = "file,line,problem";
        out.append(lineEnd);
        for (const ListProblem& p : d.problems) {
            appendCsvField(out, p.file);
            out.push_back(',');
            if (p.line > 0) {
                appendNumber(out, static_cast<std::int64_t>(p.line));
            }
            out.push_back(',');
            appendCsvField(out, p.text);
            out.append(lineEnd);
        }
        return out;
    }

    std::string failure(const DocumentHead&, std::string_view, std::string_view) const override {
        return {};
    }
};

} // namespace

const DocumentFormat& csvFormat() {
    static const CsvFormat format;
    return format;
}

} // namespace vlm
