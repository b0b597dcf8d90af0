// Appending to a table that is a log (the bus monitor's adaptor.dbf: what went over the bus).
#pragma once
#include "dbf/table.h"

namespace vtl {

// As TTable::AppendRecords, for a log: the rows are written without a change's journal and
// without flushes, in an order that still leaves the table whole after a kill at any moment,
// with no row that another reader sees past the header's count (DbfFile::appendLogRecords). A
// power cut may lose the last rows. Inside an open change (TableTransaction) the rows are part
// of it. Throws DbfError as AppendRecords does, and then nothing of the rows is in the file. The
// cursor stays where it was (reading the new last record would cost a read of the file).
void appendLogRecords(TTable& table, const QList<FieldValues>& rows);

// The same for rows kept as columns: a field's name (any case) and its texts, one per row; rows
// [from, from + count) of every column are appended (a column without a row's text leaves the
// field blank). Nothing is built per row.
struct LogColumn {
    const char* field;
    const QStringList* texts;
};
void appendLogColumns(TTable& table, const QList<LogColumn>& columns, qsizetype from, qsizetype count);

} // namespace vtl
