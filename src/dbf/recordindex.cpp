/*
 * RecordKey collects the field values looked for, and FileIndexes answers look-ups from per-key
 * hash indexes and a sorted list of deleted records. Each Index turns a record's key fields into
 * one byte string, maps it to a dense id, and keeps the ascending live records for each id.
 * Indexes and the deleted list are built lazily by one scan and then patched by the handlers
 * connected to the DbfFile's change signals, which also refresh the remembered size and
 * modification time. checkDisk compares that stat before each answer and throws everything away
 * when another writer changed the file.
 */
#include "dbf/recordindex.h"

#include "dbf/dbffile.h"
#include "platform/codepage.h"

#include <QVarLengthArray>

#include <algorithm>
#include <climits>
#include <sys/stat.h>

namespace vtl {

// Parts are appended in call order, and serves() matches position by position, so text(1,
// ..).integer(2, ..) and integer(2, ..).text(1, ..) are served by two separate indexes.
RecordKey& RecordKey::text(int field, const QString& value)
{
    parts_.append({field, Text, value, 0});
    return *this;
}

RecordKey& RecordKey::trimmedText(int field, const QString& value)
{
    parts_.append({field, Trimmed, value, 0});
    return *this;
}

RecordKey& RecordKey::integer(int field, int value)
{
    parts_.append({field, Integer, QString(), value});
    return *this;
}

namespace {

using KeyBytes = QVarLengthArray<char, 128>;

// Four bytes, little-endian, two's complement: 258 gives 02 01 00 00 and -1 gives FF FF FF FF. The
// fixed width keeps a number part from running into the part that follows it.
void putInt(KeyBytes& out, int v)
{
    const auto u = quint32(v);
    const char b[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24)};
    out.append(b, 4);
}

// The bytes that QString::trimmed takes for white space, in Windows-1252.
bool isSpaceByte(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || uchar(c) == 0xA0;
}

// A field's text as TField::AsString cuts it (and then QString::trimmed, when `trimmed`), still in
// the file's bytes: Windows-1252 maps every byte to its own character, so equal bytes are equal
// texts.
void putText(KeyBytes& out, const char* p, int length, char type, bool trimmed)
{
    // Trailing blanks and NULs are cut for every type, but leading blanks only for non-text types.
    // An 'N' field "  12" gives "12", while a 'C' field "  ab  " gives "  ab".
    int b = 0, e = length;
    while (e > b && (p[e - 1] == ' ' || p[e - 1] == '\0'))
        --e;
    if (type != 'C' && type != 'M')
        while (b < e && p[b] == ' ')
            ++b;
    if (trimmed) {
        while (e > b && isSpaceByte(p[e - 1]))
            --e;
        while (b < e && isSpaceByte(p[b]))
            ++b;
    }
    const int n = e - b;
    // A two-byte length ahead of the bytes keeps the parts apart, so "ab"+"c" and "a"+"bc" give
    // different keys.
    const char len[2] = {char(n & 0xFF), char(n >> 8)};
    out.append(len, 2);
    out.append(p + b, n);
}

} // namespace

// One index: the key of each record, and for each key the live records that hold it.
class FileIndexes::Index {
    // Where a key's field lies in a record, and how it counts in the key.
    struct KeyField {
        int offset, length;
        char type;
        RecordKey::Kind kind;
    };

public:
    // Each key part yields a (field, kind) pair for serves() and a layout entry for keyOfRecord().
    // keyOf_ starts at -1 for every record, and the scan then adds each record.
    Index(const DbfFile& file, const RecordKey& key)
    {
        for (const RecordKey::Part& p : key.parts()) {
            fieldsSpec_.append({p.field, p.kind});
            const DbfFile::Field& f = file.field(p.field);
            fields_.push_back({f.offset, f.length, f.type, p.kind});
        }
        keyOf_.assign(size_t(file.physicalCount()), -1);
        file.scan([this](int i, const char* rec) { add(i, rec); });
    }

