#pragma once
// A read-only table of text rows that is replaced as a whole on every edit, but tells its views
// only what changed: rows equal at the start and at the end keep their place, so the views keep
// their scroll position and selection.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace merk::werkstatt {

struct TableRow {
    QStringList cells;
    bool muted = false; // shown in italics, as a note rather than text
    friend bool operator==(const TableRow&, const TableRow&) = default;
};

class RowsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit RowsModel(QStringList headers, QObject* parent = nullptr);

    void setRows(std::vector<TableRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QStringList headers_;
    std::vector<TableRow> rows_;
};

} // namespace merk::werkstatt
