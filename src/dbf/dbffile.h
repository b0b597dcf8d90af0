// The in-memory image of one open dBASE III file, shared by every table component open on it.
// Internal to the table engine: windows use TTable.
//
// The whole file is read on open and checked before anything is trusted; a damaged file is
// refused and never written. Every change is written through to the file at once: the record,
// then (for an append) the end-of-file mark and the header's record count. No fsync: what a
// call has written is with the operating system when it returns.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace vtl {

class DbfFile : public QObject {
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

    int recordLength() const { return recLen_; }
    int physicalCount() const { return count_; }   // records in the file, deleted ones included
    int liveCount() const { return live_; }
    const char* record(int i) const { return data_.constData() + headerLen_ + qsizetype(i) * recLen_; }
    bool isDeleted(int i) const { return record(i)[0] == '*'; }
    QByteArray blankRecord() const { return QByteArray(recLen_, ' '); }

    // Writers; each throws DbfError when the file cannot be written and then leaves the image
    // unchanged.
    void writeRecord(int i, const QByteArray& rec);   // the deletion flag of the file is kept
    int appendRecord(QByteArray rec);                 // returns the new record's index
    void deleteRecord(int i);
    // Many records in one write: the records and the end mark first, the header count last, so a
    // failure leaves the file as it was (the bytes past the old end are cut off again). Returns
    // the index of the first new record.
    int appendRecords(const QByteArray& records, int n);
    // Cuts the file back to its first `count` records (undoing appends): the header count first,
    // then the end mark and the file's length.
    void truncateRecords(int count);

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
    [[noreturn]] void damaged(const QString& reason) const;

    QString path_;
    int fd_ = -1;
    bool readOnly_ = false;
    QByteArray header_;               // header bytes up to the header length
    QList<Field> fields_;
    QHash<QString, int> byUpperName_;
    mutable QHash<QString, int> lookupCache_;  // names as callers spell them
    int headerLen_ = 0;
    int recLen_ = 0;
    int count_ = 0;
    int live_ = 0;
    QByteArray data_;                 // the header, then count_ records of recLen_ bytes
    // Identity of the file on disk, to tell a replaced file from the one loaded.
    quint64 dev_ = 0, ino_ = 0;
    qint64 size_ = 0;                 // file size as this image last left it
    int countAtLoad_ = 0;             // records when the file was read, and whether an end mark
    bool markAtLoad_ = true;          // followed them (cutting back to that count restores it)
    friend class DbfRegistry;
};

// Value coding shared by the table component and the grid model.
namespace dbfvalue {
QString decode(const char* p, int length, char type);
qint64 toInteger(const char* p, int length, bool* ok = nullptr);
double toFloat(const char* p, int length);
bool isBlank(const char* p, int length);
void encodeText(char* dst, const DbfFile::Field& f, const QString& v);
void encodeInteger(char* dst, const DbfFile::Field& f, qint64 v);
void encodeFloat(char* dst, const DbfFile::Field& f, double v);
} // namespace dbfvalue

} // namespace vtl
