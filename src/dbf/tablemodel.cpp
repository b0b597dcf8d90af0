#include "dbf/tablemodel.h"

#include "dbf/table.h"

#include <algorithm>

namespace vtl {

TableModel::TableModel(TTable* table, QObject* parent) : QAbstractTableModel(parent), table_(table)
{
    connect(table_, &TTable::opened, this, &TableModel::reload);
    connect(table_, &TTable::closed, this, &TableModel::reload);
    connect(table_, &TTable::recordAppended, this, [this](int recno) {
        // Records are appended at the end of the file: one row more at the bottom.
        if (!recnos_.isEmpty() && recnos_.last() >= recno) {
            reload();
            return;
        }
        const int row = int(recnos_.size());
        beginInsertRows({}, row, row);
        recnos_.append(recno);
        endInsertRows();
    });
    connect(table_, &TTable::recordsAppended, this, [this](int first, int n) {
        if (n <= 0)
            return;
        if (!recnos_.isEmpty() && recnos_.last() >= first) {
            reload();
            return;
        }
        const int row = int(recnos_.size());
        beginInsertRows({}, row, row + n - 1);
        for (int k = 0; k < n; ++k)
            recnos_.append(first + k);
        endInsertRows();
    });
    connect(table_, &TTable::recordsCut, this, &TableModel::reload);
    connect(table_, &TTable::recordDeleted, this, [this](int recno) {
        const int row = rowOfRecNo(recno);
        if (row < 0)
            return;
        beginRemoveRows({}, row, row);
        recnos_.removeAt(row);
        endRemoveRows();
    });
    connect(table_, &TTable::recordPosted, this, [this](int recno) {
        const int row = rowOfRecNo(recno);
        if (row >= 0 && !fieldIndex_.isEmpty())
            emit QAbstractItemModel::dataChanged(index(row, 0), index(row, int(fieldIndex_.size()) - 1));
    });
    reload();
}

void TableModel::setColumns(const QList<Column>& columns)
{
    columns_ = columns;
    reload();
}

void TableModel::reload()
{
    beginResetModel();
    recnos_.clear();
    fieldIndex_.clear();
    if (table_->Active()) {
        const int n = table_->PhysicalCount();
        recnos_.reserve(table_->RecordCount());
        for (int r = 1; r <= n; ++r)
            if (!table_->isDeletedRecNo(r))
                recnos_.append(r);
        if (columns_.isEmpty()) {
            for (int i = 0; i < table_->FieldCount(); ++i)
                fieldIndex_.append(i);
        } else {
            for (const Column& c : columns_) {
                bool found = false;
                const TField f = table_->FindField(c.field, &found);
                fieldIndex_.append(found ? f.index() : -1);
            }
        }
    }
    endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(recnos_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fieldIndex_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= recnos_.size() || index.column() >= fieldIndex_.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return table_->valueAtRecNo(recnos_[index.row()], fieldIndex_[index.column()]);
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= recnos_.size() ||
        index.column() >= fieldIndex_.size() || fieldIndex_[index.column()] < 0)
        return false;
    moveToRow(index.row());
    if (table_->RecNo() != recnos_.value(index.row()))
        return false;
    try {
        table_->setValueAt(fieldIndex_[index.column()], value.toString());
        table_->Post();
    } catch (const DbfError&) {
        // The file could not be written (read-only, disk full): the view keeps the stored value.
        table_->Cancel();
        return false;
    }
    return true;
}

QVariant TableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= fieldIndex_.size())
        return {};
    if (!columns_.isEmpty()) {
        const Column& c = columns_[section];
        return c.title.isEmpty() ? c.field : c.title;
    }
    return table_->fieldName(fieldIndex_[section]);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < fieldIndex_.size() && fieldIndex_[index.column()] >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

int TableModel::rowOfRecNo(int recno) const
{
    const auto it = std::lower_bound(recnos_.begin(), recnos_.end(), recno);
    if (it == recnos_.end() || *it != recno)
        return -1;
    return int(it - recnos_.begin());
}

int TableModel::recNoOfRow(int row) const
{
    return row >= 0 && row < recnos_.size() ? recnos_[row] : 0;
}

void TableModel::moveToRow(int row)
{
    const int recno = recNoOfRow(row);
    if (recno > 0 && table_->Active())
        table_->setRecNo(recno);
}

} // namespace vtl
