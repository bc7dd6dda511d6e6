#include "window/odds_model.h"

#include <algorithm>
#include <new>
#include <numeric>

namespace vlm {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the item column shows of a name: a name of many thousand characters would make
// every paint lay out all of it, so it shows the start, as the main window's lists do
// (Copy keeps the whole name).
QString shownName(std::string_view name) {
    constexpr std::size_t shownBytes = 1000;
    if (name.size() <= shownBytes) {
        return fromUtf8(name);
    }
    std::size_t cut = shownBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut; // not inside a UTF-8 sequence
    }
    return fromUtf8(name.substr(0, cut)) + QChar(0x2026);
}

QString fromStd(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Backwards, each run of chances that show alike is in reverse text order: turned round
// again, one by one.
void keepTiesInTextOrder(const std::vector<ItemOdds>& odds, std::vector<std::int32_t>& rows) {
    const auto shownAt = [&odds](std::int32_t entry) {
        return shownChance(odds[static_cast<std::size_t>(entry)].chance);
    };
    for (auto run = rows.begin(); run != rows.end();) {
        const std::int64_t shown = shownAt(*run);
        const auto end = std::find_if(run, rows.end(),
                                      [&](std::int32_t entry) { return shownAt(entry) != shown; });
        std::reverse(run, end);
        run = end;
    }
}

// Positions in `odds` (most likely first, ties by text) in the order of `column` either
// way; `byText` holds them in the order of the texts. Every order is one of those two, or
// one of them backwards with its ties still in text order: the expected count is the
// chance times one count, so it sorts as the chance does.
std::vector<std::int32_t> orderOf(const std::vector<ItemOdds>& odds,
                                  const std::vector<std::int32_t>& byText, int column,
                                  Qt::SortOrder order) {
    std::vector<std::int32_t> rows(odds.size());
    if (column == OddsModel::itemColumn) {
        rows = byText;
    } else {
        std::iota(rows.begin(), rows.end(), 0);
    }
    const bool mostLikelyFirst = column != OddsModel::itemColumn;
    if ((order == Qt::DescendingOrder) != mostLikelyFirst) {
        std::reverse(rows.begin(), rows.end());
        if (mostLikelyFirst) {
            keepTiesInTextOrder(odds, rows);
        }
    }
    return rows;
}

} // namespace

int OddsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int OddsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

const ItemOdds& OddsModel::oddsAt(int row) const {
    return odds_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row)])];
}

QString OddsModel::cellText(const ItemOdds& odds, int column) const {
    switch (column) {
    case itemColumn:
        return shownName(odds.text);
    case chanceColumn:
        return fromStd(chanceText(odds.chance));
    default:
        return fromStd(expectedCountText(odds.chance, count_));
    }
}

QVariant OddsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return cellText(oddsAt(index.row()), index.column());
    }
    if (role == Qt::TextAlignmentRole && index.column() != itemColumn) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

QVariant OddsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
        case itemColumn:
            return tr("Item");
        case chanceColumn:
            return tr("Chance");
        default:
            return tr("Expected in %1").arg(count_);
        }
    }
    if (role == Qt::TextAlignmentRole && section != itemColumn) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

void OddsModel::setTable(std::shared_ptr<const UnitTable> table) {
    if (!table) {
        table = UnitTable::empty();
    }
    // All that is new is made before anything shown changes: when memory runs out on the
    // way, the model shows what it showed.
    std::vector<ItemOdds> odds = itemOdds(*table);
    // The ids follow the ordinal order of the texts, so placing each row at its id
    // orders the rows by text without comparing a single string.
    std::vector<std::int32_t> byText(odds.size(), 0);
    for (std::size_t k = 0; k < odds.size(); ++k) {
        byText[static_cast<std::size_t>(odds[k].id)] = static_cast<std::int32_t>(k);
    }
    long double totalChance = 0;
    for (const ItemOdds& entry : odds) {
        totalChance += entry.chance;
    }
    // The order the user chose stays; before any, most likely first.
    std::vector<std::int32_t> shown =
        sortColumn_ >= 0 ? orderOf(odds, byText, sortColumn_, sortOrder_)
                         : orderOf(odds, byText, chanceColumn, Qt::DescendingOrder);
    beginResetModel();
    table_ = std::move(table);
    odds_ = std::move(odds);
    byText_ = std::move(byText);
    shown_ = std::move(shown);
    totalChance_ = totalChance;
    endResetModel();
}

void OddsModel::setCount(std::int64_t count) {
    if (count == count_) {
        return;
    }
    count_ = count;
    emit headerDataChanged(Qt::Horizontal, expectedColumn, expectedColumn);
    if (!shown_.empty()) {
        emit dataChanged(index(0, expectedColumn),
                         index(static_cast<int>(shown_.size()) - 1, expectedColumn),
                         {Qt::DisplayRole});
    }
}

void OddsModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount_) {
        return;
    }
    std::vector<std::int32_t> rows;
    try {
        rows = orderOf(odds_, byText_, column, order);
    } catch (const std::bad_alloc&) {
        return; // no room for another order: the rows stay as they are
    }
    sortColumn_ = column;
    sortOrder_ = order;
    setOrder(std::move(rows));
}

void OddsModel::setOrder(std::vector<std::int32_t> order) {
    // Where each entry of odds_ lands, so that kept indexes follow their rows: made before
    // the views hear of the change, which memory running out must not leave half done.
    std::vector<std::int32_t> rowOf(order.size());
    for (std::size_t row = 0; row < order.size(); ++row) {
        rowOf[static_cast<std::size_t>(order[row])] = static_cast<std::int32_t>(row);
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& old : before) {
            const std::int32_t entry = shown_[static_cast<std::size_t>(old.row())];
            after << index(rowOf[static_cast<std::size_t>(entry)], old.column());
        }
        changePersistentIndexList(before, after);
    }
    shown_ = std::move(order);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int OddsModel::mostLikelyRow() const {
    // odds_ is most likely first.
    const auto at = std::find(shown_.begin(), shown_.end(), 0);
    return at == shown_.end() ? -1 : static_cast<int>(at - shown_.begin());
}

QStringList OddsModel::totalTexts() const {
    return {QStringLiteral("Total"), fromStd(chanceText(totalChance_)),
            fromStd(expectedCountText(totalChance_, count_))};
}

std::string OddsModel::copyText() const {
    // Built as UTF-8, as the clipboard takes it: a million rows would cost a QString each.
    std::string text;
    for (const std::int32_t entry : shown_) {
        const ItemOdds& odds = odds_[static_cast<std::size_t>(entry)];
        text.append(odds.text);
        text.push_back('\t');
        text.append(chanceText(odds.chance));
        text.push_back('\t');
        text.append(expectedCountText(odds.chance, count_));
        text.append("\r\n");
    }
    text.append(totalTexts().join(QLatin1Char('\t')).toStdString());
    text.append("\r\n");
    return text;
}

} // namespace vlm
