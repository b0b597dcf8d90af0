#include "dbf/tablechange.h"

#include "dbf/dbffile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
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

QString absoluteFolderOf(const QString& path)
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
        if (::access(QFile::encodeName(absoluteFolderOf(path)).constData(), W_OK) != 0)
            throw DbfError(QStringLiteral("Map kan niet worden gewijzigd: %1").arg(absoluteFolderOf(path)));
    }
}

namespace {

[[noreturn]] void copyFailed(const QString& copy, int err)
{
    throw DbfError(QStringLiteral("Kopie kan niet worden geschreven: %1 (%2)")
                       .arg(copy, QString::fromLocal8Bit(std::strerror(err ? err : EIO))));
}

// Copies the file at `from` into the new file `fd` (named `copy`): in the kernel where it can,
// else through a large buffer.
void copyWhole(const QString& from, int fd, const QString& copy)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw DbfError(QStringLiteral("Tabel kan niet worden gelezen: %1").arg(from));
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        ::close(in);
        throw DbfError(QStringLiteral("Tabel kan niet worden gelezen: %1").arg(from));
    }
    // The copy takes the original's permissions: it is to replace it.
    ::fchmod(fd, st.st_mode & 07777);
    off_t done = 0;
    const off_t size = st.st_size;
    bool kernel = true;
    QByteArray buf;
    while (done < size) {
        if (kernel) {
            loff_t inOff = done, outOff = done;
            const ssize_t n = ::copy_file_range(in, &inOff, fd, &outOff, size_t(size - done), 0);
            if (n > 0) {
                done += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL ||
                          errno == EBADF || errno == EPERM)) {
                kernel = false;
                continue;
            }
            const int err = n < 0 ? errno : EIO;
            ::close(in);
            copyFailed(copy, err);
        }
        if (buf.isEmpty())
            buf.resize(1024 * 1024);
        const ssize_t r = ::pread(in, buf.data(), size_t(std::min<off_t>(buf.size(), size - done)), done);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            ::close(in);
            throw DbfError(QStringLiteral("Tabel kan niet worden gelezen: %1").arg(from));
        }
        for (ssize_t w = 0; w < r;) {
            const ssize_t k = ::pwrite(fd, buf.constData() + w, size_t(r - w), done + w);
            if (k < 0 && errno == EINTR)
                continue;
            if (k <= 0) {
                const int err = k < 0 ? errno : EIO;
                ::close(in);
                copyFailed(copy, err);
            }
            w += k;
        }
        done += r;
    }
    ::close(in);
}

void pwriteWhole(int fd, const char* p, qsizetype n, qint64 at, const QString& copy)
{
    for (qsizetype w = 0; w < n;) {
        const ssize_t k = ::pwrite(fd, p + w, size_t(n - w), off_t(at + w));
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            copyFailed(copy, k < 0 ? errno : EIO);
        w += k;
    }
}

} // namespace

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
            const std::shared_ptr<DbfFile> img = DbfFile::open(c.path);
            const int recLen = img->recordLength();
            for (const auto& [recno, patch] : c.patches)
                if (recno < 1 || recno > img->physicalCount())
                    throw DbfError(QStringLiteral("Record %1 bestaat niet in %2").arg(recno).arg(c.path));
            if (g_failAfterCopies >= 0 && written >= g_failAfterCopies)
                throw DbfError(QStringLiteral("Kopie kan niet worden geschreven: %1").arg(c.path + QLatin1String(kCopySuffix)));
            c.copy = c.path + QLatin1String(kCopySuffix);
            c.fd = ::open(QFile::encodeName(c.copy).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (c.fd < 0)
                copyFailed(c.copy, errno);
            copyWhole(c.path, c.fd, c.copy);
            // The changed records over the copy, each in one write (record numbers are kept).
            QByteArray rec;
            for (const auto& [recno, patch] : c.patches) {
                rec = QByteArray(img->record(recno - 1), recLen);
                for (const auto& [field, value] : patch.values)
                    dbfvalue::encodeText(rec.data() + img->field(field).offset, img->field(field), value);
                if (patch.del)
                    rec[0] = '*';
                pwriteWhole(c.fd, rec.constData(), recLen, img->headerLength() + qint64(recno - 1) * recLen, c.copy);
            }
            // Start writing it out while the next copy is made; flushed below.
            ::sync_file_range(c.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ++written;
        }
        for (Change& c : changes_) {
            if (c.fd < 0)
                continue;
            const int fd = std::exchange(c.fd, -1);
            const bool ok = ::fdatasync(fd) == 0;
            const int err = errno;
            if (::close(fd) != 0 || !ok)
                copyFailed(c.copy, ok ? errno : err);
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
        if (c.fd >= 0)
            ::close(std::exchange(c.fd, -1));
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
    const QString folder = absoluteFolderOf(todo.first()->path);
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
