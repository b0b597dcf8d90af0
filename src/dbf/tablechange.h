// Changing records of several tables all or nothing: a planned set of record patches (new field
// values or the deletion flag, record numbers kept) carried out as one change (TableTransaction).
//
// prepare() checks the tables and saves every record the set will change into the change's journal,
// flushed, before anything is written; commit() writes the records in place and ends the change. A
// journal found when a project opens is rolled back first (completePending), so a crash at any
// point leaves every table as before or as after. Unchanged tables are not touched.
#pragma once
#include "dbf/table.h"
#include "dbf/transaction.h"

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
    // Begins the change and saves the records it will write; throws DbfError (nothing changed).
    void prepare();
    // Writes the records and ends the change. On a DbfError every table is as before.
    void commit();
    void abort();

    // All in one: check, prepare, commit.
    void apply();

    // Rolls back a change left unfinished in `folder` (a journal), completes a list of pending
    // renames left by earlier versions and removes their stray copies; true when there was one.
    // A journal or list that names anything but a file of `folder` itself is not carried out:
    // `problem` gets the Dutch message for the installer (see TableTransaction::recover).
    static bool completePending(const QString& folder, QString* problem = nullptr);
    static QString listName();

    // For tests: a failure injected after the records of this many tables are written (-1: none).
    static void setFailAfterTables(int n);

private:
    struct Patch {
        bool del = false;
        std::map<int, QString> values;   // field index -> text
    };
    struct Change {
        TTable* table = nullptr;
        std::map<int, Patch> patches;    // recno -> patch
    };
    Change& changeFor(TTable* table);
    static QString completeList(const QString& folder, bool* found);
    QList<Change> changes_;
    std::unique_ptr<TableTransaction> tx_;
};

} // namespace vtl
