#pragma once

#include "selection/engine.h"

#include <QAbstractListModel>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Lines kept back to back in one buffer: a million lines cost their bytes and one
// offset each, not a million separate strings.
class LineStore {
public:
    void clear();
    void append(std::string_view line);
    // Appends every line of a block whose lines are separated by '\n'.
    void appendLines(std::string_view block);
    void insertAtTop(std::string_view line);
    std::size_t size() const { return ends_.size(); }
    std::string_view at(std::size_t i) const;

private:
    std::string text_;
    std::vector<std::uint64_t> ends_;
};

// The available-items list: a view over a LineStore. Lines appended while the list is
// hidden become visible in one step (publish), so a load never pays for a million
// row insertions.
class AvailModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The list view lays a new list out by asking for every row's index; the default
    // asks hasIndex and rowCount each time, three calls per row on a million rows.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        return row >= 0 && row < shown_ && column == 0 && !parent.isValid() ? createIndex(row, 0)
                                                                            : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void clear();
    // Takes the lines out (the list shows none), to give them back with restore.
    LineStore setAside();
    void restore(LineStore lines);
    void append(std::string_view line) { store_.append(line); }
    void appendLines(std::string_view block) { store_.appendLines(block); }
    void insertAtTop(std::string_view line) { store_.insertAtTop(line); }
    // Shows every line stored so far.
    void publish();
    const LineStore& store() const { return store_; }

private:
    LineStore store_;
    int shown_ = 0;
};

// The selections list: either a few fixed placeholder lines or the lines of a listing,
// read straight out of its text.
class ListingModel final : public QAbstractListModel {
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

    void setLines(const QStringList& lines);
    void setListing(std::shared_ptr<const Listing> listing);
    void clear() { setLines({}); }

private:
    QStringList lines_;
    std::shared_ptr<const Listing> listing_;
    int rows_ = 0; // rowCount(), kept with the lines
};

} // namespace vlm
