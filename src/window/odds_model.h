#pragma once

#include "selection/item_odds.h"
#include "table/unit_table.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vlm {

// The exact odds of a table: one row per distinct item text with its chance and its
// expected count in `count` selections, as the roller's --odds shows them. The texts
// of a row are made only when a view asks for them, so a million rows cost their odds
// and two orders, not a million strings.
class OddsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { itemColumn, chanceColumn, expectedColumn, columnCount_ };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Any column, either way. Ties come in the ordinal order of their texts both ways.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Throws std::bad_alloc, with the model as it was, when memory runs out.
    void setTable(std::shared_ptr<const UnitTable> table);
    void setCount(std::int64_t count);
    std::int64_t count() const { return count_; }

    // The row of the most likely item, whose figures are the longest (no chance, and so
    // no expected count, is larger); -1 when there is none.
    int mostLikelyRow() const;

    // The three texts of the total line: "Total", the chances added up, the count.
    QStringList totalTexts() const;
    // Every row in the order shown, then the total line: tab-separated, each line ended
    // by CR LF, in UTF-8.
    std::string copyText() const;

private:
    const ItemOdds& oddsAt(int row) const;
    QString cellText(const ItemOdds& odds, int column) const;
    void setOrder(std::vector<std::int32_t> order);

    std::shared_ptr<const UnitTable> table_ = UnitTable::empty();
    std::vector<ItemOdds> odds_;       // most likely first, as the roller lists them
    std::vector<std::int32_t> byText_; // positions in odds_, in the ordinal order of texts
    std::vector<std::int32_t> shown_;  // positions in odds_, in the order shown
    long double totalChance_ = 0;
    std::int64_t count_ = 0;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace vlm
