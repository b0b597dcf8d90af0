/*
 * Wraps an opened DbfFile in a cursor-style table. TTable keeps the current physical record index,
 * bof/eof flags and a browse, edit or insert state, and holds an edited or new record in buffer_
 * until Post writes or appends it. TField and FieldView read and write single fields through the
 * table: they read from the buffer while editing and from the file otherwise. Signals from the
 * file are passed on with 1-based record numbers. A static list of live tables lets reopenAllOn
 * reopen every table on one path. Moving the cursor first calls postIfEditing, which stores a
 * modified record and drops an untouched one.
 */
#include "dbf/table.h"

#include "dbf/dbffile.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <climits>
#include <cstring>

namespace vtl {

// Keeps the message twice: converted for std::runtime_error::what() and as the original QString in
// msg_.
DbfError::DbfError(const QString& message)
    : std::runtime_error(message.toStdString()), msg_(message)
{
}

// ---------------------------------------------------------------------------------------------
// TField

QString TField::AsString() const
{
    // A negative index marks a field that FindField did not find, and it reads as an empty string.
    return i_ < 0 ? QString() : t_->valueAt(i_);
}

// Reads through activeRecord, so an edit or insert in progress shows its buffered value. The
// 64-bit result is clamped, so 9999999999 becomes INT_MAX (2147483647).
int TField::AsInteger() const
{
    if (i_ < 0)
        return 0;
    t_->ensureActive();
    const char* rec = t_->activeRecord();
    // activeRecord is null when the cursor has no record, for example on an empty table, and that
    // reads as 0.
    if (!rec || i_ >= t_->file_->fieldCount())
        return 0;
    const DbfFile::Field& f = t_->file_->field(i_);
    const qint64 v = dbfvalue::toInteger(rec + f.offset, f.length);
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// Same path as AsInteger without clamping. A missing field or record gives 0.0, and a closed table
// throws through ensureActive.
double TField::AsFloat() const
{
    if (i_ < 0)
        return 0.0;
    t_->ensureActive();
    const char* rec = t_->activeRecord();
    if (!rec || i_ >= t_->file_->fieldCount())
        return 0.0;
    const DbfFile::Field& f = t_->file_->field(i_);
    return dbfvalue::toFloat(rec + f.offset, f.length);
}

// Writing goes through writableField, which starts an edit on a browsed record, so the value sits
// in the buffer until Post.
void TField::setAsString(const QString& v) const
{
    if (i_ >= 0)
        t_->setValueAt(i_, v);
}

void TField::setAsInteger(int v) const
{
    if (i_ < 0)
        return;
    if (char* dst = t_->writableField(i_))
        dbfvalue::encodeInteger(dst, t_->file_->field(i_), v);
}

QString TField::FieldName() const
{
    return i_ < 0 ? QString() : t_->fieldName(i_);
}

// A missing field, no current record or an all-blank value all count as null.
bool TField::isNull() const
{
    if (i_ < 0)
        return true;
    t_->ensureActive();
    const char* rec = t_->activeRecord();
    if (!rec || i_ >= t_->file_->fieldCount())
        return true;
    const DbfFile::Field& f = t_->file_->field(i_);
    return dbfvalue::isBlank(rec + f.offset, f.length);
}

// ---------------------------------------------------------------------------------------------
// FieldView

int FieldView::integer(const char* rec) const
{
    // Nine digits always fit an int (999999999 < INT_MAX), which makes the fast path
    // overflow-free. Example: "  123" skips i=2 blanks, reads 123 with j=5, and returns it. "
    // -12" stops at '-', so it falls through.
    if (length_ <= 9) {
        // The usual short number, right-aligned digits after blanks, read in one pass; anything
        // else (a sign, decimals, blanks after the digits) goes the long way.
        const char* p = rec + offset_;
        int i = 0;
        while (i < length_ && p[i] == ' ')
            ++i;
        // An all-blank field reads as 0.
        if (i == length_)
            return 0;
        int v = 0, j = i;
        // One unsigned compare accepts only '0' to '9', since characters below '0' wrap to large
        // values.
        for (; j < length_ && unsigned(p[j] - '0') <= 9; ++j)
            v = v * 10 + (p[j] - '0');
        if (j == length_ && j > i)
            return v;
    }
    // Longer fields and the cases the fast path rejects are parsed by toInteger and clamped to
    // int.
    const qint64 v = dbfvalue::toInteger(rec + offset_, length_);
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

QString FieldView::text(const char* rec) const
{
    return dbfvalue::decode(rec + offset_, length_, type_);
}

// Returns a view into rec itself, valid only as long as rec is. Trailing blanks and NULs are
// dropped; for types other than 'C' and 'M', leading blanks are dropped too, so an 'N' field "
// 42" gives "42".
QByteArrayView FieldView::bytes(const char* rec) const
{
    const char* p = rec + offset_;
    int b = 0, e = length_;
    // The blanks after a name, eight at a time.
    constexpr quint64 kBlanks = 0x2020202020202020ULL;
    // Example: length 20 holding "ABC" and 17 blanks: blocks 12..19 and 4..11 are all blanks, so e
    // goes 20, 12, 4, and the byte loop below trims it to 3.
    for (quint64 w; e >= 8; e -= 8) {
        std::memcpy(&w, p + e - 8, 8);
        if (w != kBlanks)
            break;
    }
    // Fewer than eight trailing blanks, and NULs, are removed one byte at a time.
    while (e > b && (p[e - 1] == ' ' || p[e - 1] == '\0'))
        --e;
    if (type_ != 'C' && type_ != 'M')
        while (b < e && p[b] == ' ')
            ++b;
    return QByteArrayView(p + b, e - b);
}

bool FieldView::isBlank(const char* rec) const
{
    return dbfvalue::isBlank(rec + offset_, length_);
}

// ---------------------------------------------------------------------------------------------
// TTable

namespace {
// A function-local static, so the list exists before any table is built. Constructors add to it,
// destructors remove from it, and reopenAllOn walks it.
QList<TTable*>& liveTables()
{
    static QList<TTable*> tables;
    return tables;
}
} // namespace

TTable::TTable(const QString& tableName, QObject* parent) : QObject(parent), TableName(tableName)
{
    liveTables().append(this);
}

TTable::~TTable()
{
    liveTables().removeOne(this);
    // QObject only drops connections in its own destructor, after this body, so they are cut
    // before file_ is reset.
    if (file_)
        disconnect(file_.get(), nullptr, this, nullptr);
    file_.reset();
}

// An absolute TableName is used as it stands. Otherwise it is joined to DatabaseName, or to the
// current folder when that is empty.
QString TTable::filePath() const
{
    const QString name = toNative(TableName);
    if (QDir::isAbsolutePath(name))
        return resolveCase(name);
    const QString folder = DatabaseName.isEmpty() ? currentDir() : toNative(DatabaseName);
    return resolveCase(withTrailingSep(folder) + name);
}

void TTable::ensureActive() const
{
    // Every member that needs the open file calls this first, so those members throw on a closed
    // table instead of returning a default.
    if (!file_)
        throw DbfError(QStringLiteral("Tabel is niet geopend: %1").arg(TableName));
}

bool TTable::Active() const
{
    return bool(file_);
}

// The file counts records from 0 and the table's signals count from 1, so each relayed index gets
// +1. Each relay also emits dataChanged.
void TTable::attach()
{
    DbfFile* f = file_.get();
    connect(f, &DbfFile::recordWritten, this, [this](int i) {
        emit recordPosted(i + 1);
        emit dataChanged();
    });
    connect(f, &DbfFile::recordAppended, this, [this](int i) {
        emit recordAppended(i + 1);
        emit dataChanged();
    });
    connect(f, &DbfFile::recordDeleted, this, [this](int i) {
        emit recordDeleted(i + 1);
        emit dataChanged();
    });
    connect(f, &DbfFile::recordsAppended, this, [this](int first, int n) {
        emit recordsAppended(first + 1, n);
        emit dataChanged();
    });
    // When the cut passes the cursor, a pending edit of a vanished record is dropped. The cursor
    // moves to the last live record before count with eof set: cur_ 7 and count 5 gives the last
    // live record among 0..4.
    connect(f, &DbfFile::recordsTruncated, this, [this](int count) {
        if (cur_ >= count) {
            if (state_ == dsEdit) {
                state_ = dsBrowse;
                buffer_.clear();
                modified_ = false;
            }
            cur_ = prevLive(count);
            eof_ = true;
            bof_ = cur_ < 0;
        }
        emit recordsCut(count);
        emit dataChanged();
    });
}

// Opening an open table does nothing. Afterwards the cursor is on the first live record with bof
// set, and eof is set only when there is no live record.
void TTable::Open()
{
    if (file_)
        return;
    file_ = DbfFile::open(filePath());
    attach();
    state_ = dsBrowse;
    buffer_.clear();
    modified_ = false;
    cur_ = nextLive(-1);
    bof_ = true;
    eof_ = cur_ < 0;
    emit opened();
    emit recordChanged();
}

// The cursor is reset to no record with both bof and eof set. A pending edit is discarded without
// Post.
void TTable::Close()
{
    if (!file_)
        return;
    disconnect(file_.get(), nullptr, this, nullptr);
    file_.reset();
    state_ = dsInactive;
    buffer_.clear();
    modified_ = false;
    cur_ = -1;
    eof_ = bof_ = true;
    emit closed();
}

QString TTable::openPath() const
{
    return file_ ? file_->path() : QString();
}

// Tables are matched by absolute path, so a relative and an absolute spelling of one file compare
// equal. The loop walks a copy of the list.
void TTable::reopenAllOn(const QString& path)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    const QList<TTable*> tables = liveTables();
    for (TTable* t : tables) {
        if (!t->file_ || QFileInfo(t->file_->path()).absoluteFilePath() != key)
            continue;
        const int rec = t->RecNo();
        // A pending edit is discarded by Cancel, not posted. A table that stood at eof on a record
        // gets one more Next, which sets eof again while that record is still the last live one.
        const bool wasEof = t->eof_ && rec > 0;
        t->Cancel();
        t->Close();
        t->Open();
        if (rec > 0)
            t->setRecNo(rec);
        if (wasEof)
            t->Next();
    }
}

// Gives the first undeleted physical index after from, or -1; from = -1 starts at index 0.
int TTable::nextLive(int from) const
{
    const int n = file_->physicalCount();
    for (int i = std::max(from + 1, 0); i < n; ++i)
        if (!file_->isDeleted(i))
            return i;
    return -1;
}

// Gives the last undeleted index before from, or -1. from is capped at physicalCount, so
// prevLive(physicalCount) gives the last live record.
int TTable::prevLive(int from) const
{
    for (int i = std::min(from, file_->physicalCount()) - 1; i >= 0; --i)
        if (!file_->isDeleted(i))
            return i;
    return -1;
}

int TTable::physicalIndex() const
{
    return cur_;
}

// While editing or inserting, reads see the buffer. Otherwise they see the file's record at the
// cursor, or null when the cursor is outside the file.
const char* TTable::activeRecord() const
{
    if (state_ == dsEdit || state_ == dsInsert)
        return buffer_.constData();
    if (cur_ >= 0 && cur_ < file_->physicalCount())
        return file_->record(cur_);
    return nullptr;
}

void TTable::postIfEditing()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    // A record that was started but never given a value is not stored.
    if (modified_)
        Post();
    else
        Cancel();
}

void TTable::First()
{
    ensureActive();
    postIfEditing();
    cur_ = nextLive(-1);
    bof_ = true;
    eof_ = cur_ < 0;
    emit recordChanged();
}

// eof is set even when a record is found, so a following Next does not move. First likewise sets
// bof, so Prior does not move.
void TTable::Last()
{
    ensureActive();
    postIfEditing();
    cur_ = prevLive(file_->physicalCount());
    eof_ = true;
    bof_ = cur_ < 0;
    emit recordChanged();
}

void TTable::Next()
{
    MoveBy(1);
}

void TTable::Prior()
{
    MoveBy(-1);
}

// Steps over live records one at a time and returns the count taken; reaching an end sets eof or
// bof and stops. Example: on the second of three live records, MoveBy(5) returns 1 and sets eof. A
// move toward an end already reached changes nothing and emits nothing.
int TTable::MoveBy(int distance)
{
    ensureActive();
    postIfEditing();
    // With no live records the cursor is cleared and 0 is returned.
    if (!file_->hasLive()) {
        cur_ = -1;
        eof_ = bof_ = true;
        return 0;
    }
    int moved = 0;
    if (cur_ < 0) {
        // The table was empty when the cursor last moved; its records came from another component.
        cur_ = nextLive(-1);
        eof_ = bof_ = false;
    }
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
        eof_ = bof_ = false;
        while (moved < distance) {
            const int n = nextLive(cur_);
            if (n < 0) {
                eof_ = true;
                break;
            }
            cur_ = n;
            ++moved;
        }
        while (moved > distance) {
            const int p = prevLive(cur_);
            if (p < 0) {
                bof_ = true;
                break;
            }
            cur_ = p;
            --moved;
        }
        // A current record deleted by another component is left behind by any move.
        if (file_->isDeleted(cur_)) {
            const int n = distance > 0 ? prevLive(cur_) : nextLive(cur_);
            if (n >= 0)
                cur_ = n;
        }
        emit recordChanged();
    }
    return moved;
}

