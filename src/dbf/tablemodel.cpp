#include "dbf/tablemodel.h"

#include "dbf/table.h"

namespace vtl {

TableModel::TableModel(TTable* table, QObject* parent) : QAbstractTableModel(parent), table_(table)
{
    connect(table_, &TTable::opened, this, &TableModel::reload);
    connect(table_, &TTable::closed, this, &TableModel::reload);
    // Records are appended at the end of the file: rows more at the bottom.
    connect(table_, &TTable::recordAppended, this, [this](int) { appendRows(1); });
    connect(table_, &TTable::recordsAppended, this, [this](int, int n) { appendRows(n); });
    connect(table_, &TTable::recordsCut, this, &TableModel::reload);
    connect(table_, &TTable::recordDeleted, this, [this](int recno) {
        // The row the record had: the live records before it.
        const int row = table_->liveRowsBefore(recno);
        if (row < 0 || row >= rows_ || rows_ - 1 != table_->RecordCount()) {
            reload();
            return;
        }
        beginRemoveRows({}, row, row);
        --rows_;
        endRemoveRows();
    });
    connect(table_, &TTable::recordPosted, this, [this](int recno) {
        // A record written back to life (a change rolled back, a deleted record recalled) brings
        // its row back: the rows after it are other records now.
        if (rows_ != table_->RecordCount()) {
            reload();
            return;
        }
        const int row = rowOfRecNo(recno);
        if (row >= 0 && !fieldIndex_.isEmpty())
            emit QAbstractItemModel::dataChanged(index(row, 0), index(row, int(fieldIndex_.size()) - 1));
    });
    reload();
}

void TableModel::appendRows(int n)
{
    if (n <= 0)
        return;
    if (rows_ + n != table_->RecordCount()) {
        reload();
        return;
    }
    beginInsertRows({}, rows_, rows_ + n - 1);
    rows_ += n;
    endInsertRows();
}

void TableModel::setColumns(const QList<Column>& columns)
{
    columns_ = columns;
    reload();
}

void TableModel::reload()
{
    beginResetModel();
    rows_ = 0;
    fieldIndex_.clear();
    if (table_->Active()) {
        rows_ = table_->RecordCount();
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

QModelIndex TableModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rows_ || column >= int(fieldIndex_.size()))
        return {};
    return createIndex(row, column, quintptr(recNoOfRow(row)));
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fieldIndex_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= fieldIndex_.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return table_->valueAtRecNo(recNoOfRow(index.row()), fieldIndex_[index.column()]);
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= fieldIndex_.size() ||
        fieldIndex_[index.column()] < 0)
        return false;
    // The line the value was typed in; a line deleted since takes nothing.
    const int recno = recNoOf(index);
    if (recno <= 0 || table_->isDeletedRecNo(recno))
        return false;
    // A grid stores an editor's value late, when its current cell moves: a walk of the table
    // that the grid followed goes on from the line the walk was on.
    const int keep = table_->RecNo();
    if (keep != recno)
        table_->setRecNo(recno);
    if (table_->RecNo() != recno)
        return false;
    bool stored = true;
    try {
        table_->setValueAt(fieldIndex_[index.column()], value.toString());
        table_->Post();
    } catch (const DbfError&) {
        // The file could not be written (read-only, disk full): the view keeps the stored value.
        table_->Cancel();
        stored = false;
    }
    if (keep > 0 && keep != recno && !table_->isDeletedRecNo(keep))
        table_->setRecNo(keep);
    return stored;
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
    const int row = table_->liveRowOf(recno);
    return row < rows_ ? row : -1;
}

int TableModel::recNoOfRow(int row) const
{
    return row >= 0 && row < rows_ ? table_->liveRecNo(row) : 0;
}

int TableModel::recNoOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return 0;
    return index.internalId() ? int(index.internalId()) : recNoOfRow(index.row());
}

void TableModel::moveToRow(int row)
{
    const int recno = recNoOfRow(row);
    if (recno > 0 && table_->Active())
        table_->setRecNo(recno);
}

} // namespace vtl
