#pragma once

#include "table/unit_table.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace vlm {

class Desktop;
class OddsModel;

// A window of its own beside the main one: the exact odds of the loaded table, every
// distinct item with its chance and its expected count, sortable by any column, with a
// total line and Copy. The main window keeps it up to date.
class OddsWindow final : public QWidget {
    Q_OBJECT
public:
    // `desktop` says when memory runs out for Copy.
    explicit OddsWindow(Desktop& desktop, QWidget* parent = nullptr);

    // A new table (another file chosen); `fileName` names it in the caption. Throws
    // std::bad_alloc, with the window as it was, when memory runs out.
    void setTable(std::shared_ptr<const UnitTable> table, const QString& fileName);
    // The count the expected numbers are for.
    void setCount(std::int64_t count);

    const OddsModel& model() const { return *model_; }

private:
    void copy();
    void showTotal();
    // The figures' columns as wide as their headers and their longest figures; the item
    // column takes the rest.
    void sizeFigureColumns();

    Desktop& desktop_;
    std::shared_ptr<const UnitTable> table_;
    OddsModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton* copyButton_ = nullptr;
};

} // namespace vlm