bool TTable::Eof() const
{
    return !file_ || eof_;
}

bool TTable::Bof() const
{
    return !file_ || bof_;
}

// An insert in progress counts as content even before it is posted.
bool TTable::IsEmpty() const
{
    return !file_ || (!file_->hasLive() && state_ != dsInsert);
}

// The physical position, so deleted records still count. It is 0 during an insert or with no
// current record.
int TTable::RecNo() const
{
    if (!file_ || state_ == dsInsert || cur_ < 0)
        return 0;
    return cur_ + 1;
}

// Out-of-range numbers are ignored. A deleted record gives way to the next live one, or the
// previous one when none follows: recno 4 deleted with 5 live lands on 5.
void TTable::setRecNo(int recno)
{
    ensureActive();
    postIfEditing();
    const int i = recno - 1;
    if (i < 0 || i >= file_->physicalCount())
        return;
    int target = i;
    if (file_->isDeleted(target)) {
        target = nextLive(i);
        if (target < 0)
            target = prevLive(i);
        if (target < 0)
            return;
    }
    cur_ = target;
    eof_ = bof_ = false;
    emit recordChanged();
}

// Counts undeleted records only, while RecNo and PhysicalCount include deleted ones.
int TTable::RecordCount() const
{
    return file_ ? file_->liveCount() : 0;
}

