#include "dbf/tablechange.h"

#include "dbf/dbffile.h"
#include "dbf/fileops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace vtl {

namespace {

int g_failAfterTables = -1;

// The copies and the list of pending renames that earlier versions made.
const char* const kOldCopySuffix = ".nieuw";

QString absoluteFolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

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
    return QStringLiteral("vtl_wijz.lst");
}

TableChangeSet::Change& TableChangeSet::changeFor(TTable* table)
{
    for (Change& c : changes_)
        if (c.table == table)
            return c;
    changes_.append(Change{});
    changes_.last().table = table;
    return changes_.last();
}

void TableChangeSet::set(TTable* table, int recno, const QString& field, const QString& value)
{
    bool found = false;
    const TField f = table->FindField(field, &found);
    if (!found)
        throw DbfError(QStringLiteral("Veld %1 ontbreekt in tabel %2").arg(field, table->TableName));
    changeFor(table).patches[recno].values[f.index()] = value;
}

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
        if (!(fi.permissions() & writeBits) || ::access(QFile::encodeName(path).constData(), W_OK) != 0)
            throw DbfError(QStringLiteral("Tabel kan niet worden gewijzigd (alleen lezen): %1").arg(path));
        if (::access(QFile::encodeName(absoluteFolderOf(path)).constData(), W_OK) != 0)
            throw DbfError(QStringLiteral("Map kan niet worden gewijzigd: %1").arg(absoluteFolderOf(path)));
    }
}

void TableChangeSet::prepare()
{
    abort();
    if (isEmpty())
        return;
    check();
    auto tx = std::make_unique<TableTransaction>();
    for (const Change& c : changes_) {
        if (c.patches.empty())
            continue;
        TTable* t = c.table;
        const int n = t->PhysicalCount();
        for (const auto& [recno, patch] : c.patches)
            if (recno < 1 || recno > n)
                throw DbfError(QStringLiteral("Record %1 bestaat niet in %2").arg(recno).arg(t->openPath()));
        tx->add(t);
        tx->expectRewrite(t, qint64(c.patches.size()));
        // Every record the change writes, saved in the journal's first write (one flush).
        QList<int> recnos;
        for (const auto& [recno, patch] : c.patches)
            recnos << recno;
        tx->protectRecords(t, recnos);
    }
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
    if (!tx_)
        prepare();
    if (!tx_)
        return;
    try {
        int written = 0;
        for (const Change& c : changes_) {
            if (c.patches.empty())
                continue;
            if (g_failAfterTables >= 0 && written >= g_failAfterTables)
                throw DbfError(QStringLiteral("Schrijven in tabel mislukt: %1").arg(c.table->openPath()));
            const std::shared_ptr<DbfFile> img = DbfFile::open(c.table->openPath());
            const int recLen = img->recordLength();
            // Records that follow each other are written as one run (a module's block is one).
            QByteArray run;
            int runFirst = -1;
            auto flush = [&] {
                if (runFirst >= 0)
                    img->writeRecords(runFirst - 1, run);
                run.clear();
                runFirst = -1;
            };
            for (const auto& [recno, patch] : c.patches) {
                if (runFirst >= 0 && recno != runFirst + int(run.size() / recLen))
                    flush();
                if (runFirst < 0)
                    runFirst = recno;
                const qsizetype at = run.size();
                run.append(img->record(recno - 1), recLen);
                for (const auto& [field, value] : patch.values)
                    dbfvalue::encodeText(run.data() + at + img->field(field).offset, img->field(field), value);
                if (patch.del)
                    run[at] = '*';
            }
            flush();
            ++written;
        }
        tx_->commit();
    } catch (...) {
        abort();
        throw;
    }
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

bool TableChangeSet::completePending(const QString& folder)
{
    bool found = TableTransaction::recover(folder);
    const QString listPath = QDir(folder).filePath(listName());
    QFile list(listPath);
    if (list.exists()) {
        found = true;
        if (list.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = list.readAll().split('\n');
            list.close();
            for (const QByteArray& line : lines) {
                const QList<QByteArray> parts = line.split('\t');
                if (parts.size() != 2)
                    continue;
                const QString copy = QString::fromUtf8(parts[0]);
                const QString target = QString::fromUtf8(parts[1]);
                if (QFileInfo::exists(copy))
                    fileops::rename(copy, target);
            }
            fileops::syncFolder(folder);
        }
        fileops::remove(listPath);
        fileops::syncFolder(folder);
    }
    // Copies without a list were never committed: they go.
    const QStringList stray = QDir(folder).entryList({QStringLiteral("*") + QLatin1String(kOldCopySuffix)}, QDir::Files);
    for (const QString& name : stray) {
        found = true;
        fileops::remove(QDir(folder).filePath(name));
    }
    if (!stray.isEmpty())
        fileops::syncFolder(folder);
    return found;
}

} // namespace vtl
