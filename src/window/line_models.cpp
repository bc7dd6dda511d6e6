#include "window/line_models.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <new>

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

namespace {

// Blocks grow from a few lines' worth to 1 MB: a million lines take a few dozen blocks,
// and a list of a few lines holds little.
constexpr std::size_t firstBlockBytes = std::size_t{4} << 10;
constexpr std::size_t largestBlockBytes = std::size_t{1} << 20;

} // namespace

void LineStore::clear() {
    // Swapped with empty ones, so that the room is given back.
    std::vector<Block>().swap(blocks_);
    std::vector<std::size_t>().swap(blockFirstLine_);
    std::vector<std::uint32_t>().swap(ends_);
}

char* LineStore::room(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::uint32_t>::max()) {
        throw std::bad_alloc(); // a line far beyond any list's
    }
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < bytes) {
        Block block;
        const std::size_t grown = blocks_.empty() ? firstBlockBytes
                                                  : std::clamp(2 * blocks_.back().capacity,
                                                               firstBlockBytes, largestBlockBytes);
        block.capacity = std::max(grown, bytes);
        block.bytes = std::make_unique_for_overwrite<char[]>(block.capacity);
        blockFirstLine_.reserve(blockFirstLine_.size() + 1);
        blocks_.push_back(std::move(block));
        blockFirstLine_.push_back(ends_.size());
    }
    return blocks_.back().bytes.get() + blocks_.back().size;
}

void LineStore::written(std::size_t bytes) {
    Block& block = blocks_.back();
    ends_.push_back(static_cast<std::uint32_t>(block.size + bytes));
    block.size += bytes;
}

void LineStore::append(std::string_view line) {
    char* out = room(line.size());
    std::copy(line.begin(), line.end(), out);
    written(line.size());
}

void LineStore::appendLines(std::string_view block) {
    // Every line of the block is followed by '\n'.
    std::size_t from = 0;
    while (from < block.size()) {
        std::size_t stop = block.find('\n', from);
        if (stop == std::string_view::npos) {
            stop = block.size();
        }
        append(block.substr(from, stop - from));
        from = stop + 1;
    }
}

void LineStore::appendEntry(std::string_view text, std::int32_t number) {
    constexpr std::size_t numberBytes = 11; // a sign and ten digits
    char* const start = room(text.size() + 1 + numberBytes);
    char* out = std::copy(text.begin(), text.end(), start);
    *out++ = '\t';
    out = std::to_chars(out, out + numberBytes, number).ptr;
    written(static_cast<std::size_t>(out - start));
}

void LineStore::insertAtTop(std::string_view line) {
    // A block of its own in front: the others stay where they are.
    Block block;
    block.capacity = line.size();
    block.size = line.size();
    block.bytes = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(1, line.size()));
    std::copy(line.begin(), line.end(), block.bytes.get());
    ends_.insert(ends_.begin(), static_cast<std::uint32_t>(line.size()));
    for (std::size_t& first : blockFirstLine_) {
        ++first;
    }
    blockFirstLine_.insert(blockFirstLine_.begin(), 0);
    blocks_.insert(blocks_.begin(), std::move(block));
}

void LineStore::keepFirst(std::size_t lines) {
    if (lines >= ends_.size()) {
        return;
    }
    if (lines == 0) {
        clear();
        return;
    }
    const std::size_t last = blockOf(lines - 1);
    blocks_.resize(last + 1);
    blockFirstLine_.resize(last + 1);
    // The last block kept shrinks to its lines.
    Block& block = blocks_.back();
    block.size = ends_[lines - 1];
    auto bytes = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(1, block.size));
    std::copy(block.bytes.get(), block.bytes.get() + block.size, bytes.get());
    block.bytes = std::move(bytes);
    block.capacity = block.size;
    ends_.resize(lines);
    ends_.shrink_to_fit();
}

std::size_t LineStore::blockOf(std::size_t line) const {
    return static_cast<std::size_t>(
               std::upper_bound(blockFirstLine_.begin(), blockFirstLine_.end(), line) -
               blockFirstLine_.begin()) -
           1;
}

std::string_view LineStore::at(std::size_t i) const {
    const std::size_t b = blockOf(i);
    const std::uint32_t begin = blockFirstLine_[b] == i ? 0 : ends_[i - 1];
    return {blocks_[b].bytes.get() + begin, ends_[i] - begin};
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
        // Only the start of a long name shows: no copy of megabytes at every paint.
        const std::string_view whole = lines_.table->ItemName(row);
        const std::string_view name = whole.substr(0, std::min(whole.size(), shownBytes + 1));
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

int ListingModel::widestRow() const {
    if (listing_) {
        return listing_->lineCount() > 0 ? static_cast<int>(listing_->widestLine()) : -1;
    }
    // A few fixed lines.
    const auto widest =
        std::max_element(lines_.begin(), lines_.end(),
                         [](const QString& a, const QString& b) { return a.size() < b.size(); });
    return widest != lines_.end() ? static_cast<int>(widest - lines_.begin()) : -1;
}

void ListingModel::setLines(const QStringList& lines) {
    beginResetModel();
    listing_.reset();
    lines_ = lines;
    rows_ = static_cast<int>(lines_.size());
    endResetModel();
}

void ListingModel::setListing(std::shared_ptr<const ShownListing> listing) {
    beginResetModel();
    lines_.clear();
    listing_ = std::move(listing);
    rows_ = listing_ ? static_cast<int>(listing_->lineCount()) : 0;
    endResetModel();
}

} // namespace vlm
