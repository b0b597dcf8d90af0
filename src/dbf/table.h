// TTable: the table component. A table name plus a database name (the folder) select a
// dBASE III file without regard to case; a cursor walks its records.
//
// Rules:
// - open, close, first, last, next, prior, moveBy, eof/bof, append, edit, post, delete
//   (the next record becomes current), record number (1-based), fields by name in any case;
// - an edit is stored when the cursor moves or the record is posted; closing drops it;
// - setting a field in browse state starts an edit of the current record;
// - every post or append reaches the file at once (header record count kept true, EOF mark);
// - deleted records are marked and skipped, so record numbers of the others stay stable;
// - all components open on the same file share its records, so each sees the others' posts;
// - a missing or damaged file throws DbfError with a Dutch message naming the file.
// - an Append or Edit that moves on without any field set is dropped, an explicit Post stores it;
// - text for a numeric field that is no number stores a blank field (reads 0); a number too wide
//   for its field fills the field with '*' (as dBASE shows an overflow), never the neighbours;
// - setters and navigation never throw for bad values; Post/Append/Delete throw DbfError when
//   the file cannot be written (read-only, disk full), leaving the edit pending.
#pragma once
#include "dbf/recordindex.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

namespace vtl {

class DbfError : public std::runtime_error {
public:
    explicit DbfError(const QString& message);
    QString message() const { return msg_; }
private:
    QString msg_;
};

class DbfFile;  // one open file, shared by every component open on it

// The values of one new record by field name (any case): an int or a text; a field that is not
// named stays blank.
using FieldValues = QList<QPair<QString, QVariant>>;
// The records of `rows` written into `out`, rows.size() records of the file's length filled with
// blanks beforehand: fields by name, texts and numbers stored as AsString and AsInteger store
// them. Throws DbfError for a field the file does not have. The engine's appends build with it.
void encodeRecords(const DbfFile& file, const QList<FieldValues>& rows, char* out);
class TTable;

// A field of the current record of a table, by name.
class TField {
public:
    TField(TTable* t, int index) : t_(t), i_(index) {}
    QString AsString() const;        // text trimmed on the right; numbers as written, trimmed
    int AsInteger() const;           // empty numeric (or text that is no number) reads 0
    double AsFloat() const;
    void setAsString(const QString& v) const;  // cut at the field width in bytes
    void setAsInteger(int v) const;
    QString FieldName() const;       // stored (upper-case) name
    int index() const { return i_; }
    bool isNull() const;             // blank in the file
private:
    TTable* t_;
    int i_;
};

// A field of the raw records that TTable::scanRecords passes, read straight from their bytes:
// the values TField gives for the current record, without a string built for a field that a walk
// only compares or counts. A view of a field the table does not have reads blank.
class FieldView {
public:
    FieldView() = default;
    int integer(const char* rec) const;            // as TField::AsInteger
    QString text(const char* rec) const;           // as TField::AsString
    // The bytes of the text as AsString cuts them, in Windows-1252, where every byte is its own
    // character: equal bytes are equal texts.
    QByteArrayView bytes(const char* rec) const;
    bool isBlank(const char* rec) const;           // as TField::isNull
private:
    friend class TTable;
    int offset_ = 0, length_ = 0;
    char type_ = 'C';
};

class TTable : public QObject {
    Q_OBJECT
public:
    enum State { dsInactive, dsBrowse, dsEdit, dsInsert };

    explicit TTable(const QString& tableName = {}, QObject* parent = nullptr);
    ~TTable() override;

    QString TableName;
    QString DatabaseName;            // the folder; empty = the current folder

    void Open();                     // throws DbfError
    void Close();                    // drops an unposted edit
    bool Active() const;
    void setActive(bool on) { on ? Open() : Close(); }
    QString filePath() const;        // the file that Open found or would look for

    void First();
    void Last();
    void Next();                     // at the last record: stays, Eof() becomes true
    void Prior();                    // at the first record: stays, Bof() becomes true
    int MoveBy(int distance);        // returns how far it moved
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecNo() const;               // 1-based physical record number; 0 when empty
    void setRecNo(int recno);        // moves to that record (posting a pending edit)
    int RecordCount() const;         // records not deleted

