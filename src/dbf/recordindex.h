// Finding records by the values of their fields without walking the table, and the live rows of
// a table without listing them. Internal to the table engine: windows use TTable::firstRecNoOf,
// TTable::recNosOf and TTable::liveRecNo / liveRowOf.
//
// Each open file image keeps its indexes (one per combination of key fields) and the list of its
// deleted records. Each is built on first use in one pass over the file and then kept current by
// the image's own change signals, which every write through the table engine emits (post,
// append, batch append, delete, cut back). A file changed by anything else (another program, a
// raw write beside the engine) is noticed by its size and modification time: then everything is
// built again from the file before the next answer. Every record an index names is checked
// against its bytes before it is returned, so a stale index can miss a change made behind the
// engine's back within the file system's clock tick, but it never returns a record that does not
// hold the key.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <ctime>
#include <memory>
#include <vector>

namespace vtl {

class DbfFile;

// The field values looked for: a field's text as the table reads it (TField::AsString: text
// fields trimmed on the right, numeric fields on both sides), that text trimmed on both sides
// (QString::trimmed), or its whole number (TField::AsInteger: blank reads 0).
class RecordKey {
public:
    RecordKey& text(int field, const QString& value);
    RecordKey& trimmedText(int field, const QString& value);
    RecordKey& integer(int field, int value);

    enum Kind { Text, Trimmed, Integer };
    struct Part {
        int field = -1;
        Kind kind = Text;
        QString text;
        int number = 0;
    };
    const QList<Part>& parts() const { return parts_; }

private:
    QList<Part> parts_;
};

class FileIndexes {
public:
    explicit FileIndexes(DbfFile* file);
    ~FileIndexes();
    FileIndexes(const FileIndexes&) = delete;
    FileIndexes& operator=(const FileIndexes&) = delete;

    // The live records (0-based, ascending) whose fields hold the key; at most one when
    // `firstOnly`. A field index outside the table, or a text no record can hold, finds nothing.
    std::vector<int> find(const RecordKey& key, bool firstOnly);

    // Live row `row` (0-based, in file order) as a record index, -1 when there is none; and back
    // (-1 for a deleted record or one outside the table). Computed from the list of deleted
    // records, so the cost in memory follows the deleted records, not the table's size.
    int liveRecord(int row);
    int liveRow(int record);
    // The live records before `record` (which may be deleted), clamped to the table.
    int liveBefore(int record);

    // Drops what was built; the next look-up reads the file again (after a rollback put bytes
    // back behind the engine).
    void forget();

private:
    class Index;
    Index* indexFor(const RecordKey& key);
    void checkDisk();
    void noteOwnWrite();
    const std::vector<int>& deleted();
    void onWritten(int i);
    void onAppended(int first, int n);
    void onDeleted(int i);
    void onTruncated(int count);

    DbfFile* file_;
    std::vector<std::unique_ptr<Index>> indexes_;
    bool deletedBuilt_ = false;
    std::vector<int> deleted_;         // ascending
    // The file as this image last left it, to notice changes made by other writers.
    bool statKnown_ = false;
    qint64 size_ = -1;
    timespec mtime_{};
};

} // namespace vtl