    // Only the fields and kinds are compared, not the values. One index therefore serves every
    // value looked for with that combination.
    bool serves(const RecordKey& key) const
    {
        if (key.parts().size() != fieldsSpec_.size())
            return false;
        for (qsizetype k = 0; k < fieldsSpec_.size(); ++k)
            if (key.parts()[k].field != fieldsSpec_[k].first || key.parts()[k].kind != fieldsSpec_[k].second)
                return false;
        return true;
    }

    void keyOfRecord(const char* rec, KeyBytes& out) const
    {
        out.clear();
        for (const KeyField& f : fields_) {
            if (f.kind == RecordKey::Integer)
                putInt(out, int(std::clamp<qint64>(dbfvalue::toInteger(rec + f.offset, f.length), INT_MIN, INT_MAX)));
            else
                putText(out, rec + f.offset, f.length, f.type, f.kind == RecordKey::Trimmed);
        }
    }

    // The key looked for in the records' form; false when no record can hold it.
    bool wanted(const RecordKey& key, KeyBytes& out) const
    {
        out.clear();
        for (qsizetype k = 0; k < key.parts().size(); ++k) {
            const RecordKey::Part& p = key.parts()[k];
            const KeyField& f = fields_[size_t(k)];
            if (p.kind == RecordKey::Integer) {
                putInt(out, p.number);
                continue;
            }
            // A text longer than the field, or one holding a character that does not survive
            // Windows-1252, is refused before any look-up.
            const QByteArray bytes = toCp1252(p.text);
            if (bytes.size() > f.length || fromCp1252(bytes) != p.text)
                return false;
            // Only a text that reads back unchanged from a field can be found in one.
            KeyBytes cut;
            putText(cut, bytes.constData(), int(bytes.size()), f.type, p.kind == RecordKey::Trimmed);
            // The key is cut the way a field would be; if that removed any byte, no field can hold
            // it. Example for Text: "ab " loses its space, so 3 bytes become 2 and nothing is
            // found.
            if (cut.size() - 2 != bytes.size())
                return false;
            out.append(cut.constData(), cut.size());
        }
        return true;
    }

    const std::vector<int>* recordsOf(const KeyBytes& k) const
    {
        // fromRawData avoids a copy. The probe lives only for the look-up.
        const auto it = ids_.constFind(QByteArray::fromRawData(k.constData(), k.size()));
        return it == ids_.constEnd() ? nullptr : &rows_[size_t(it.value())];
    }

    void add(int i, const char* rec)
    {
        // Records appended after the build lie past keyOf_, which grows to hold them.
        if (size_t(i) >= keyOf_.size())
            keyOf_.resize(size_t(i) + 1, -1);
        // A record whose first byte is '*' is deleted: it gets no id, and keyOf_ stays -1.
        if (rec[0] == '*')
            return;
        keyOfRecord(rec, scratch_);
        const QByteArray probe = QByteArray::fromRawData(scratch_.constData(), scratch_.size());
        auto it = ids_.constFind(probe);
        int id;
        if (it == ids_.constEnd()) {
            id = int(rows_.size());
            // The key bytes are copied only for a new key. Ids are never reused: rows_ only grows,
            // and an emptied list keeps its id.
            ids_.insert(QByteArray(scratch_.constData(), scratch_.size()), id);
            rows_.emplace_back();
        } else {
            id = it.value();
        }
        std::vector<int>& v = rows_[size_t(id)];
        // Appends in file order take the cheap push_back. A rewritten earlier record is inserted
        // in its place, which keeps the list ascending.
        if (v.empty() || v.back() < i)
            v.push_back(i);
        else
            v.insert(std::lower_bound(v.begin(), v.end(), i), i);
        keyOf_[size_t(i)] = id;
    }

    void remove(int i)
    {
        // A record unknown to the index, or already removed, is ignored, so removing twice does no
        // harm.
        if (i < 0 || size_t(i) >= keyOf_.size() || keyOf_[size_t(i)] < 0)
            return;
        std::vector<int>& v = rows_[size_t(keyOf_[size_t(i)])];
        const auto it = std::lower_bound(v.begin(), v.end(), i);
        if (it != v.end() && *it == i)
            v.erase(it);
        keyOf_[size_t(i)] = -1;
    }