    void Append();                   // posts a pending edit, starts a new blank record
    void Insert() { Append(); }
    void Edit();
    void Post();
    void Cancel();
    void Delete();                   // marks the current record deleted; the next becomes current
    // Appends whole records in one write; the header count is written last, so on a failure
    // (DbfError) none of them is in the file. An unknown field name is refused before anything
    // is written. A pending edit is posted first; the cursor ends on the last new record.
    void AppendRecords(const QList<FieldValues>& rows);
    // Cuts the file back to `physicalCount` records, dropping everything appended after that
    // count (by any component): undoes the appends of a run that failed half-way.
    void CutBack(int physicalCount);
    State state() const { return state_; }

    TField FieldByName(const QString& name);   // throws DbfError when there is no such field
    // The same for a name written in the source ("Naammodule"): found without building a QString.
    TField FieldByName(const char* name);
    TField FindField(const QString& name, bool* found);
    bool hasField(const QString& name) const;
    int FieldCount() const;
    QString fieldName(int i) const;
    char fieldType(int i) const;
    int fieldLength(int i) const;
    TField Fields(int i) { return TField(this, i); }

    // Direct access used by TField and the grid model.
    QString valueAt(int fieldIndex) const;
    void setValueAt(int fieldIndex, const QString& v);
    // A field of any record by its record number, without moving the cursor (the grid model).
    // The current record's pending edit is shown. Empty when there is no such record.
    QString valueAtRecNo(int recno, int fieldIndex) const;
    bool isDeletedRecNo(int recno) const;
    // Every live record in file order: visit(recno, bytes), the raw record (the deletion flag
    // first; a field lies at fieldOffset(i), fieldLength(i) bytes). Read in large blocks straight
    // from the file, for walks over a whole table that compare bytes; the current record's
    // pending edit is shown. The pointer is valid during the call only.
    void scanRecords(const std::function<void(int recno, const char* rec)>& visit) const;
    int fieldOffset(int i) const;
    // A field for reading the records of scanRecords; by name it throws DbfError as FieldByName.
    FieldView fieldView(int i) const;
    FieldView fieldView(const char* name) const;
    int PhysicalCount() const;       // records in the file, deleted ones included

    // Records by the values of their fields (RecordKey: texts as AsString reads them, numbers as
    // AsInteger), through an index of the file built once in one pass and kept current by every
    // write: the first and the last module of a large table cost the same. The answer is that of
    // a walk over the posted records; an unposted edit is not seen. 0 / empty when there is none.
    int firstRecNoOf(const RecordKey& key) const;
    QList<int> recNosOf(const RecordKey& key) const;
    // Live row `row` (0-based, file order) as a record number, 0 when there is none; and back, -1
    // for a deleted record or one outside the table. Computed from the deleted records, not
    // listed: for grids over tables of any size.
    int liveRecNo(int row) const;
    int liveRowOf(int recno) const;
    int liveRowsBefore(int recno) const;   // the live records before recno, deleted or not

    // Every open component on the file at `path` closes and opens again on the same record (after
    // the file was replaced on disk). Pending edits of those components are dropped.
    static void reopenAllOn(const QString& path);
    QString openPath() const;        // the file of the open image; empty when closed

signals:
    void opened();
    void closed();
    void recordChanged();            // the current record moved
    void dataChanged();              // records were written, appended or deleted
    // The same, per record (1-based), by any component open on the file.
    void recordPosted(int recno);
    void recordAppended(int recno);
    void recordDeleted(int recno);
    void recordsAppended(int firstRecno, int count);   // AppendRecords, one signal per batch
    void recordsCut(int count);                        // CutBack: records past count are gone

private:
    friend class TField;
    void ensureActive() const;
    void postIfEditing();
    int physicalIndex() const;
    const char* activeRecord() const;
    char* writableField(int fieldIndex);    // starts an edit; nullptr when not possible
    void attach();
    int nextLive(int from) const;
    int prevLive(int from) const;
    bool modified_ = false;

    std::shared_ptr<DbfFile> file_;
    State state_ = dsInactive;
    int cur_ = -1;                   // physical index of the current record, -1 when none
    bool eof_ = true, bof_ = true;
    QByteArray buffer_;              // the record being edited or inserted
};

} // namespace vtl