int TTable::PhysicalCount() const
{
    return file_ ? file_->physicalCount() : 0;
}

// The blank record waits in buffer_ until Post appends it. cur_ keeps its old value, so Cancel can
// return to it.
void TTable::Append()
{
    ensureActive();
    postIfEditing();
    buffer_ = file_->blankRecord();
    state_ = dsInsert;
    modified_ = false;
    eof_ = bof_ = false;
    emit recordChanged();
}

// With no current record Edit becomes Append. Calling it again while editing keeps the buffer as
// it is.
void TTable::Edit()
{
    ensureActive();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    if (cur_ < 0 || !file_->hasLive()) {
        Append();
        return;
    }
    buffer_ = QByteArray(file_->record(cur_), file_->recordLength());
    state_ = dsEdit;
    modified_ = false;
}

// Without a pending edit or insert, Post does nothing and emits nothing.
void TTable::Post()
{
    ensureActive();
    if (state_ == dsEdit) {
        file_->writeRecord(cur_, buffer_);   // throws and leaves the edit pending
    } else if (state_ == dsInsert) {
        // After an insert the cursor moves onto the appended record.
        const int i = file_->appendRecord(buffer_);
        cur_ = i;
        eof_ = bof_ = false;
    } else {
        return;
    }
    state_ = dsBrowse;
    buffer_.clear();
    modified_ = false;
    emit recordChanged();
}

