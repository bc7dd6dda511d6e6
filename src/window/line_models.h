#pragma once

#include "table/unit_table.h"
#include "window/line_list_view.h"
#include "window/shown_listing.h"

#include <QAbstractListModel>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Lines kept back to back in large blocks: a million lines cost their bytes and four
// bytes each, not a million separate strings, and a block once written is never moved.
class LineStore {
public:
    void clear();
    void append(std::string_view line);
    // Appends every line of a block whose lines are separated by '\n'.
    void appendLines(std::string_view block);
    // Appends the line "text<TAB>number".
    void appendEntry(std::string_view text, std::int32_t number);
    void insertAtTop(std::string_view line);
    // Keeps the first `lines` lines and gives the room of the others back.
    void keepFirst(std::size_t lines);
    std::size_t size() const { return ends_.size(); }
    std::string_view at(std::size_t i) const;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };
    // Where a line of `bytes` bytes is to be written: the end of the last block, or a
    // new block when it does not fit there.
    char* room(std::size_t bytes);
    // The line just written at room() is `bytes` long.
    void written(std::size_t bytes);
    std::size_t blockOf(std::size_t line) const;

    std::vector<Block> blocks_;
    std::vector<std::size_t> blockFirstLine_; // the first line of each block
    std::vector<std::uint32_t> ends_;         // where each line ends in its block
};

// What the available-items list shows: lines of its own, then the rows 1 to tableRows of
// a table as "name<TAB>frequency", then more lines of its own (the totals). The rows are
// written when they are shown: the table holds their names already, and a million of
// them copied would cost as much memory as the table's names again.
struct AvailLines {
    LineStore before;
    std::shared_ptr<const UnitTable> table; // null while the load that makes it runs
    std::int32_t tableRows = 0;
    bool hasTableRows = false; // the rows are between before and after
    LineStore after;
};

// The available-items list: a view over AvailLines. Lines appended while the list is
// hidden become visible in one step (publish), so a load never pays for a million row
// insertions.
class AvailModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The list view asks for an index per row it shows; the default asks hasIndex and
    // rowCount each time.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        return row >= 0 && row < shown_ && column == 0 && !parent.isValid() ? createIndex(row, 0)
                                                                            : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void clear();
    // Takes the lines out (the list shows none), to give them back with restore.
    AvailLines setAside();
    void restore(AvailLines lines);
    // Lines at the end of the list.
    void append(std::string_view line) { end().append(line); }
    void appendLines(std::string_view block) { end().appendLines(block); }
    void appendEntry(std::string_view text, std::int32_t number) {
        end().appendEntry(text, number);
    }
    void insertAtTop(std::string_view line) { lines_.before.insertAtTop(line); }
    // The lines stored so far (those of a table's rows not counted).
    std::size_t storedLines() const { return lines_.before.size() + lines_.after.size(); }
    // The rows 1 to `rows` of the table being made follow the first `firstLine` lines:
    // they are shown from the table once it is given (setTable). Lines stored after
    // `firstLine` are let go.
    void rowsComeFromTable(std::size_t firstLine, std::int32_t rows);
    void setTable(std::shared_ptr<const UnitTable> table);
    // Rows are to be shown from a table that has not been given yet.
    bool waitsForTable() const { return lines_.hasTableRows && !lines_.table; }
    // Shows every line stored so far.
    void publish();

private:
    LineStore& end() { return lines_.hasTableRows ? lines_.after : lines_.before; }
    int lineCount() const;

    AvailLines lines_;
    int shown_ = 0;
};

// The selections list: either a few fixed placeholder lines or the lines of a listing,
// read straight out of its text.
class ListingModel final : public QAbstractListModel, public WidestRowSource {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // As AvailModel::index: no further calls per row.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        return row >= 0 && row < rows_ && column == 0 && !parent.isValid() ? createIndex(row, 0)
                                                                           : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    int widestRow() const override;

    void setLines(const QStringList& lines);
    void setListing(std::shared_ptr<const ShownListing> listing);
    void clear() { setLines({}); }

private:
    QStringList lines_;
    std::shared_ptr<const ShownListing> listing_;
    int rows_ = 0; // rowCount(), kept with the lines
};

} // namespace vlm
