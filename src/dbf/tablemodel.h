// A grid model over a table: the windows' data grids. Edits go through the table's cursor, which
// is left on the line it was on.
// Rows are the table's live records in file order, computed from the table's deleted records
// (TTable::liveRecNo), never listed: the model's memory does not grow with the table.
#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace vtl {

class TTable;

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column { QString field; QString title; };

    explicit TableModel(TTable* table, QObject* parent = nullptr);
    // Columns to show; empty = every field with its stored name as title.
    void setColumns(const QList<Column>& columns);
    TTable* table() const { return table_; }

    // An index carries the record of its row when it was made: an editor opened on a line stores
    // into that line, whatever came or went in the table meanwhile (setData).
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Grid row <-> record number, for keeping the grid's selection on the current record.
    int rowOfRecNo(int recno) const;
    int recNoOfRow(int row) const;
    // The record an index stands for: the one it was made for.
    int recNoOf(const QModelIndex& index) const;
    void moveToRow(int row);          // moves the table's cursor

public slots:
    void reload();

private:
    void appendRows(int n);
    TTable* table_;
    QList<Column> columns_;
    int rows_ = 0;                   // the live records, as the views were last told
    QList<int> fieldIndex_;
};

} // namespace vtl
