#include "window/line_models.h"

#include <charconv>

namespace vlm {

namespace {

// What a list shows of a line: a name of many thousand characters would make every
// paint lay out all of it, so the list shows its start (the listing text keeps it all).
constexpr std::size_t shownBytes = 1000;

QString shown(std::string_view line) {
    if (line.size() <= shownBytes) {
        return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    // The frequency after a tab stays in view.
    const std::size_t tab = line.rfind('\t');
    const std::string_view tail = tab != std::string_view::npos && line.size() - tab <= 32
                                      ? line.substr(tab)
                                      : std::string_view();
    std::size_t cut = shownBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
        --cut; // not inside a UTF-8 sequence
    }
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(cut)) + QChar(0x2026) +
           QString::fromUtf8(tail.data(), static_cast<qsizetype>(tail.size()));
}

} // namespace

void LineStore::clear() {
    text_.clear();
    ends_.clear();
}

void LineStore::append(std::string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
}

void LineStore::appendLines(std::string_view block) {
    // Every line of the block is followed by '\n': one copy of the text, then the ends.
    std::uint64_t end = text_.size();
    text_.reserve(text_.size() + block.size());
    std::size_t from = 0;
    while (from < block.size()) {
        std::size_t stop = block.find('\n', from);
        if (stop == std::string_view::npos) {
            stop = block.size();
        }
        text_.append(block.data() + from, stop - from);
        end += stop - from;
        ends_.push_back(end);
        from = stop + 1;
    }
}

void LineStore::insertAtTop(std::string_view line) {
    text_.insert(0, line);
    for (auto& end : ends_) {
        end += line.size();
    }
    ends_.insert(ends_.begin(), line.size());
}

void LineStore::keepFirst(std::size_t lines) {
    if (lines >= ends_.size()) {
        return;
    }
    text_.resize(lines == 0 ? 0 : ends_[lines - 1]);
    ends_.resize(lines);
    text_.shrink_to_fit();
    ends_.shrink_to_fit();
}

std::string_view LineStore::at(std::size_t i) const {
    const std::uint64_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
}

int AvailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

int AvailModel::lineCount() const {
    const std::int32_t rows = lines_.table ? lines_.tableRows : 0;
    return static_cast<int>(lines_.before.size() + lines_.after.size()) + rows;
}

QVariant AvailModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= shown_) {
        return {};
    }
    auto line = static_cast<std::size_t>(index.row());
    if (line < lines_.before.size()) {
        return shown(lines_.before.at(line));
    }
    line -= lines_.before.size();
    const std::size_t rows = lines_.table ? static_cast<std::size_t>(lines_.tableRows) : 0;
    if (line < rows) {
        const auto row = static_cast<std::int32_t>(line) + 1;
        const std::string_view name = lines_.table->ItemName(row);
        std::string text;
        text.reserve(name.size() + 12);
        text.append(name);
        text.push_back('\t');
        char digits[12];
        const char* end =
            std::to_chars(digits, digits + sizeof digits, lines_.table->ItemFreq(row)).ptr;
        text.append(digits, static_cast<std::size_t>(end - digits));
        return shown(text);
    }
    line -= rows;
    return line < lines_.after.size() ? shown(lines_.after.at(line)) : QVariant();
}

void AvailModel::clear() {
    beginResetModel();
    lines_ = AvailLines();
    shown_ = 0;
    endResetModel();
}

AvailLines AvailModel::setAside() {
    beginResetModel();
    AvailLines lines = std::move(lines_);
    lines_ = AvailLines();
    shown_ = 0;
    endResetModel();
    return lines;
}

void AvailModel::restore(AvailLines lines) {
    beginResetModel();
    lines_ = std::move(lines);
    shown_ = lineCount();
    endResetModel();
}

void AvailModel::rowsComeFromTable(std::size_t firstLine, std::int32_t rows) {
    lines_.before.keepFirst(firstLine);
    lines_.table.reset();
    lines_.tableRows = rows;
    lines_.hasTableRows = true;
}

void AvailModel::setTable(std::shared_ptr<const UnitTable> table) {
    // Never more rows than the table has, whatever it was told.
    lines_.tableRows = table ? std::min(lines_.tableRows, table->ItemCount()) : 0;
    lines_.table = std::move(table);
}

void AvailModel::publish() {
    beginResetModel();
    shown_ = lineCount();
    endResetModel();
}

int ListingModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return rows_;
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    if (!listing_) {
        return lines_.at(index.row());
    }
    return shown(listing_->line(static_cast<std::size_t>(index.row())));
}

void ListingModel::setLines(const QStringList& lines) {
    beginResetModel();
    listing_.reset();
    lines_ = lines;
    rows_ = static_cast<int>(lines_.size());
    endResetModel();
}

void ListingModel::setListing(std::shared_ptr<const Listing> listing) {
    beginResetModel();
    lines_.clear();
    listing_ = std::move(listing);
    rows_ = listing_ ? static_cast<int>(listing_->lineCount()) : 0;
    endResetModel();
}

} // namespace vlm
