#include "table/die_table_reader.h"

#include "table/outer_blanks.h"
#include "table/text_lines.h"
#include "table/whole_weights.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace vlm {

namespace {

// Rolls above this are refused: the ranges of any table fit a double exactly below it.
constexpr std::int64_t maxRoll = 1'000'000'000'000'000;

constexpr std::string_view dashes[] = {"-", "\u2013", "\u2014", "\u2212"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t dashAt(std::string_view text) {
    for (const std::string_view dash : dashes) {
        if (text.starts_with(dash)) {
            return dash.size();
        }
    }
    return 0;
}

struct Die {
    std::int64_t faces = 0; // 0: not told
    std::size_t digits = 0; // of the faces as written
};

// The number at the start of `text`, as written and as a value; taken off the text.
struct Number {
    std::string_view written;
    std::int64_t value = 0;
};
std::optional<Number> takeNumber(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) {
        ++n;
    }
    if (n == 0) {
        return std::nullopt;
    }
    Number number{text.substr(0, n), 0};
    for (const char c : number.written) {
        number.value = number.value > maxRoll ? number.value : number.value * 10 + (c - '0');
    }
    text.remove_prefix(n);
    return number;
}

// "d8", "D8", "1d8", "d%" at the start of a line, with nothing or a blank after it.
std::optional<Die> dieAtStart(std::string_view& text) {
    std::string_view rest = text;
    if (rest.starts_with("1")) {
        rest.remove_prefix(1);
    }
    if (rest.empty() || (rest.front() != 'd' && rest.front() != 'D')) {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    Die die;
    if (rest.starts_with("%")) {
        rest.remove_prefix(1);
        die = {100, 3};
    } else if (const auto faces = takeNumber(rest)) {
        die = {faces->value, faces->written.size()};
    } else {
        return std::nullopt;
    }
    if (die.faces < 1 || die.faces > maxRoll || (!rest.empty() && !isBlank(rest.front()))) {
        return std::nullopt;
    }
    text = withoutOuterBlanks(rest);
    return die;
}

// A roll written as two or more zeros, one digit fewer than the die's faces have, is its
// highest roll, as books print 100 on a d100: "00".
std::int64_t rollValue(const Number& n, const Die& die) {
    const bool zeros =
        std::all_of(n.written.begin(), n.written.end(), [](char c) { return c == '0'; });
    if (zeros && n.written.size() >= 2 && n.written.size() + 1 == die.digits) {
        return die.faces;
    }
    return n.value;
}

struct Range {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// A roll or a range of rolls at the start of `text`, followed by the end, a blank or
// ".", ":" or ")": the text after it (without a dash set between) is left in `text`.
std::optional<Range> rangeAtStart(std::string_view& text, const Die& die) {
    std::string_view rest = text;
    const auto low = takeNumber(rest);
    if (!low) {
        return std::nullopt;
    }
    Range range{rollValue(*low, die), rollValue(*low, die)};
    std::string_view after = withoutOuterBlanks(rest);
    if (const std::size_t dash = dashAt(after)) {
        std::string_view upper = withoutOuterBlanks(after.substr(dash));
        if (const auto high = takeNumber(upper)) {
            range.high = rollValue(*high, die);
            rest = upper;
        }
    }
    if (!rest.empty() && (rest.front() == '.' || rest.front() == ':' || rest.front() == ')')) {
        rest.remove_prefix(1);
    }
    if (!rest.empty() && !isBlank(rest.front())) {
        return std::nullopt;
    }
    rest = withoutOuterBlanks(rest);
    if (const std::size_t dash = dashAt(rest);
        dash > 0 && (rest.size() == dash || isBlank(rest[dash]))) {
        rest = withoutOuterBlanks(rest.substr(dash)); // "1 – text"
    }
    text = rest;
    return range;
}

// The cells of a Markdown table row, their backslash escapes undone.
std::vector<std::string> markdownCells(std::string_view row) {
    std::vector<std::string> cells(1);
    for (std::size_t i = row.starts_with("|") ? 1 : 0; i < row.size(); ++i) {
        const char c = row[i];
        const bool punctuation = i + 1 < row.size() && row[i + 1] > ' ' && row[i + 1] < 0x7F &&
                                 !isDigit(row[i + 1]) && !isLetter(row[i + 1]);
        if (c == '\\' && punctuation) {
            cells.back().push_back(row[++i]);
        } else if (c == '|') {
            cells.emplace_back();
        } else {
            cells.back().push_back(c);
        }
    }
    if (cells.size() > 1 && withoutOuterBlanks(cells.back()).empty()) {
        cells.pop_back(); // after the closing bar
    }
    for (std::string& cell : cells) {
        cell = std::string(withoutOuterBlanks(cell));
    }
    return cells;
}

bool isDelimiterRow(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
        return !cell.empty() && cell.find_first_not_of("-: ") == std::string::npos;
    });
}

// The rolls of a d66 (two dice read as tens and units) from low to high.
std::int64_t d66Rolls(const Range& r) {
    std::int64_t count = 0;
    for (std::int64_t tens = 1; tens <= 6; ++tens) {
        for (std::int64_t units = 1; units <= 6; ++units) {
            const std::int64_t roll = tens * 10 + units;
            count += roll >= r.low && roll <= r.high ? 1 : 0;
        }
    }
    return count;
}

struct Row {
    std::string text;
    Range range;
    std::size_t line = 0;
};

std::string rollsText(std::int64_t low, std::int64_t high) {
    return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

// "the roll 7", "the rolls 5-6"
std::string theRolls(std::int64_t low, std::int64_t high) {
    return (low == high ? "the roll " : "the rolls ") + rollsText(low, high);
}

class Reader {
public:
    ImportResult run(std::string_view text);

private:
    std::optional<std::string> line(std::string_view content, std::size_t number);
    std::optional<std::string> row(std::string_view first, std::string_view rest,
                                   std::size_t number);
    void continued(std::string_view more) {
        std::string& text = rows_.back().text;
        if (!text.empty() && !more.empty()) {
            text.push_back(' ');
        }
        text.append(more);
    }
    void outside(std::size_t number) {
        firstOutside_ = firstOutside_ == 0 ? number : firstOutside_;
        lastOutside_ = number;
    }
    std::optional<std::string> weigh(std::vector<std::int64_t>& widths) const;
    void noteCoverage(std::vector<std::string>& notes) const;

    Die die_;
    bool headed_ = false;
    std::string name_;
    std::vector<Row> rows_;
    std::size_t firstOutside_ = 0;
    std::size_t lastOutside_ = 0;
};

ImportResult Reader::run(std::string_view text) {
    LineReader lines(text);
    std::string_view content;
    for (std::size_t number = 1; lines.next(content); ++number) {
        if (auto error = line(content, number)) {
            return ImportResult::failed(std::move(*error));
        }
    }
    if (rows_.empty()) {
        return ImportResult::failed("no line begins with a roll: a table looks like 'd8 Name', "
                                    "then '1 text', '2-3 text'");
    }
    std::vector<std::int64_t> widths;
    if (auto error = weigh(widths)) {
        return ImportResult::failed(std::move(*error));
    }
    ImportResult result;
    result.list.name = name_;
    std::vector<long double> shares(widths.begin(), widths.end());
    const WholeWeights whole = fitWholeWeights(widths, shares);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        result.list.entries.push_back({std::move(rows_[i].text), whole.weights[i]});
    }
    auto& notes = result.list.notes;
    if (firstOutside_ != 0) {
        notes.push_back(firstOutside_ == lastOutside_
                            ? "line " + std::to_string(firstOutside_) +
                                  ", before the table's first roll, was left out"
                            : "lines " + std::to_string(firstOutside_) + " to " +
                                  std::to_string(lastOutside_) +
                                  ", before the table's first roll, were left out");
    }
    noteCoverage(notes);
    if (const std::string change = whole.change(); !change.empty()) {
        notes.push_back("the weights were " + change);
    }
    return result;
}

std::optional<std::string> Reader::line(std::string_view content, std::size_t number) {
    const std::string_view text = withoutOuterBlanks(content);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.starts_with("|")) {
        const std::vector<std::string> cells = markdownCells(text);
        if (isDelimiterRow(cells)) {
            return std::nullopt;
        }
        const std::string rest = cells.size() > 1 ? cells[1] : std::string();
        if (cells[0].empty() && !rows_.empty()) {
            continued(rest); // a row that carries on the one above
            return std::nullopt;
        }
        return row(cells[0], rest, number);
    }
    return row(text, {}, number);
}

