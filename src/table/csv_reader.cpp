#include "table/csv_reader.h"

#include "table/outer_blanks.h"
#include "table/whole_weights.h"

#include <array>
#include <optional>

namespace vlm {

namespace {

struct Field {
    std::string text;
    bool quoted = false;
};

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// Reads records one by one, counting lines for the messages.
class Records {
public:
    Records(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next record into `fields`; false at the end of the text or on an error.
    bool next(std::vector<Field>& fields);
    // The line on which the record last read began.
    std::size_t line() const { return recordLine_; }
    const std::string& error() const { return error_; }

private:
    bool atLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }
    void skipLineEnd() {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
            ++pos_;
        }
        ++pos_;
        ++line_;
    }
    bool quotedField(Field& field);
    void unquotedField(Field& field);

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 1;
    std::string error_;
};

bool Records::next(std::vector<Field>& fields) {
    fields.clear();
    if (pos_ >= text_.size()) {
        return false;
    }
    recordLine_ = line_;
    while (true) {
        Field field;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            if (!quotedField(field)) {
                return false;
            }
        } else {
            unquotedField(field);
        }
        fields.push_back(std::move(field));
        if (pos_ >= text_.size()) {
            return true;
        }
        if (atLineEnd()) {
            skipLineEnd();
            return true;
        }
        ++pos_; // the separator
    }
}

bool Records::quotedField(Field& field) {
    field.quoted = true;
    ++pos_;
    while (true) {
        const std::size_t quote = text_.find('"', pos_);
        if (quote == std::string_view::npos) {
            error_ = "line " + std::to_string(recordLine_) + ": a quoted field is not closed";
            return false;
        }
        const std::string_view part = text_.substr(pos_, quote - pos_);
        for (std::size_t i = 0; i < part.size(); ++i) {
            const bool crlf = part[i] == '\r' && i + 1 < part.size() && part[i + 1] == '\n';
            line_ += (part[i] == '\n' || (part[i] == '\r' && !crlf)) ? 1 : 0;
        }
        field.text.append(part);
        pos_ = quote + 1;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            field.text.push_back('"');
            ++pos_;
            continue;
        }
        break;
    }
    // Anything between the closing quote and the separator is kept, as spreadsheets do.
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != separator_ && !atLineEnd()) {
        ++pos_;
    }
    field.text.append(withoutOuterBlanks(text_.substr(start, pos_ - start)));
    return true;
}

void Records::unquotedField(Field& field) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != separator_ && !atLineEnd()) {
        ++pos_;
    }
    field.text = std::string(withoutOuterBlanks(text_.substr(start, pos_ - start)));
}

struct Columns {
    std::size_t item = 0;
    std::size_t frequency = 0;
};

std::optional<std::size_t> columnNamed(const std::vector<Field>& header,
                                       std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (lowered(withoutOuterBlanks(header[i].text)) == name) {
                return i;
            }
        }
    }
    return std::nullopt;
}

std::optional<Columns> columnsOf(const std::vector<Field>& header) {
    const auto item = columnNamed(header, {"item", "text", "name"});
    const auto frequency = columnNamed(header, {"frequency", "weight"});
    if (!item || !frequency) {
        return std::nullopt;
    }
    return Columns{*item, *frequency};
}

bool isBlank(const std::vector<Field>& fields) {
    for (const Field& f : fields) {
        if (!f.text.empty() || f.quoted) {
            return false;
        }
    }
    return true;
}

// "sep=;" as a first line names the separator, as spreadsheets write it.
std::optional<char> namedSeparator(std::string_view& text) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view first = withoutOuterBlanks(text.substr(0, end));
    if (first.size() != 5 || lowered(first.substr(0, 4)) != "sep=") {
        return std::nullopt;
    }
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
        text[next] == '\n') {
        ++next;
    }
    text.remove_prefix(next);
    return first[4];
}

ImportResult readRecords(Records& records, const Columns& columns, char separator,
                         std::size_t lineOffset) {
    ImportResult result;
    std::vector<Decimal> weights;
    std::vector<Field> fields;
    const char decimalPoint = separator == ',' ? '.' : ',';
    while (records.next(fields)) {
        if (isBlank(fields)) {
            continue;
        }
        const std::string where = "line " + std::to_string(records.line() + lineOffset) + ": ";
        if (columns.frequency >= fields.size() || fields[columns.frequency].text.empty()) {
            return ImportResult::failed(where + "no frequency");
        }
        const std::string& number = fields[columns.frequency].text;
        const auto weight = readDecimal(number, decimalPoint);
        if (!weight) {
            std::string why = where;
            why.append("'").append(number).append("' is not a frequency");
            return ImportResult::failed(std::move(why));
        }
        weights.push_back(*weight);
        std::string text = columns.item < fields.size() ? fields[columns.item].text : "";
        result.list.entries.push_back({std::move(text), 0});
    }
    if (!records.error().empty()) {
        std::string error = records.error();
        return ImportResult::failed(std::move(error));
    }
    const WholeWeights whole = wholeWeights(weights);
    for (std::size_t i = 0; i < whole.weights.size(); ++i) {
        result.list.entries[i].weight = whole.weights[i];
    }
    if (const std::string change = whole.change(); !change.empty()) {
        result.list.notes.push_back("the frequencies were " + change);
    }
    return result;
}

} // namespace

ImportResult readCsvTable(std::string_view text) {
    std::size_t lineOffset = 0;
    const std::optional<char> named = namedSeparator(text);
    lineOffset += named ? 1 : 0;
    std::array<char, 3> candidates = {',', ';', '\t'};
    if (named) {
        candidates = {*named, *named, *named};
    }
    std::vector<Field> header;
    for (const char separator : candidates) {
        Records records(text, separator);
        while (records.next(header) && isBlank(header)) {
        }
        if (!records.error().empty()) {
            std::string error = records.error();
            return ImportResult::failed(std::move(error));
        }
        if (header.empty()) {
            return ImportResult::failed("no header line: the first line must name the item "
                                        "and frequency columns, as in 'item,frequency'");
        }
        if (const auto columns = columnsOf(header)) {
            return readRecords(records, *columns, separator, lineOffset);
        }
    }
    return ImportResult::failed("line " + std::to_string(1 + lineOffset) +
                                ": the header names no 'item' and 'frequency' columns, as in "
                                "'item,frequency'");
}

} // namespace vlm