// Cancelling an edit emits nothing, since neither cursor nor file changed. Cancelling an insert
// returns to the previous cursor, or to the first live record if that index is gone.
void TTable::Cancel()
{
    if (!file_ || (state_ != dsEdit && state_ != dsInsert))
        return;
    const bool wasInsert = state_ == dsInsert;
    state_ = dsBrowse;
    buffer_.clear();
    modified_ = false;
    if (wasInsert) {
        if (cur_ < 0 || cur_ >= file_->physicalCount())
            cur_ = nextLive(-1);
        eof_ = bof_ = cur_ < 0;
        emit recordChanged();
    }
}

// Any pending edit is dropped first. The cursor then moves to the next live record, or the
// previous one when the last was deleted. bof and eof are both set only when no live record
// remains.
void TTable::Delete()
{
    ensureActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (state_ == dsEdit) {
        state_ = dsBrowse;
        buffer_.clear();
        modified_ = false;
    }
    if (!file_->hasLive()) {
        cur_ = -1;
        eof_ = bof_ = true;
        return;
    }
    if (cur_ < 0)
        return;
    file_->deleteRecord(cur_);
    int n = nextLive(cur_);
    if (n < 0)
        n = prevLive(cur_);
    cur_ = n;
    eof_ = bof_ = cur_ < 0;
    emit recordChanged();
}