    void truncate(int count)
    {
        // Each record at or past count leaves its key's list before keyOf_ shrinks.
        for (size_t i = size_t(std::max(count, 0)); i < keyOf_.size(); ++i)
            remove(int(i));
        if (size_t(count) < keyOf_.size())
            keyOf_.resize(size_t(count));
    }

private:
    QList<QPair<int, RecordKey::Kind>> fieldsSpec_;
    std::vector<KeyField> fields_;
    QHash<QByteArray, int> ids_;       // key -> id
    std::vector<std::vector<int>> rows_;   // by id: live records, ascending
    std::vector<int> keyOf_;           // by record: id, -1 when deleted
    KeyBytes scratch_;
};

FileIndexes::FileIndexes(DbfFile* file) : file_(file)
{
    // Connected before any table component attaches, so the indexes are current when the
    // components' own handlers run.
    QObject::connect(file, &DbfFile::recordWritten, file, [this](int i) { onWritten(i); });
    QObject::connect(file, &DbfFile::recordAppended, file, [this](int i) { onAppended(i, 1); });
    QObject::connect(file, &DbfFile::recordsAppended, file, [this](int first, int n) { onAppended(first, n); });
    QObject::connect(file, &DbfFile::recordDeleted, file, [this](int i) { onDeleted(i); });
    QObject::connect(file, &DbfFile::recordsTruncated, file, [this](int count) { onTruncated(count); });
}

FileIndexes::~FileIndexes() = default;

void FileIndexes::forget()
{
    // statKnown_ is kept, so the next checkDisk still compares against the last known stat.
    // shrink_to_fit frees the deleted list's memory.
    indexes_.clear();
    deletedBuilt_ = false;
    deleted_.clear();
    deleted_.shrink_to_fit();
}

void FileIndexes::checkDisk()
{
    struct stat st {};
    // When fstat fails, nothing is dropped and the stat is not updated.
    if (::fstat(file_->fd_, &st) != 0)
        return;
    // The first call only records the stat. After that, a different size or a different mtime
    // (seconds or nanoseconds) counts as a foreign write.
    const bool changed = statKnown_ && (qint64(st.st_size) != size_ || st.st_mtim.tv_sec != mtime_.tv_sec ||
                                        st.st_mtim.tv_nsec != mtime_.tv_nsec);
    if (changed) {
        // Written by someone else: what this image holds of the file is read again.
        forget();
        // Besides the indexes, the image's cached blocks are dropped and live_ and knownLive_ are
        // set to -1.
        file_->dropBlocksFrom(0);
        file_->live_ = -1;
        file_->knownLive_ = -1;
    }
    statKnown_ = true;
    size_ = qint64(st.st_size);
    mtime_ = st.st_mtim;
}

// After the engine's own write, the stored stat is brought up to date, so checkDisk does not take
// that write for a foreign one.
void FileIndexes::noteOwnWrite()
{
    if (!statKnown_)
        return;
    struct stat st {};
    if (::fstat(file_->fd_, &st) != 0) {
        // With no stat to compare against, everything built is dropped. The next checkDisk then
        // only records a fresh stat.
        statKnown_ = false;
        forget();
        return;
    }
    size_ = qint64(st.st_size);
    mtime_ = st.st_mtim;
}

// The search is linear over the existing indexes. A key that no index serves costs a full scan of
// the file to build a new one.
FileIndexes::Index* FileIndexes::indexFor(const RecordKey& key)
{
    for (const auto& idx : indexes_)
        if (idx->serves(key))
            return idx.get();
    indexes_.push_back(std::make_unique<Index>(*file_, key));
    return indexes_.back().get();
}

