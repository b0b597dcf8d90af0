// Changing several tables all or nothing.
//
// Every record patch (new field values or the deletion flag, record numbers kept) is first written
// into a copy beside its table ("<file>.nieuw"): the file copied whole by the kernel, the patched
// records written over it, every copy flushed to disk. Only when every copy stands is the
// list of pending renames ("vtl_wijz.lst" in the folder of the first table) written; then the copies
// are renamed over the originals, the list removed and the table components reopened on their
// record. A list found when a project opens is completed first (completePending), so a crash while
// renaming still ends with every table changed. Unchanged tables are not copied.
#pragma once
#include "dbf/table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <map>

namespace vtl {

class TableChangeSet {
public:
    TableChangeSet() = default;
    ~TableChangeSet();   // removes copies that were made but not committed
    TableChangeSet(const TableChangeSet&) = delete;
    TableChangeSet& operator=(const TableChangeSet&) = delete;

    // Field values for record `recno` (1-based) of the open table; later values of the same field win.
    void set(TTable* table, int recno, const QString& field, const QString& value);
    void remove(TTable* table, int recno);
    bool isEmpty() const;
    int changedRecords() const;
    bool touches(TTable* table) const;
    // The value a field will have after the change (the pending value, else the table's).
    QString valueAfter(TTable* table, int recno, const QString& field) const;

    // Checks every changed table (open, writable folder and file); throws DbfError naming the file.
    void check() const;
    // Writes every copy; throws DbfError and removes the copies made so far when one fails.
    void prepare();
    // Swaps the copies in and reopens the components. Throws DbfError only before the first rename.
    void commit();
    void abort();

    // All in one: check, prepare, commit.
    void apply();

    // Completes a pending-rename list left in `folder`; returns true when there was one.
    static bool completePending(const QString& folder);
    static QString listName();

    // For tests: a failure injected after this many copies are written (-1: none).
    static void setFailAfterCopies(int n);

private:
    struct Patch {
        bool del = false;
        std::map<int, QString> values;   // field index -> text
    };
    struct Change {
        TTable* table = nullptr;
        std::map<int, Patch> patches;    // recno -> patch
        QString path;
        QString copy;
        int fd = -1;                     // the copy, open until it is flushed
    };
    Change& changeFor(TTable* table);
    QList<Change> changes_;
    bool prepared_ = false;
};

} // namespace vtl