// Writes row r at out + r * len, so out must hold rows.size() records that the caller has already
// filled. Fields a row leaves out, and null QVariants, keep that fill. Strings go through
// encodeText, ints and every other type through encodeInteger (the others via toLongLong).
void encodeRecords(const DbfFile& file, const QList<FieldValues>& rows, char* out)
{
    const int len = file.recordLength();
    // Rows name their fields alike: the field of each place is looked up once while it repeats
    // (names written as literals share their characters, so most compare by address).
    QList<QPair<QString, int>> byPlace;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        char* rec = out + r * len;
        qsizetype place = 0;
        for (const auto& [name, value] : rows[r]) {
            if (place >= byPlace.size())
                byPlace.append({QString(), -1});
            auto& known = byPlace[place++];
            // Each place remembers the last name and its index. A row naming another field at that
            // place replaces the entry, so rows in differing order still work, only slower.
            const bool same = known.second >= 0 && known.first.size() == name.size() &&
                              (known.first.constData() == name.constData() || known.first == name);
            if (!same)
                known = {name, file.indexOf(name)};
            const int i = known.second;
            // An unknown name throws partway through, with earlier rows already written into out.
            if (i < 0)
                throw DbfError(QStringLiteral("Veld %1 bestaat niet in tabel %2").arg(name, file.path()));
            const DbfFile::Field& f = file.field(i);
            switch (value.typeId()) {
            case QMetaType::UnknownType:
                break;
            case QMetaType::QString:
                dbfvalue::encodeText(rec + f.offset, f, *static_cast<const QString*>(value.constData()));
                break;
            case QMetaType::Int:
                dbfvalue::encodeInteger(rec + f.offset, f, *static_cast<const int*>(value.constData()));
                break;
            default:
                dbfvalue::encodeInteger(rec + f.offset, f, value.toLongLong());
                break;
            }
        }
    }
}

// All rows are encoded into one blank-filled buffer and passed to the file in a single
// appendRecords call. The cursor lands on the last new record.
void TTable::AppendRecords(const QList<FieldValues>& rows)
{
    ensureActive();
    postIfEditing();
    if (rows.isEmpty())
        return;
    const int len = file_->recordLength();
    // One buffer for every record and the end mark behind them, written as it is.
    QByteArray all;
    // The byte reserved beyond the records is not filled by resize.
    all.reserve(qsizetype(len) * rows.size() + 1);
    all.resize(qsizetype(len) * rows.size(), ' ');
    encodeRecords(*file_, rows, all.data());
    const int first = file_->appendRecords(std::move(all), int(rows.size()));
    cur_ = first + int(rows.size()) - 1;
    state_ = dsBrowse;
    buffer_.clear();
    modified_ = false;
    eof_ = bof_ = false;
    emit recordChanged();
}

void TTable::CutBack(int physicalCount)
{
    ensureActive();
    // Only an insert in progress is cancelled before the records are cut.
    if (state_ == dsInsert)
        Cancel();
    file_->truncateRecords(physicalCount);
}

// Unlike FindField, throws DbfError for an unknown name, and also when the table is closed.
TField TTable::FieldByName(const QString& name)
{
    ensureActive();
    const int i = file_->indexOf(name);
    if (i < 0)
        throw DbfError(QStringLiteral("Veld '%1' bestaat niet in tabel %2").arg(name, file_->path()));
    return TField(this, i);
}

TField TTable::FieldByName(const char* name)
{
    ensureActive();
    const int i = file_->indexOf(name);
    if (i < 0)
        throw DbfError(QStringLiteral("Veld '%1' bestaat niet in tabel %2")
                           .arg(QString::fromUtf8(name), file_->path()));
    return TField(this, i);
}

// Never throws. A closed table or unknown name gives index -1, which reads as empty, 0 or null.
TField TTable::FindField(const QString& name, bool* found)
{
    const int i = file_ ? file_->indexOf(name) : -1;
    if (found)
        *found = i >= 0;
    return TField(this, i);
}

bool TTable::hasField(const QString& name) const
{
    return file_ && file_->indexOf(name) >= 0;
}

int TTable::FieldCount() const
{
    return file_ ? file_->fieldCount() : 0;
}

QString TTable::fieldName(int i) const
{
    return file_ && i >= 0 && i < file_->fieldCount() ? file_->field(i).name : QString();
}

char TTable::fieldType(int i) const
{
    return file_ && i >= 0 && i < file_->fieldCount() ? file_->field(i).type : '\0';
}

int TTable::fieldLength(int i) const
{
    return file_ && i >= 0 && i < file_->fieldCount() ? file_->field(i).length : 0;
}

