// One open dBASE III file, shared by every table component open on it. Internal to the table
// engine: windows use TTable.
//
// Opening reads and checks the header and the file's size and end bytes before anything is
// trusted; a damaged file is refused and never written. Records are read on demand with
// positioned reads into a small cache of blocks (kCacheBlocks of about kBlockBytes each), so the
// memory an open table costs does not grow with the file (the map that walks of a large table
// read through holds the system's cached pages of the file, no memory of the program's own).
// Every change is written through to the file at once (the record, then for an append the
// end-of-file mark and the header's record count) and into the cache, so every component on the
// file sees it at once. No fsync: what a call has written is with the operating system when it
// returns. While a change is open (TableTransaction), every write first lets the change's
// journal save what it overwrites; an append of many records outside a change is a change of its
// own.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace vtl {

class FileIndexes;
class TableTransaction;

class DbfFile : public QObject, public std::enable_shared_from_this<DbfFile> {
    Q_OBJECT
public:
    struct Field {
        QString name;       // as stored (upper case in our files)
        char type;          // C, N, F, L, D or M
        int offset;         // in the record; the deletion flag is offset 0
        int length;
        int decimals;
    };

    // The shared image of the file at `path` (an existing file's path). Throws DbfError when the
    // file is missing, cannot be read or is damaged.
    static std::shared_ptr<DbfFile> open(const QString& path);
    ~DbfFile() override;

    const QString& path() const { return path_; }
    int fieldCount() const { return int(fields_.size()); }
    const Field& field(int i) const { return fields_[i]; }
    // Field index by name without regard to case; -1 when there is none.
    int indexOf(const QString& name) const;
    int indexOf(const char* name) const;       // UTF-8

    int recordLength() const { return recLen_; }
    int headerLength() const { return headerLen_; }
    int physicalCount() const { return count_; }   // records in the file, deleted ones included
    // Records not deleted. Counted on first use by one pass over the file's deletion flags
    // (streamed, nothing kept), then kept up to date.
    int liveCount() const;
    // Whether any record is not deleted; cheap while the first records are live.
    bool hasLive() const;
    // Record i (0 <= i < physicalCount()), recordLength() bytes, the deletion flag first. The
    // pointer is valid until the next call on this file: use it at once. The file's own bytes,
    // also when another program cut it short: the records it no longer holds are then gone (see
    // damage()), and an index past the end reads as a deleted record, never as a blank one.
    const char* record(int i) const
    {
        const Block& b = cache_[lastHit_];
        if (i >= b.first && i < b.end)
            return b.data.constData() + qsizetype(i - b.first) * recLen_;
        return recordSlow(i);
    }
    bool isDeleted(int i) const { return record(i)[0] == '*'; }
    // Every record in file order, read in large blocks straight from the file past the cache
    // (which is written through, so the file says the same): visit(i, bytes), deleted ones too.
    // A large table walked again while open is read through a map of the file instead. The
    // pointer is valid during the call only. A walk ends where the file ends when it was cut
    // short behind our back.
    template <typename Visit>
    void scan(Visit visit) const
    {
        QByteArray buf;
        for (int first = 0; first < count_;) {
            const int n = scanBlock(first, buf);
            if (n <= 0)
                break;   // the file ends here (cut short) or cannot be read further
            const char* p = buf.constData();
            for (int k = 0; k < n; ++k, p += recLen_)
                visit(first + k, p);
            first += n;
        }
    }
    QByteArray blankRecord() const { return QByteArray(recLen_, ' '); }
    // Why the file cannot be trusted since it was opened (another program cut it short while the
    // header still counts the records it held), or empty. Every write is then refused with this
    // text; the next opening of the file reports it as damaged.
    const QString& damage() const { return damage_; }

    // Writers; each throws DbfError when the file cannot be written and then leaves the image
    // unchanged.
    void writeRecord(int i, const QByteArray& rec);   // the deletion flag of the file is kept
    int appendRecord(QByteArray rec);                 // returns the new record's index
    void deleteRecord(int i);
    // Records [first, first + n) rewritten in one write, deletion flags as given: a run of
    // changed or deleted records. Tells the components per record (written, then deleted).
    void writeRecords(int first, const QByteArray& records);
    // Many records in one write: the records and the end mark first, the header count last, so a
    // failure leaves the file as it was (the bytes past the old end are cut off again). Returns
    // the index of the first new record.
    // Taken by value: a buffer handed over with room for one more byte is written as it is.
    int appendRecords(QByteArray records, int n);
    // The same for a log (the bus monitor's table): no journal and no flush, written so that a
    // kill at any moment leaves a whole table and no row past the header's count (see there).
    // `records` is the caller's buffer, used in place: its deletion flags are overwritten (room
    // for one byte more saves a copy).
    int appendLogRecords(QByteArray& records, int n);
    // Cuts the file back to its first `count` records (undoing appends): the header count first,
    // then the end mark and the file's length.
    void truncateRecords(int count);

