/*
 * Collects record patches per table (new field texts by field index, a deletion flag), keyed by
 * record number, and carries them out through one TableTransaction. prepare() checks each touched
 * table, refuses record numbers outside the file and registers the records to be overwritten, so
 * begin() saves them in the journal's first write. commit() rewrites each patched record in place,
 * with consecutive record numbers sent as one write, then commits the transaction and reopens
 * every component on the changed files. completePending() clears what an interrupted run left in a
 * folder: first a journal, then an old rename list, then stray copies.
 */
#include "dbf/tablechange.h"

#include "dbf/dbffile.h"
#include "dbf/fileops.h"
#include "dbf/journalformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vtl {

namespace {

// Test hook set by setFailAfterTables: when it is 0 or more, commit throws after that many tables
// have been written, so the rollback path can be exercised. The value -1 turns it off.
int g_failAfterTables = -1;

// The copies and the list of pending renames that earlier versions made.
const char* const kOldCopySuffix = ".nieuw";

QString absoluteFolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

// A transaction that prepare() began and no commit() ended is rolled back here; abort() does
// nothing when tx_ is empty.
TableChangeSet::~TableChangeSet()
{
    abort();
}

void TableChangeSet::setFailAfterTables(int n)
{
    g_failAfterTables = n;
}

QString TableChangeSet::listName()
{
    return journal::listName();
}

// Linear search by table pointer. The first call for a table appends a new Change, so each table
// has one entry at most. The returned reference points into changes_, so it holds only until the
// next append.
TableChangeSet::Change& TableChangeSet::changeFor(TTable* table)
{
    for (Change& c : changes_)
        if (c.table == table)
            return c;
    changes_.append(Change{});
    changes_.last().table = table;
    return changes_.last();
}

// The field is resolved to its index first, so names of the same field in different case land in
// one slot and a later value replaces an earlier one. The text is stored as given and is only
// encoded in commit. recno is not checked here; prepare refuses numbers outside the file.
void TableChangeSet::set(TTable* table, int recno, const QString& field, const QString& value)
{
    bool found = false;
    const TField f = table->FindField(field, &found);
    if (!found)
        throw DbfError(QStringLiteral("Veld %1 ontbreekt in tabel %2").arg(field, table->TableName));
    changeFor(table).patches[recno].values[f.index()] = value;
}

// Only sets the flag. Values set on the same record are still written, and commit then puts the
// deletion mark on the record's first byte.
void TableChangeSet::remove(TTable* table, int recno)
{
    changeFor(table).patches[recno].del = true;
}

bool TableChangeSet::isEmpty() const
{
    for (const Change& c : changes_)
        if (!c.patches.empty())
            return false;
    return true;
}

// Counts records, not fields: two fields set on one record count once, and so does a record that
// is also marked deleted.
int TableChangeSet::changedRecords() const
{
    int n = 0;
    for (const Change& c : changes_)
        n += int(c.patches.size());
    return n;
}

bool TableChangeSet::touches(TTable* table) const
{
    for (const Change& c : changes_)
        if (c.table == table && !c.patches.empty())
            return true;
    return false;
}

// A field the table lacks reads as an empty string. Otherwise the pending text for that record and
// field wins. Without one, the table's value is read through valueAtRecNo, which shows the current
// record's own unposted edit. A record that is only marked for removal still reads its old values.
QString TableChangeSet::valueAfter(TTable* table, int recno, const QString& field) const
{
    bool found = false;
    const TField f = table->FindField(field, &found);
    if (!found)
        return {};
    for (const Change& c : changes_) {
        if (c.table != table)
            continue;
        const auto p = c.patches.find(recno);
        if (p != c.patches.end()) {
            const auto v = p->second.values.find(f.index());
            if (v != p->second.values.end())
                return v->second;
        }
    }
    return table->valueAtRecNo(recno, f.index());
}

// Checks each table that has patches and throws on the first problem, in this order: not open,
// file missing, read-only, folder not writable. It writes nothing, so it can be called any number
// of times.
void TableChangeSet::check() const
{
    for (const Change& c : changes_) {
        if (c.patches.empty())
            continue;
        TTable* t = c.table;
        if (!t->Active())
            throw DbfError(QStringLiteral("Tabel is niet geopend: %1").arg(t->TableName));
        const QString path = t->openPath();
        const QFileInfo fi(path);
        if (!fi.exists())
            throw DbfError(QStringLiteral("Tabel bestaat niet: %1").arg(path));
        // A file marked read-only stays as it is, also for a user the system would let write it.
        const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                               QFileDevice::WriteOther;
        // access() adds the rights of this process to the permission bits, so the table must pass
        // both tests.
        if (!(fi.permissions() & writeBits) || ::access(QFile::encodeName(path).constData(), W_OK) != 0)
            throw DbfError(QStringLiteral("Tabel kan niet worden gewijzigd (alleen lezen): %1").arg(path));
        // The folder must be writable too, because TableTransaction creates its journal in the
        // folder of the tables it changes.
        if (::access(QFile::encodeName(absoluteFolderOf(path)).constData(), W_OK) != 0)
            throw DbfError(QStringLiteral("Map kan niet worden gewijzigd: %1").arg(absoluteFolderOf(path)));
    }
}

void TableChangeSet::prepare()
{
    // An earlier prepared transaction is rolled back first, so a second prepare starts over
    // instead of stacking on the first.
    abort();
    if (isEmpty())
        return;
    check();
    auto tx = std::make_unique<TableTransaction>();
    for (const Change& c : changes_) {
        if (c.patches.empty())
            continue;
        TTable* t = c.table;
        // PhysicalCount includes deleted records, so a deleted record can still be patched. Record
        // numbers are checked against that count, 1 through n.
        const int n = t->PhysicalCount();
        for (const auto& [recno, patch] : c.patches)
            if (recno < 1 || recno > n)
                throw DbfError(QStringLiteral("Record %1 bestaat niet in %2").arg(recno).arg(t->openPath()));
        // add() makes begin() check the table. expectRewrite reserves one record length per
        // patched record for the disk-space check: 3 patched records of 100 bytes expect 300
        // journaled bytes. Before begin(), protectRecords only queues the numbers, and begin()
        // saves them.
        tx->add(t);
        tx->expectRewrite(t, qint64(c.patches.size()));
        // Every record the change writes, saved in the journal's first write (one flush).
        QList<int> recnos;
        for (const auto& [recno, patch] : c.patches)
            recnos << recno;
        tx->protectRecords(t, recnos);
    }
    // begin() throws on any refusal before tx_ is set, so a failed prepare leaves tx_ empty and
    // nothing is written.
    tx->begin();
    tx_ = std::move(tx);
}

void TableChangeSet::abort()
{
    if (tx_) {
        std::unique_ptr<TableTransaction> tx = std::move(tx_);
        tx->rollback();
    }
}

void TableChangeSet::commit()
{
    // Prepares on demand. An empty set leaves tx_ empty after prepare, and commit returns without
    // touching a file.
    if (!tx_)
        prepare();
    if (!tx_)
        return;
    try {
        int written = 0;
        for (const Change& c : changes_) {
            if (c.patches.empty())
                continue;
            // Example: with setFailAfterTables(1) and two changed tables, the first table is
            // written (written becomes 1), and at the second 1 >= 1 throws, so the catch rolls
            // back the first.
            if (g_failAfterTables >= 0 && written >= g_failAfterTables)
                throw DbfError(QStringLiteral("Schrijven in tabel mislukt: %1").arg(c.table->openPath()));
            const std::shared_ptr<DbfFile> img = DbfFile::open(c.table->openPath());
            // Record bytes are taken from this image, so the fields that are not patched keep
            // their current content.
            const int recLen = img->recordLength();
            // Records that follow each other are written as one run (a module's block is one).
            QByteArray run;
            int runFirst = -1;
            // Writes the collected run at zero-based record index runFirst - 1 and resets it. With
            // no run open it does nothing.
            auto flush = [&] {
                if (runFirst >= 0)
                    img->writeRecords(runFirst - 1, run);
                run.clear();
                runFirst = -1;
            };
            for (const auto& [recno, patch] : c.patches) {
                // A run goes on only while recno directly follows its last record; std::map visits
                // the record numbers in ascending order. Example with 100-byte records and patches
                // on 5, 6, 7 and 10: at 10, 5 + 300/100 = 8 is not 10, so records 5 to 7 go as one
                // write and 10 starts a new run.
                if (runFirst >= 0 && recno != runFirst + int(run.size() / recLen))
                    flush();
                if (runFirst < 0)
                    runFirst = recno;
                const qsizetype at = run.size();
                // The record's current bytes are copied first, then each patched field is encoded
                // over its own offset within that copy.
                run.append(img->record(recno - 1), recLen);
                for (const auto& [field, value] : patch.values)
                    dbfvalue::encodeText(run.data() + at + img->field(field).offset, img->field(field), value);
                // The first byte of a record is its deletion flag; '*' marks the record deleted.
                if (patch.del)
                    run[at] = '*';
            }
            flush();
            ++written;
        }
        // After every table is written, the transaction's commit flushes the files and removes the
        // journal.
        tx_->commit();
    } catch (...) {
        // Any failure, the test hook included, rolls back every table written so far, and the
        // error is rethrown to the caller.
        abort();
        throw;
    }
    // Components are reopened only after success; reopenAllOn drops their pending edits, so they
    // see the written records.
    tx_.reset();
    // Components stand on their record again (a deleted current record is left for the next).
    for (const Change& c : changes_)
        if (!c.patches.empty())
            TTable::reopenAllOn(c.table->openPath());
}

void TableChangeSet::apply()
{
    check();
    prepare();
    commit();
}

bool TableChangeSet::completePending(const QString& folder, QString* problem)
{
    QStringList problems;
    QString journalProblem;
    // The order matters: the journal is rolled back first, then the old rename list is completed,
    // then stray copies are removed. found becomes true when any of the three finds something. The
    // messages of journal and list are joined with a blank line into *problem.
    bool found = TableTransaction::recover(folder, &journalProblem);
    if (!journalProblem.isEmpty())
        problems << journalProblem;
    if (const QString listProblem = completeList(folder, &found); !listProblem.isEmpty())
        problems << listProblem;
    // Copies without a list were never committed: they go.
    const QStringList stray = QDir(folder).entryList({QStringLiteral("*") + QLatin1String(kOldCopySuffix)}, QDir::Files);
    for (const QString& name : stray) {
        found = true;
        fileops::remove(QDir(folder).filePath(name));
    }
    // The folder is synced only when a copy was removed.
    if (!stray.isEmpty())
        fileops::syncFolder(folder);
    if (problem)
        *problem = problems.join(QStringLiteral("\n\n"));
    return found;
}

QString TableChangeSet::completeList(const QString& folder, bool* found)
{
    // Names are looked up through a descriptor of the folder, so they stay in this folder even if
    // its path changes meanwhile. A folder that cannot be opened, or no list, returns no problem
    // and leaves *found as it was.
    const int dirfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0)
        return {};
    const auto closeDir = qScopeGuard([dirfd] { ::close(dirfd); });
    const QByteArray name = QFile::encodeName(listName());
    struct stat st {};
    // With AT_SYMLINK_NOFOLLOW a link carrying the list's name is seen as a link, and below it is
    // refused as not a regular file.
    if (::fstatat(dirfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    *found = true;

    // The whole list is checked before the first rename: it is carried out whole or not at all.
    QString why;
    QByteArray data;
    if (!S_ISREG(st.st_mode)) {
        why = QStringLiteral("het is geen gewoon bestand (een map, koppeling of apparaat)");
    } else if (qint64(st.st_size) > journal::kMaxListBytes) {
        why = QStringLiteral("het is te groot (%1 bytes)").arg(qint64(st.st_size));
    } else {
        // Opened without following links and non-blocking, so a FIFO put there after the stat does
        // not hang the open. fstat on the open descriptor then checks that the file read is a
        // regular file.
        const int fd = ::openat(dirfd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        QFile list;
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !list.open(fd, QIODevice::ReadOnly)) {
            why = QStringLiteral("het kan niet worden gelezen");
        } else {
            // At most one byte more than the limit is read. The descriptor is closed below,
            // because QFile opened on a descriptor leaves it open by default.
            data = list.read(journal::kMaxListBytes + 1);
            list.close();
        }
        if (fd >= 0)
            ::close(fd);
    }
    journal::ParsedList parsed;
    if (why.isEmpty()) {
        // The folder's spellings passed to parseList: the cleaned absolute path and, when it
        // differs, the canonical path.
        QStringList spellings{QDir::cleanPath(QFileInfo(folder).absoluteFilePath())};
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && !spellings.contains(canonical))
            spellings << canonical;
        parsed = journal::parseList(data, spellings);
        why = parsed.refused;
    }
    // A copy already renamed is gone; what is there must be a regular file, never a link.
    for (const journal::Rename& r : parsed.renames) {
        for (const QString& n : {r.copy, r.target}) {
            struct stat s {};
            // Checked only while no reason has been found yet. A name that does not exist passes,
            // as a copy that was already renamed is gone.
            if (why.isEmpty() && ::fstatat(dirfd, QFile::encodeName(n).constData(), &s, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISREG(s.st_mode))
                why = QStringLiteral("\"%1\" is geen gewoon bestand (een map, koppeling of apparaat)").arg(n);
        }
    }
    // A refused list is renamed aside when possible and the folder is synced. The message is
    // logged and returned, and no rename is carried out.
    if (!why.isEmpty()) {
        const QString aside = TableTransaction::keepAsideIn(folder, listName());
        fileops::syncFolder(folder);
        const QString text = TableTransaction::refusalMessage(QStringLiteral("De lijst van een onderbroken wijziging"),
                                                              folder, listName(), why, aside);
        qWarning("%s", qPrintable(text));
        return text;
    }
    // Only copies that are still present are renamed onto their targets. A list that was partly
    // carried out before a crash is therefore completed by running it again.
    for (const journal::Rename& r : parsed.renames) {
        struct stat s {};
        if (::fstatat(dirfd, QFile::encodeName(r.copy).constData(), &s, AT_SYMLINK_NOFOLLOW) == 0)
            fileops::rename(QDir(folder).filePath(r.copy), QDir(folder).filePath(r.target));
    }
    // The renames are synced before the list is removed, and the removal is synced too. A crash in
    // between leaves the list, and its finished renames are then skipped because their copies are
    // gone.
    fileops::syncFolder(folder);
    fileops::remove(QDir(folder).filePath(listName()));
    fileops::syncFolder(folder);
    return {};
}

} // namespace vtl