QString TTable::valueAt(int fieldIndex) const
{
    ensureActive();
    if (fieldIndex < 0 || fieldIndex >= file_->fieldCount())
        return {};
    const char* rec = activeRecord();
    if (!rec)
        return {};
    const DbfFile::Field& f = file_->field(fieldIndex);
    return dbfvalue::decode(rec + f.offset, f.length, f.type);
}

// Returns a pointer into buffer_, valid until the buffer is replaced or cleared. modified_ is set
// even if the caller writes nothing, so the next move posts the record.
char* TTable::writableField(int fieldIndex)
{
    ensureActive();
    if (fieldIndex < 0 || fieldIndex >= file_->fieldCount())
        return nullptr;
    // On a table with no current record, Edit turns this into an insert.
    if (state_ == dsBrowse)
        Edit();
    if (state_ != dsEdit && state_ != dsInsert)
        return nullptr;
    modified_ = true;
    return buffer_.data() + file_->field(fieldIndex).offset;
}

void TTable::setValueAt(int fieldIndex, const QString& v)
{
    if (char* dst = writableField(fieldIndex))
        dbfvalue::encodeText(dst, file_->field(fieldIndex), v);
}

// Reads any physical record, deleted ones included, without moving the cursor. The record being
// edited is read from the buffer; an insert buffer is never read, since it has no number yet.
QString TTable::valueAtRecNo(int recno, int fieldIndex) const
{
    if (!file_ || fieldIndex < 0 || fieldIndex >= file_->fieldCount())
        return {};
    const int i = recno - 1;
    if (i < 0 || i >= file_->physicalCount())
        return {};
    const char* rec = (state_ == dsEdit && i == cur_) ? buffer_.constData() : file_->record(i);
    const DbfFile::Field& f = file_->field(fieldIndex);
    return dbfvalue::decode(rec + f.offset, f.length, f.type);
}

int TTable::fieldOffset(int i) const
{
    return file_ && i >= 0 && i < file_->fieldCount() ? file_->field(i).offset : 0;
}

// An invalid index or a closed table gives a default FieldView.
FieldView TTable::fieldView(int i) const
{
    FieldView v;
    if (file_ && i >= 0 && i < file_->fieldCount()) {
        const DbfFile::Field& f = file_->field(i);
        v.offset_ = f.offset;
        v.length_ = f.length;
        v.type_ = f.type;
    }
    return v;
}

FieldView TTable::fieldView(const char* name) const
{
    ensureActive();
    const int i = file_->indexOf(name);
    if (i < 0)
        throw DbfError(QStringLiteral("Veld '%1' bestaat niet in tabel %2")
                           .arg(QString::fromUtf8(name), file_->path()));
    return fieldView(i);
}

// Visits undeleted records with 1-based numbers, passing the edit buffer in place of the record
// being edited. A leading '*' is treated as the DBF delete mark.
void TTable::scanRecords(const std::function<void(int recno, const char* rec)>& visit) const
{
    if (!file_)
        return;
    const int edited = state_ == dsEdit ? cur_ : -1;
    file_->scan([&](int i, const char* rec) {
        if (i == edited)
            rec = buffer_.constData();
        if (rec[0] != '*')
            visit(i + 1, rec);
    });
}

// Gives the first match's 1-based number, or 0 when there is none or the table is closed.
int TTable::firstRecNoOf(const RecordKey& key) const
{
    if (!file_)
        return 0;
    const std::vector<int> found = file_->indexes().find(key, true);
    return found.empty() ? 0 : found.front() + 1;
}

QList<int> TTable::recNosOf(const RecordKey& key) const
{
    QList<int> out;
    if (!file_)
        return out;
    for (int i : file_->indexes().find(key, false))
        out.append(i + 1);
    return out;
}

// Maps a position among live records to a 1-based record number through the file's indexes. A
// closed table gives 0.
int TTable::liveRecNo(int row) const
{
    return file_ ? file_->indexes().liveRecord(row) + 1 : 0;
}

int TTable::liveRowOf(int recno) const
{
    return file_ ? file_->indexes().liveRow(recno - 1) : -1;
}

int TTable::liveRowsBefore(int recno) const
{
    return file_ ? file_->indexes().liveBefore(recno - 1) : 0;
}

// Closed tables and out-of-range numbers count as deleted.
bool TTable::isDeletedRecNo(int recno) const
{
    const int i = recno - 1;
    return !file_ || i < 0 || i >= file_->physicalCount() || file_->isDeleted(i);
}

} // namespace vtl