    // The change (TableTransaction) whose journal saves what this file's writes overwrite; set
    // by the change while it is open.
    void setTransaction(TableTransaction* tx, int fileIndex) { tx_ = tx; txFile_ = fileIndex; }
    TableTransaction* transaction() const { return tx_; }
    // Reads the header's count and the size again after the file was put back behind the image,
    // and tells the components (records past the count are gone, restored records rewritten).
    // `restored` are the byte ranges put back.
    void reloadAfterRestore(const QList<QPair<qint64, qint64>>& restored);
    static void reloadIfOpen(const QString& path, const QList<QPair<qint64, qint64>>& restored);
    // The indexes by field values and the list of deleted records (recordindex.h), kept current
    // through the signals below.
    FileIndexes& indexes() const { return *indexes_; }

signals:
    void recordWritten(int index);
    void recordAppended(int index);
    void recordDeleted(int index);
    void recordsAppended(int first, int n);
    void recordsTruncated(int count);

private:
    DbfFile() = default;
    void load(const QString& path);
    void pwriteAll(qint64 offset, const char* p, qsizetype n);
    void cutFile(qint64 size);               // ftruncate through the change's journal
    void undoAppend(qint64 at, qint64 sizeBefore) noexcept;   // a failed append put back
    int appended(int n);   // n records written behind the last: counted and told; the first's index
    // Before bytes [offset, offset + n) of the file change: the open change saves them.
    void guard(qint64 offset, qint64 n);
    bool preadAll(qint64 offset, char* p, qsizetype n) const;
    // Reads records [first, first + n) into p; returns how many of them the file holds whole.
    // Fewer than n: the file was cut short or cannot be read, and cutShort() has been told.
    int readRecords(int first, int n, char* p) const;
    // The file holds fewer records than counted: only those are kept (the cache forgets the
    // rest, the components hear of it through recordsTruncated when control returns to the
    // event loop), and unless the header counts as few the file is marked damaged.
    void cutShort();
    // Throws DbfError unless records [first, first + n) may be written: the file is not damaged
    // and still holds them.
    void checkHeld(int first, int n) const;
    // The cached copy of record i when its block is in the cache, else nullptr.
    char* cachedRecord(int i) const;
    const char* recordSlow(int i) const;
    // Forgets the cached blocks that hold record `record` or any later one.
    void dropBlocksFrom(int record);
    // Reads records [first, first + n) into buf for scan(); returns how many the file held.
    int scanBlock(int first, QByteArray& buf) const;
    // At the start of a walk: whether it reads through the file's map (made or grown here).
    void mapForScan() const;
    // Records [first, first + n) copied from the map into p: n, or -1 when the map does not
    // reach them or the file no longer holds them all (the block is then read from the file).
    int readMapped(int first, int n, char* p) const;
    void dropMap() const;
    [[noreturn]] void damaged(const QString& reason) const;

    QString path_;
    int fd_ = -1;
    bool readOnly_ = false;
    bool linkedOut_ = false;   // a symbolic link out of the table's folder: never written
    QList<Field> fields_;
    QHash<QString, int> byUpperName_;
    mutable QHash<QString, int> lookupCache_;  // names as callers spell them
    struct Literal {
        QByteArray name;
        const char* at;               // where the caller's name was
        int index;
    };
    mutable QList<Literal> literalCache_;   // the same for names given as char*
    int headerLen_ = 0;
    int recLen_ = 0;
    int count_ = 0;
    mutable int live_ = -1;           // -1 until counted
    mutable int knownLive_ = -1;      // a record known not to be deleted, -1 when none is known

    // The block cache: block b holds records [b * blockRecords_, (b + 1) * blockRecords_), as
    // many of them as the file holds.
    static constexpr int kBlockBytes = 64 * 1024;
    static constexpr int kCacheBlocks = 8;
    struct Block {
        int index = -1;
        int first = 0, end = 0;       // the records it holds: [first, end); empty when end <= first
        quint64 lastUse = 0;
        QByteArray data;
        void setHeld(int from, int recLen) { first = from; end = from + int(data.size() / recLen); }
    };
    int blockRecords_ = 1;
    mutable Block cache_[kCacheBlocks];
    mutable int lastHit_ = 0;
    mutable quint64 useClock_ = 0;
    QByteArray gone_;                 // a deleted blank record, for indexes past the end
    mutable QString damage_;
    mutable bool cutSignalPending_ = false;
    // Identity of the file on disk, to tell a replaced file from the one loaded.
    quint64 dev_ = 0, ino_ = 0;
    qint64 size_ = 0;                 // file size as this image last left it
    int countAtLoad_ = 0;             // records when the file was read, and whether an end mark
    bool markAtLoad_ = true;          // followed them (cutting back to that count restores it)
    // A large table walked more than once while open is walked through a read-only map of the
    // file (no copy by the kernel); the map reaches past the end for room to grow.
    mutable const char* map_ = nullptr;
    mutable size_t mapLen_ = 0;
    mutable int walks_ = 0;
    TableTransaction* tx_ = nullptr;
    int txFile_ = -1;
    std::unique_ptr<FileIndexes> indexes_;
    friend class DbfRegistry;
    friend class FileIndexes;
};

// Value coding shared by the table component and the grid model.
namespace dbfvalue {
QString decode(const char* p, int length, char type);
// The number in a field, rounded half up at the decimal point. Blank or no number: 0 with *ok
// false. A number that does not fit in 64 bits (an N20 field holds up to 20 digits) reads as the
// nearest representable value, INT64_MAX or INT64_MIN, with *ok true.
qint64 toInteger(const char* p, int length, bool* ok = nullptr);
double toFloat(const char* p, int length);
bool isBlank(const char* p, int length);
void encodeText(char* dst, const DbfFile::Field& f, const QString& v);
void encodeInteger(char* dst, const DbfFile::Field& f, qint64 v);
void encodeFloat(char* dst, const DbfFile::Field& f, double v);
} // namespace dbfvalue

} // namespace vtl