// A line whose first part (its first cell, in a Markdown row) is `first`; `rest` is the
// second cell of a Markdown row.
std::optional<std::string> Reader::row(std::string_view first, std::string_view rest,
                                       std::size_t number) {
    std::string_view after = first;
    if (rows_.empty() && !headed_) {
        if (const auto die = dieAtStart(after)) {
            die_ = *die;
            headed_ = true;
            name_ = std::string(rest.empty() ? after : rest);
            return std::nullopt;
        }
    }
    after = first;
    if (const auto range = rangeAtStart(after, die_)) {
        if (range->high > maxRoll) {
            return "line " + std::to_string(number) + ": the roll is too large";
        }
        if (range->high < range->low) {
            return "line " + std::to_string(number) + ": " + theRolls(range->low, range->high) +
                   " run backwards";
        }
        std::string text(after);
        if (!rest.empty()) {
            text = text.empty() ? std::string(rest) : text + " " + std::string(rest);
        }
        rows_.push_back({std::move(text), *range, number});
        return std::nullopt;
    }
    if (rows_.empty()) {
        outside(number);
    } else {
        continued(rest.empty() ? first : std::string(first) + " " + std::string(rest));
    }
    return std::nullopt;
}

std::optional<std::string> Reader::weigh(std::vector<std::int64_t>& widths) const {
    for (const Row& r : rows_) {
        const std::int64_t width =
            die_.faces == 66 ? d66Rolls(r.range) : r.range.high - r.range.low + 1;
        if (width == 0) {
            return "line " + std::to_string(r.line) + ": " + rollsText(r.range.low, r.range.high) +
                   " holds no roll of a d66";
        }
        widths.push_back(width);
    }
    return std::nullopt;
}

