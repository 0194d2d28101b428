/*
 * Holds the rows of a flat table and swaps them for a new list with as few notices to the views as
 * it can. setRows skips the equal rows at both ends, removes or inserts the difference in length,
 * and overwrites what is left of the middle. With old rows A B C D and new rows A X D, head and
 * tail are 1, row 2 is removed and row 1 is reported as changed. Equal lists cause no notice.
 */
#include "werkstatt/RowsModel.h"

#include <QFont>

namespace merk::werkstatt {

RowsModel::RowsModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {}

void RowsModel::setRows(std::vector<TableRow> rows) {
    const std::size_t oldCount = rows_.size(), newCount = rows.size();
    std::size_t head = 0;
    while (head < oldCount && head < newCount && rows_[head] == rows[head])
        ++head;
    std::size_t tail = 0;
    // The limits keep a row from being counted at both ends: from A A to A, head is 1 and tail
    // must stay 0, so that one row is removed.
    while (tail < oldCount - head && tail < newCount - head &&
           rows_[oldCount - 1 - tail] == rows[newCount - 1 - tail])
        ++tail;
    const int oldMiddle = int(oldCount - head - tail), newMiddle = int(newCount - head - tail);
    // The middle rows: those both lists have are changed, the rest removed or inserted.
    const int changed = std::min(oldMiddle, newMiddle);
    if (oldMiddle > newMiddle) {
        // The range includes its last row, and the notice must come before rows_ changes; Qt
        // requires this order for insertions too.
        beginRemoveRows({}, int(head) + changed, int(head) + oldMiddle - 1);
        rows_.erase(rows_.begin() + std::ptrdiff_t(head) + changed,
                    rows_.begin() + std::ptrdiff_t(head) + oldMiddle);
        endRemoveRows();
    } else if (newMiddle > oldMiddle) {
        beginInsertRows({}, int(head) + changed, int(head) + newMiddle - 1);
        // Only the surplus rows are copied here; those before them are moved in below. From here
        // on both lists have the same length and the same index for each row.
        rows_.insert(rows_.begin() + std::ptrdiff_t(head) + changed,
                     rows.begin() + std::ptrdiff_t(head) + changed,
                     rows.begin() + std::ptrdiff_t(head) + newMiddle);
        endInsertRows();
    }
    for (int k = 0; k < changed; ++k)
        rows_[head + std::size_t(k)] = std::move(rows[head + std::size_t(k)]);
    if (changed > 0)
        emit dataChanged(index(int(head), 0), index(int(head) + changed - 1, columnCount() - 1));
}

int RowsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : int(rows_.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= rows_.size()) return {};
    const TableRow& r = rows_[std::size_t(index.row())];
    // value() gives an empty text where a row has fewer cells than there are headers.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return r.cells.value(index.column());
    if (role == Qt::FontRole && r.muted) {
        QFont font;
        font.setItalic(true);
        return font;
    }
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headers_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace merk::werkstatt
