#include "window/odds_model.h"

#include <algorithm>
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
            return QStringLiteral("Item");
        case chanceColumn:
            return QStringLiteral("Chance");
        default:
            return QStringLiteral("Expected in %1").arg(count_);
        }
    }
    if (role == Qt::TextAlignmentRole && section != itemColumn) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

void OddsModel::setTable(std::shared_ptr<const UnitTable> table) {
    beginResetModel();
    table_ = table ? std::move(table) : UnitTable::empty();
    odds_ = itemOdds(*table_);
    // The ids follow the ordinal order of the texts, so placing each row at its id
    // orders the rows by text without comparing a single string.
    byText_.assign(odds_.size(), 0);
    for (std::size_t k = 0; k < odds_.size(); ++k) {
        byText_[static_cast<std::size_t>(odds_[k].id)] = static_cast<std::int32_t>(k);
    }
    totalChance_ = 0;
    for (const ItemOdds& odds : odds_) {
        totalChance_ += odds.chance;
    }
    shown_.resize(odds_.size());
    std::iota(shown_.begin(), shown_.end(), 0);
    endResetModel();
    if (sortColumn_ >= 0) {
        sort(sortColumn_, sortOrder_);
    }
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
    sortColumn_ = column;
    sortOrder_ = order;
    // Both orders the model needs are made when the table is set: by text, and by
    // chance (most likely first, ties by text). The expected count is the chance times
    // one count, so it sorts as the chance does. Every sort is one of the two, or one
    // of them backwards with its ties still in text order.
    std::vector<std::int32_t> rows(odds_.size());
    if (column == itemColumn) {
        rows = byText_;
    } else {
        std::iota(rows.begin(), rows.end(), 0);
    }
    const bool mostLikelyFirst = column != itemColumn;
    if ((order == Qt::DescendingOrder) != mostLikelyFirst) {
        std::reverse(rows.begin(), rows.end());
        if (mostLikelyFirst) {
            keepTiesInTextOrder(rows);
        }
    }
    setOrder(std::move(rows));
}

void OddsModel::keepTiesInTextOrder(std::vector<std::int32_t>& rows) const {
    // Backwards, each run of chances that show alike is in reverse text order: turned
    // round again, one by one.
    const auto shownAt = [this](std::int32_t entry) {
        return shownChance(odds_[static_cast<std::size_t>(entry)].chance);
    };
    for (auto run = rows.begin(); run != rows.end();) {
        const std::int64_t shown = shownAt(*run);
        const auto end = std::find_if(run, rows.end(),
                                      [&](std::int32_t entry) { return shownAt(entry) != shown; });
        std::reverse(run, end);
        run = end;
    }
}

void OddsModel::setOrder(std::vector<std::int32_t> order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        // Where each entry of odds_ lands, so that kept indexes follow their rows.
        std::vector<std::int32_t> rowOf(order.size());
        for (std::size_t row = 0; row < order.size(); ++row) {
            rowOf[static_cast<std::size_t>(order[row])] = static_cast<std::int32_t>(row);
        }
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

QString OddsModel::copyText() const {
    // Built as UTF-8 and converted once: a million rows would cost a QString each.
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
    QString out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    out += totalTexts().join(QLatin1Char('\t'));
    out += QStringLiteral("\r\n");
    return out;
}

} // namespace vlm