void Reader::noteCoverage(std::vector<std::string>& notes) const {
    if (die_.faces == 0) {
        return;
    }
    const std::string die = "d" + std::to_string(die_.faces);
    if (die_.faces == 66) {
        std::int64_t taken = 0;
        for (const Row& r : rows_) {
            taken += d66Rolls(r.range);
        }
        if (taken != 36) {
            notes.push_back("the lines take " + std::to_string(taken) + " rolls of the d66's 36");
        }
        return;
    }
    std::vector<const Row*> byRoll;
    for (const Row& r : rows_) {
        byRoll.push_back(&r);
    }
    std::stable_sort(byRoll.begin(), byRoll.end(),
                     [](const Row* a, const Row* b) { return a->range.low < b->range.low; });
    std::int64_t next = 1; // the lowest roll no line has taken yet
    std::vector<std::string> gaps;
    bool overlapTold = false;
    bool beyondTold = false;
    for (const Row* r : byRoll) {
        if (r->range.low > next) {
            gaps.push_back(rollsText(next, std::min(r->range.low - 1, die_.faces)));
        }
        if (r->range.low < next && !overlapTold) {
            notes.push_back("line " + std::to_string(r->line) +
                            " takes rolls that another line takes too");
            overlapTold = true;
        }
        if ((r->range.high > die_.faces || r->range.low < 1) && !beyondTold) {
            notes.push_back("line " + std::to_string(r->line) + " takes rolls that a " + die +
                            " cannot roll");
            beyondTold = true;
        }
        next = std::max(next, r->range.high + 1);
    }
    if (next <= die_.faces) {
        gaps.push_back(rollsText(next, die_.faces));
    }
    if (!gaps.empty()) {
        constexpr std::size_t shown = 8;
        std::string list;
        for (std::size_t i = 0; i < gaps.size() && i < shown; ++i) {
            list += (i == 0 ? "" : ", ") + gaps[i];
        }
        notes.push_back("no line takes these rolls of the " + die + ": " + list +
                        (gaps.size() > shown ? ", ..." : ""));
    }
}

} // namespace

ImportResult readDieTable(std::string_view text) {
    return Reader().run(text);
}

} // namespace vlm
