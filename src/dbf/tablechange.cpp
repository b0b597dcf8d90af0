#include "dbf/tablechange.h"

#include "dbf/dbffile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <fcntl.h>
#include <unistd.h>

namespace vtl {

namespace {

int g_failAfterCopies = -1;

const char* const kCopySuffix = ".nieuw";

void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void syncFolder(const QString& folder)
{
    syncFile(folder);
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

TableChangeSet::~TableChangeSet()
{
    abort();
}

void TableChangeSet::setFailAfterCopies(int n)
{
    g_failAfterCopies = n;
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
        // A file marked read-only stays as it is, also for a user the system would let write it
        // (the swap renames over the file, which only the folder's rights govern).
        const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                               QFileDevice::WriteOther;
        if (!(fi.permissions() & writeBits) || ::access(QFile::encodeName(path).constData(), W_OK) != 0)
            throw DbfError(QStringLiteral("Tabel kan niet worden gewijzigd (alleen lezen): %1").arg(path));
        if (::access(QFile::encodeName(folderOf(path)).constData(), W_OK) != 0)
            throw DbfError(QStringLiteral("Map kan niet worden gewijzigd: %1").arg(folderOf(path)));
    }
}

void TableChangeSet::prepare()
{
    abort();
    int written = 0;
    try {
        for (Change& c : changes_) {
            if (c.patches.empty())
                continue;
            TTable* t = c.table;
            // A pending edit of the component is part of the table as the change saw it.
            if (t->state() == TTable::dsEdit || t->state() == TTable::dsInsert)
                t->Post();
            c.path = t->openPath();
            c.copy = c.path + QLatin1String(kCopySuffix);
            const std::shared_ptr<DbfFile> img = DbfFile::open(c.path);
            QFile in(c.path);
            if (!in.open(QIODevice::ReadOnly))
                throw DbfError(QStringLiteral("Tabel kan niet worden gelezen: %1").arg(c.path));
            QByteArray bytes = in.readAll();
            in.close();
            const qsizetype headerLen =
                qsizetype(quint8(bytes.at(8))) | (qsizetype(quint8(bytes.at(9))) << 8);
            const int recLen = img->recordLength();
            for (const auto& [recno, patch] : c.patches) {
                const qsizetype at = headerLen + qsizetype(recno - 1) * recLen;
                if (recno < 1 || recno > img->physicalCount() || at + recLen > bytes.size())
                    throw DbfError(QStringLiteral("Record %1 bestaat niet in %2").arg(recno).arg(c.path));
                char* rec = bytes.data() + at;
                for (const auto& [field, value] : patch.values)
                    dbfvalue::encodeText(rec + img->field(field).offset, img->field(field), value);
                if (patch.del)
                    rec[0] = '*';
            }
            if (g_failAfterCopies >= 0 && written >= g_failAfterCopies)
                throw DbfError(QStringLiteral("Kopie kan niet worden geschreven: %1").arg(c.copy));
            QFile out(c.copy);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
                !out.flush())
                throw DbfError(QStringLiteral("Kopie kan niet worden geschreven: %1").arg(c.copy));
            out.close();
            syncFile(c.copy);
            ++written;
        }
    } catch (...) {
        abort();
        throw;
    }
    prepared_ = true;
}

void TableChangeSet::abort()
{
    for (Change& c : changes_) {
        if (!c.copy.isEmpty())
            QFile::remove(c.copy);
        c.copy.clear();
    }
    prepared_ = false;
}

void TableChangeSet::commit()
{
    if (!prepared_)
        prepare();
    QList<const Change*> todo;
    for (const Change& c : changes_)
        if (!c.patches.empty() && !c.copy.isEmpty())
            todo.append(&c);
    if (todo.isEmpty()) {
        prepared_ = false;
        return;
    }
    const QString folder = folderOf(todo.first()->path);
    {
        QSaveFile list(QDir(folder).filePath(listName()));
        if (!list.open(QIODevice::WriteOnly))
            throw DbfError(QStringLiteral("Lijst van wijzigingen kan niet worden geschreven in %1").arg(folder));
        QTextStream out(&list);
        for (const Change* c : todo)
            out << c->copy << '\t' << c->path << '\n';
        out.flush();
        if (!list.commit())
            throw DbfError(QStringLiteral("Lijst van wijzigingen kan niet worden geschreven in %1").arg(folder));
    }
    syncFolder(folder);
    completePending(folder);
    for (Change& c : changes_) {
        if (!c.copy.isEmpty())
            TTable::reopenAllOn(c.path);
        c.copy.clear();
    }
    prepared_ = false;
}

void TableChangeSet::apply()
{
    check();
    prepare();
    commit();
}

bool TableChangeSet::completePending(const QString& folder)
{
    const QString listPath = QDir(folder).filePath(listName());
    QFile list(listPath);
    if (!list.exists())
        return false;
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
                ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData());
        }
        syncFolder(folder);
    }
    QFile::remove(listPath);
    syncFolder(folder);
    return true;
}

} // namespace vtl
