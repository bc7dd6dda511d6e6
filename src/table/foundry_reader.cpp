#include "table/foundry_reader.h"

#include "table/json_reader.h"
#include "table/outer_blanks.h"
#include "table/unit_table.h"
#include "table/whole_weights.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vlm {

namespace {

// Tables that link to tables that link on, and so on, no deeper than this.
constexpr int maxLinkDepth = 100;

struct Result {
    std::string text;
    Decimal weight;
    std::optional<std::size_t> table; // the table of the document it links to
};

struct Table {
    std::string id;
    std::string name;
    std::vector<Result> results;
};

// A table with the tables it links to put in: an entry's exact weight (when 64 bits
// hold it) and its share of the table's draws.
struct Flat {
    std::vector<std::string> texts;
    std::optional<std::vector<std::int64_t>> exact;
    std::vector<long double> shares;
};

// The sum of the exact weights, when they and it are known.
std::optional<std::int64_t> exactTotal(const Flat& flat) {
    if (!flat.exact) {
        return std::nullopt;
    }
    std::int64_t sum = 0;
    for (const std::int64_t w : *flat.exact) {
        const auto next = checkedSum(sum, w);
        if (!next) {
            return std::nullopt;
        }
        sum = *next;
    }
    return sum;
}

// The exact weights divided by what they have in common: only their proportions count
// in a linked table, and smaller ones keep the factor that joins the tables small.
void reduce(Flat& flat) {
    if (!flat.exact) {
        return;
    }
    std::int64_t common = 0;
    for (const std::int64_t w : *flat.exact) {
        common = std::gcd(common, w < 0 ? -w : w);
    }
    if (common > 1) {
        for (std::int64_t& w : *flat.exact) {
            w /= common;
        }
    }
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

class Reader {
public:
    ImportResult run(std::string_view text);

private:
    std::optional<std::string> readTable(JsonValue doc, const std::string& where);
    std::optional<std::string> readResult(JsonValue r, const std::string& where,
                                          std::vector<Result>& results);
    std::optional<std::string> weightOf(JsonValue r, const std::string& where, Decimal& weight);
    void resolveLinks();
    std::optional<std::string> flatten(std::size_t table, Flat& flat);
    void noteDropped(std::vector<std::string>& notes) const;
    void noteTable(JsonValue doc);

    // Links to resolve once every table is read: result, its collection and document.
    struct Link {
        std::size_t table;
        std::size_t result;
        std::string collection;
        std::string id;
    };
    std::vector<Table> tables_;
    std::vector<Link> links_;
    std::vector<bool> onChain_; // per table: on the chain of links being put in
    std::vector<bool> reached_; // per table: put in, or linked from one that was
    int depth_ = 0;
    std::int64_t rootFactor_ = 1; // what made the first table's weights whole
    std::int64_t linkFactor_ = 1;
    std::size_t images_ = 0;
    std::size_t droppedLinks_ = 0;
    std::size_t negative_ = 0;
    bool described_ = false; // the first table has a description
    std::vector<std::string> tableNotes_;
};

ImportResult Reader::run(std::string_view text) {
    const JsonParse parsed = parseJson(text);
    if (!parsed.document) {
        return ImportResult::failed("not JSON: " + parsed.error);
    }
    const JsonValue root = parsed.document->root();
    if (root.kind() == JsonValue::Kind::array) {
        for (std::size_t i = 0; i < root.size(); ++i) {
            if (auto error = readTable(root[i], "[" + std::to_string(i) + "]")) {
                return ImportResult::failed(std::move(*error));
            }
        }
        if (tables_.empty()) {
            return ImportResult::failed("an empty array: no RollTable to read");
        }
    } else if (auto error = readTable(root, "")) {
        return ImportResult::failed(std::move(*error));
    }
    noteTable(root.kind() == JsonValue::Kind::array ? root[0] : root);
    resolveLinks();
    onChain_.assign(tables_.size(), false);
    reached_.assign(tables_.size(), false);
    Flat flat;
    if (auto error = flatten(0, flat)) {
        return ImportResult::failed(std::move(*error));
    }
    ImportResult result;
    result.list.name = tables_.front().name;
    const WholeWeights whole = fitWholeWeights(flat.exact, flat.shares);
    for (std::size_t i = 0; i < flat.texts.size(); ++i) {
        result.list.entries.push_back({std::move(flat.texts[i]), whole.weights[i]});
    }
    auto& notes = result.list.notes;
    notes = std::move(tableNotes_);
    noteDropped(notes);
    // What the root table's weights were multiplied and divided by on the way.
    WholeWeights scale;
    scale.exact = whole.exact;
    const auto multiplier = checkedProduct(rootFactor_, linkFactor_);
    if (multiplier) {
        const std::int64_t common = std::gcd(*multiplier, whole.divisor);
        scale.multiplier = *multiplier / common;
        scale.divisor = whole.divisor / common;
    }
    if (const std::string change = scale.change(); !change.empty()) {
        notes.push_back(
            "the weights were " + change +
            (linkFactor_ != 1 && whole.exact ? ", keeping the odds of the linked tables" : ""));
    }
    return result;
}

std::optional<std::string> Reader::readTable(JsonValue doc, const std::string& where) {
    const auto results = doc.member("results");
    if (doc.kind() != JsonValue::Kind::object || !results ||
        results->kind() != JsonValue::Kind::array) {
        return (where.empty() ? std::string("the document") : where) +
               " is not a RollTable: it has no 'results' array";
    }
    Table table;
    if (const auto name = doc.member("name"); name && name->isString()) {
        table.name = std::string(name->text());
    }
    if (const auto id = doc.member("_id"); id && id->isString()) {
        table.id = std::string(id->text());
    }
    const std::string prefix = where.empty() ? "results" : where + ".results";
    tables_.push_back(std::move(table));
    for (std::size_t i = 0; i < results->size(); ++i) {
        std::vector<Result>& list = tables_.back().results;
        if (auto error = readResult((*results)[i], prefix + "[" + std::to_string(i) + "]", list)) {
            return error;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Reader::readResult(JsonValue r, const std::string& where,
                                              std::vector<Result>& results) {
    if (r.kind() != JsonValue::Kind::object) {
        return where + ": not a result (an object)";
    }
    Result result;
    if (const auto text = r.member("text"); text && text->kind() != JsonValue::Kind::null) {
        if (!text->isString()) {
            return where + ".text: not a string";
        }
        result.text = std::string(text->text());
    }
    if (auto error = weightOf(r, where, result.weight)) {
        return error;
    }
    if (result.weight.value < 0) {
        ++negative_;
        return std::nullopt;
    }
    if (const auto img = r.member("img"); img && img->isString() && !img->text().empty()) {
        ++images_;
    }
    // Foundry before version 10 numbered the types (0 text, 1 document, 2 compendium) and
    // named the link's fields `collection` and `resultId`.
    const auto type = r.member("type");
    const auto field = [&r](std::string_view now, std::string_view before) {
        auto v = r.member(now);
        v = v && v->isString() ? v : r.member(before);
        return v && v->isString() ? std::string(v->text()) : std::string();
    };
    const std::string collection = field("documentCollection", "collection");
    const std::string id = field("documentId", "resultId");
    const bool document =
        type ? (type->isString() ? type->text() == "document" : type->text() == "1") : !id.empty();
    const bool compendium =
        type && (type->isString() ? type->text() == "pack" || type->text() == "compendium"
                                  : type->text() == "2");
    if (document) {
        links_.push_back({tables_.size() - 1, results.size(), collection, id});
    } else if (compendium) {
        ++droppedLinks_;
    }
    results.push_back(std::move(result));
    return std::nullopt;
}

// The weight, or the width of the range where there is none, or Foundry's default of 1.
std::optional<std::string> Reader::weightOf(JsonValue r, const std::string& where,
                                            Decimal& weight) {
    if (const auto w = r.member("weight"); w && w->kind() != JsonValue::Kind::null) {
        const auto read = w->isNumber() ? readDecimal(w->text()) : std::nullopt;
        if (!read) {
            return where + ".weight: not a number";
        }
        weight = *read;
        return std::nullopt;
    }
    const auto range = r.member("range");
    if (!range || range->kind() == JsonValue::Kind::null) {
        weight = *readDecimal("1");
        return std::nullopt;
    }
    const auto bound = [range](std::size_t i) -> std::optional<std::int64_t> {
        if (range->size() != 2 || !(*range)[i].isNumber()) {
            return std::nullopt;
        }
        const auto d = readDecimal((*range)[i].text());
        if (!d || !d->exact || d->exponent < 0 || d->exponent > 12 || d->units < -1'000'000 ||
            d->units > 1'000'000'000'000) {
            return std::nullopt;
        }
        std::int64_t value = d->units;
        for (int k = 0; k < d->exponent; ++k) {
            value *= 10;
        }
        return value;
    };
    const auto low = bound(0);
    const auto high = bound(1);
    if (range->kind() != JsonValue::Kind::array || !low || !high) {
        return where + ".range: not two whole numbers";
    }
    if (*high < *low) {
        return where + ".range: runs backwards";
    }
    weight = *readDecimal(std::to_string(*high - *low + 1));
    return std::nullopt;
}

// A link names its table by id; a table exported without ids is found by its name. The
// first table of an id or a name is the one meant.
void Reader::resolveLinks() {
    std::unordered_map<std::string_view, std::size_t> byId;
    std::unordered_map<std::string_view, std::size_t> byName;
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        if (!tables_[t].id.empty()) {
            byId.emplace(tables_[t].id, t);
        }
        byName.emplace(tables_[t].name, t);
    }
    for (const Link& link : links_) {
        Result& result = tables_[link.table].results[link.result];
        if (!link.collection.empty() && link.collection != "RollTable") {
            ++droppedLinks_;
            continue;
        }
        if (const auto id = byId.find(link.id); !link.id.empty() && id != byId.end()) {
            result.table = id->second;
        } else if (const auto name = byName.find(result.text); name != byName.end()) {
            result.table = name->second;
        }
        droppedLinks_ += result.table ? 0 : 1;
    }
}

std::optional<std::string> Reader::flatten(std::size_t t, Flat& flat) {
    const Table& table = tables_[t];
    if (onChain_[t]) {
        return "the tables link to each other in a circle through " + quoted(table.name);
    }
    if (++depth_ > maxLinkDepth) {
        return "the tables link to tables more than " + std::to_string(maxLinkDepth) + " deep";
    }
    onChain_[t] = true;
    reached_[t] = true;
    // The table's own weights as whole numbers, exactly when 64 bits hold them: only the
    // weights of the whole list, once every table is put in, must fit in 32.
    std::vector<Decimal> decimals;
    for (const Result& r : table.results) {
        decimals.push_back(r.weight);
    }
    std::int64_t ownFactor = 1;
    const auto own = exactWholeNumbers(decimals, ownFactor);
    const auto ownWeight = [&](std::size_t i) { return own ? (*own)[i] : std::int64_t{0}; };
    const auto linksAt = [&](std::size_t i) {
        return table.results[i].table.has_value() && decimals[i].value > 0;
    };
    // The linked tables first: the smallest factor that gives each of their entries a
    // whole share of its link's weight is the least common multiple of their totals
    // (over what they have in common with the weight).
    std::vector<Flat> linked(table.results.size());
    std::vector<std::int64_t> sums(table.results.size(), 0);
    std::int64_t factor = 1;
    bool exact = own.has_value();
    long double total = 0;
    for (std::size_t i = 0; i < table.results.size(); ++i) {
        total += decimals[i].value;
        if (!linksAt(i)) {
            continue;
        }
        if (auto error = flatten(*table.results[i].table, linked[i])) {
            return error;
        }
        reduce(linked[i]);
        const std::optional<std::int64_t> sum = exactTotal(linked[i]);
        sums[i] = sum.value_or(0);
        const auto lcm = sums[i] > 0 && exact
                             ? checkedLcm(factor, sums[i] / std::gcd(sums[i], ownWeight(i)))
                             : std::optional<std::int64_t>(factor);
        exact = exact && sum && lcm;
        factor = lcm.value_or(factor);
    }
    std::vector<std::int64_t> weights;
    for (std::size_t i = 0; i < table.results.size(); ++i) {
        const long double share = total > 0 ? decimals[i].value / total : 0;
        if (!linksAt(i)) {
            const auto w = checkedProduct(ownWeight(i), factor);
            exact = exact && w;
            flat.texts.push_back(table.results[i].text);
            flat.shares.push_back(share);
            weights.push_back(w.value_or(0));
            continue;
        }
        const Flat& sub = linked[i];
        const std::int64_t g = sums[i] > 0 ? std::gcd(sums[i], ownWeight(i)) : 1;
        const auto each = sums[i] > 0 ? checkedProduct(ownWeight(i) / g, factor / (sums[i] / g))
                                      : std::optional<std::int64_t>(0);
        for (std::size_t k = 0; k < sub.texts.size(); ++k) {
            if (flat.texts.size() >= static_cast<std::size_t>(UnitTable::maxRows)) {
                return "more than 1,000,000 results once the linked tables are put in";
            }
            const auto w =
                each && sub.exact ? checkedProduct((*sub.exact)[k], *each) : std::nullopt;
            exact = exact && w;
            flat.texts.push_back(sub.texts[k]);
            flat.shares.push_back(share * sub.shares[k]);
            weights.push_back(w.value_or(0));
        }
    }
    if (exact) {
        flat.exact = std::move(weights);
    }
    if (t == 0) {
        rootFactor_ = ownFactor;
        linkFactor_ = factor;
    }
    onChain_[t] = false;
    --depth_;
    return std::nullopt;
}

void Reader::noteTable(JsonValue doc) {
    const auto description = doc.member("description");
    described_ = description && description->isString() && !description->text().empty();
    if (const auto r = doc.member("replacement");
        r && r->kind() == JsonValue::Kind::boolean && !r->flag()) {
        tableNotes_.push_back("the table draws without replacement; a roll of the list puts "
                              "every item back, unless it is drawn as a deck");
    }
    const auto formula = doc.member("formula");
    if (!formula || !formula->isString()) {
        return;
    }
    // A formula of one die draws by the ranges, which follow the weights; any other
    // (2d6, 1d20+2) makes some results likelier than their weights say.
    std::string_view f = withoutOuterBlanks(formula->text());
    if (f.starts_with("1")) {
        f.remove_prefix(1);
    }
    const bool oneDie = f.size() > 1 && (f[0] == 'd' || f[0] == 'D') &&
                        f.find_first_not_of("0123456789", 1) == std::string_view::npos;
    if (!oneDie && !formula->text().empty()) {
        tableNotes_.push_back("Foundry rolls the table with " + quoted(formula->text()) +
                              ", by which the odds are not those of the weights: the list "
                              "keeps the weights");
    }
}

void Reader::noteDropped(std::vector<std::string>& notes) const {
    if (negative_ > 0) {
        notes.push_back("left out " + std::to_string(negative_) +
                        (negative_ == 1 ? " result" : " results") + " of a weight below 0");
    }
    std::string dropped;
    if (images_ > 0) {
        dropped = images_ == 1 ? std::string("the image of 1 result")
                               : "the images of " + std::to_string(images_) + " results";
    }
    if (described_) {
        dropped += (dropped.empty() ? "" : ", ") + std::string("the table's description");
    }
    if (droppedLinks_ > 0) {
        dropped += (dropped.empty() ? "" : ", ") + std::to_string(droppedLinks_) +
                   (droppedLinks_ == 1 ? " link" : " links") +
                   " to documents outside the file (their names stay as items)";
    }
    if (!dropped.empty()) {
        notes.push_back("left out what a unit list cannot hold: " + dropped);
    }
    const auto unreached = std::count(reached_.begin(), reached_.end(), false);
    if (unreached > 0) {
        notes.push_back("left out " + std::to_string(unreached) +
                        (unreached == 1 ? " table" : " tables") +
                        " of the file that the first does not link to");
    }
}

} // namespace

ImportResult readFoundryTable(std::string_view text) {
    return Reader().run(text);
}

} // namespace vlm