std::vector<int> FileIndexes::find(const RecordKey& key, bool firstOnly)
{
    std::vector<int> out;
    // An empty key, or a field outside the table, returns before any stat check or index build.
    if (key.parts().isEmpty())
        return out;
    for (const RecordKey::Part& p : key.parts())
        if (p.field < 0 || p.field >= file_->fieldCount())
            return out;
    checkDisk();
    // On the first pass the kept index is used. If any record it names lies past the file, is
    // deleted, or no longer gives the key, all is dropped and the look-up runs once more on a
    // fresh build.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Index* idx = indexFor(key);
        KeyBytes want, have;
        if (!idx->wanted(key, want))
            return out;
        const std::vector<int>* rows = idx->recordsOf(want);
        if (!rows)
            return out;
        bool stale = false;
        out.clear();
        for (int i : *rows) {
            if (i >= file_->physicalCount()) {
                stale = true;
                break;
            }
            const char* rec = file_->record(i);
            idx->keyOfRecord(rec, have);
            // have and want come from the same encoding, so a record is returned only when its
            // present bytes hold the key.
            if (rec[0] == '*' || have != want) {
                stale = true;
                break;
            }
            out.push_back(i);
            if (firstOnly)
                break;
        }
        if (!stale)
            return out;
        // The index and the records disagree: both are read again from the file.
        forget();
        file_->dropBlocksFrom(0);
    }
    return out;
}

const std::vector<int>& FileIndexes::deleted()
{
    checkDisk();
    if (!deletedBuilt_) {
        deleted_.clear();
        // Built only after forget() or on first use. From then on onDeleted and onTruncated keep
        // it current.
        file_->scan([this](int i, const char* rec) {
            if (rec[0] == '*')
                deleted_.push_back(i);
        });
        deletedBuilt_ = true;
    }
    return deleted_;
}

int FileIndexes::liveRecord(int row)
{
    if (row < 0)
        return -1;
    const std::vector<int>& d = deleted();
    // Deleted record k (ascending) has d[k] - k live records before it; the row lies past every
    // deleted record with at most `row` live records before it.
    size_t lo = 0, hi = d.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        // Example with deleted {2, 5} and row 3: mid 0 gives 2-0=2≤3, so lo becomes 1; mid 1 gives
        // 5-1=4>3. The result is 3+1 = record 4, the fourth live record after 0, 1 and 3.
        if (qint64(d[mid]) - qint64(mid) <= row)
            lo = mid + 1;
        else
            hi = mid;
    }
    const qint64 i = qint64(row) + qint64(lo);
    return i < file_->physicalCount() ? int(i) : -1;
}

int FileIndexes::liveRow(int record)
{
    if (record < 0 || record >= file_->physicalCount())
        return -1;
    const std::vector<int>& d = deleted();
    const auto it = std::lower_bound(d.begin(), d.end(), record);
    if (it != d.end() && *it == record)
        return -1;
    // With deleted {2, 5}, record 4 has one deleted record before it, so it is row 3.
    return record - int(it - d.begin());
}

int FileIndexes::liveBefore(int record)
{
    record = std::clamp(record, 0, file_->physicalCount());
    const std::vector<int>& d = deleted();
    // With deleted {2, 5}, record 5 gives 5-1 = 4 live records before it (0, 1, 3 and 4).
    return record - int(std::lower_bound(d.begin(), d.end(), record) - d.begin());
}

void FileIndexes::onWritten(int i)
{
    if (!indexes_.empty()) {
        // The record is read only when some index exists. Its old key is removed before the new
        // one is added, because the write may have changed the key fields.
        const char* rec = file_->record(i);
        for (const auto& idx : indexes_) {
            idx->remove(i);
            idx->add(i, rec);
        }
    }
    noteOwnWrite();
}

void FileIndexes::onAppended(int first, int n)
{
    // The loop stops early when no index exists, but the stat is still refreshed.
    for (int k = 0; k < n && !indexes_.empty(); ++k) {
        const char* rec = file_->record(first + k);
        for (const auto& idx : indexes_)
            idx->add(first + k, rec);
    }
    noteOwnWrite();
}

void FileIndexes::onDeleted(int i)
{
    for (const auto& idx : indexes_)
        idx->remove(i);
    if (deletedBuilt_) {
        const auto it = std::lower_bound(deleted_.begin(), deleted_.end(), i);
        // A record reported deleted twice is listed once.
        if (it == deleted_.end() || *it != i)
            deleted_.insert(it, i);
    }
    noteOwnWrite();
}

void FileIndexes::onTruncated(int count)
{
    for (const auto& idx : indexes_)
        idx->truncate(count);
    if (deletedBuilt_)
        deleted_.erase(std::lower_bound(deleted_.begin(), deleted_.end(), count), deleted_.end());
    noteOwnWrite();
}

} // namespace vtl
