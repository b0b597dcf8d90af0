#include "dbf/dbffile.h"

#include "dbf/fileops.h"
#include "dbf/mappedread.h"
#include "dbf/recordindex.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vtl {

namespace {

constexpr char kHeaderEnd = 0x0D;
constexpr char kEofMark = 0x1A;

uint16_t getU16(const char* p)
{
    return uint16_t(uint8_t(p[0]) | (uint8_t(p[1]) << 8));
}

uint32_t getU32(const char* p)
{
    return uint32_t(uint8_t(p[0])) | (uint32_t(uint8_t(p[1])) << 8) |
           (uint32_t(uint8_t(p[2])) << 16) | (uint32_t(uint8_t(p[3])) << 24);
}

QString sysError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool isAscii(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (uchar(p[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The registry of open images, keyed by canonical path. It holds weak pointers only: the image
// lives as long as one table component has it open.

class DbfRegistry {
public:
    static std::shared_ptr<DbfFile> open(const QString& path)
    {
        const QFileInfo fi(path);
        const QString key = fi.canonicalFilePath();
        if (key.isEmpty() || !fi.isFile())
            throw DbfError(QStringLiteral("Tabel bestaat niet: %1").arg(path));

        QMutexLocker lock(&mutex());
        auto& images = map();
        for (auto it = images.begin(); it != images.end();) {
            if (it.value().expired())
                it = images.erase(it);
            else
                ++it;
        }
        if (auto existing = images.value(key).lock()) {
            // The same file as loaded, unless it was replaced or changed behind our back (a table
            // written anew while another component still had the old one open).
            struct stat st {};
            if (::stat(QFile::encodeName(key).constData(), &st) == 0 &&
                quint64(st.st_dev) == existing->dev_ && quint64(st.st_ino) == existing->ino_ &&
                qint64(st.st_size) == existing->size_) {
                // Found cut short since it was loaded, and not put back: as damaged as a fresh
                // load would find it.
                if (!existing->damage_.isEmpty())
                    throw DbfError(existing->damage_);
                return existing;
            }
        }
        std::shared_ptr<DbfFile> img(new DbfFile());
        img->load(path);
        images.insert(key, img);
        return img;
    }
    static std::shared_ptr<DbfFile> find(const QString& path)
    {
        const QString key = QFileInfo(path).canonicalFilePath();
        if (key.isEmpty())
            return {};
        QMutexLocker lock(&mutex());
        return map().value(key).lock();
    }

private:
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QHash<QString, std::weak_ptr<DbfFile>>& map()
    {
        static QHash<QString, std::weak_ptr<DbfFile>> images;
        return images;
    }
};

std::shared_ptr<DbfFile> DbfFile::open(const QString& path)
{
    return DbfRegistry::open(path);
}

DbfFile::~DbfFile()
{
    dropMap();
    if (fd_ >= 0)
        ::close(fd_);
}

void DbfFile::damaged(const QString& reason) const
{
    throw DbfError(QStringLiteral("Tabel is beschadigd: %1 (%2)").arg(path_, reason));
}

void DbfFile::load(const QString& path)
{
    path_ = path;
    const QByteArray native = QFile::encodeName(path);
    // A table that is a link out of its folder (a project's table pointing at a file elsewhere)
    // is read through the link but never written: the file it points at is not the project's.
    linkedOut_ = !staysInOwnFolder(path);
    fd_ = linkedOut_ ? -1 : ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (linkedOut_ || (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))) {
        fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        readOnly_ = true;
    }
    if (fd_ < 0) {
        const int err = errno;
        if (err == ENOENT)
            throw DbfError(QStringLiteral("Tabel bestaat niet: %1").arg(path));
        throw DbfError(QStringLiteral("Tabel kan niet worden geopend: %1 (%2)").arg(path, sysError(err)));
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        throw DbfError(QStringLiteral("Tabel kan niet worden geopend: %1").arg(path));
    dev_ = quint64(st.st_dev);
    ino_ = quint64(st.st_ino);
    const qint64 size = qint64(st.st_size);
    size_ = size;

    // The header, read as far as it is needed (a damaged one may claim any length).
    QByteArray head;
    auto ensure = [&](qint64 n) {
        n = std::min(n, size);
        if (head.size() >= n)
            return;
        const qint64 want = std::min(size, std::max(n, qint64(head.size()) * 2 + 4096));
        const qsizetype had = head.size();
        head.resize(qsizetype(want));
        if (!preadAll(had, head.data() + had, want - had))
            throw DbfError(QStringLiteral("Tabel kan niet worden gelezen: %1 (%2)")
                               .arg(path, sysError(errno ? errno : EIO)));
    };
    // One byte at an offset below the size.
    auto byteAt = [&](qint64 at) -> char {
        if (at < head.size())
            return head[at];
        char c = 0;
        if (!preadAll(at, &c, 1))
            throw DbfError(QStringLiteral("Tabel kan niet worden gelezen: %1 (%2)")
                               .arg(path, sysError(errno ? errno : EIO)));
        return c;
    };
    ensure(32);
    const char* b = head.constData();

    // The header, checked before any of it is trusted.
    if (size < 32)
        damaged(QStringLiteral("het bestand is korter dan de kop (%1 bytes)").arg(size));
    const uint8_t version = uint8_t(b[0]);
    if ((version & 0x07) != 0x03)
        damaged(QStringLiteral("geen dBASE III-tabel (versiebyte 0x%1)")
                    .arg(version, 2, 16, QLatin1Char('0')));
    const uint32_t count = getU32(b + 4);
    headerLen_ = getU16(b + 8);
    recLen_ = getU16(b + 10);
    if (headerLen_ > size)
        damaged(QStringLiteral("het bestand (%1 bytes) is korter dan de kop (%2 bytes)")
                    .arg(size).arg(headerLen_));
    ensure(qint64(headerLen_) + 1);
    b = head.constData();

    int pos = 32;
    int sum = 1;
    while (true) {
        if (pos >= size)
            damaged(QStringLiteral("de kop heeft geen afsluitteken na de velddefinities"));
        ensure(qint64(pos) + 33);
        b = head.constData();
        if (b[pos] == kHeaderEnd)
            break;
        if (pos + 32 > size)
            damaged(QStringLiteral("de velddefinitie %1 is afgebroken").arg(fields_.size() + 1));
        const char* d = b + pos;
        const int number = int(fields_.size()) + 1;
        int nameLen = 0;
        while (nameLen < 11 && d[nameLen] != '\0')
            ++nameLen;
        QByteArray rawName(d, nameLen);
        rawName = rawName.trimmed();
        if (rawName.isEmpty())
            damaged(QStringLiteral("veld %1 heeft geen naam").arg(number));
        Field f;
        f.name = fromCp1252(rawName);
        f.type = d[11];
        f.length = uint8_t(d[16]);
        f.decimals = uint8_t(d[17]);
        f.offset = sum;
        bool lengthOk = f.length > 0;
        switch (f.type) {
        case 'C': break;
        case 'N':
        case 'F':
            lengthOk = lengthOk && f.length <= 20;
            if (lengthOk && f.decimals > 0 && f.decimals > f.length - 2)
                damaged(QStringLiteral("veld %1 (%2) heeft %3 decimalen bij lengte %4")
                            .arg(number).arg(f.name).arg(f.decimals).arg(f.length));
            break;
        case 'L': lengthOk = f.length == 1; break;
        case 'D': lengthOk = f.length == 8; break;
        case 'M': lengthOk = f.length == 10; break;
        default:
            damaged(QStringLiteral("veld %1 (%2) heeft een onbekend type '%3'")
                        .arg(number).arg(f.name).arg(QString::fromLatin1(&f.type, 1)));
        }
        if (!lengthOk)
            damaged(QStringLiteral("veld %1 (%2) heeft een ongeldige lengte (%3)")
                        .arg(number).arg(f.name).arg(f.length));
        if (f.type != 'N' && f.type != 'F')
            f.decimals = 0;
        sum += f.length;
        fields_.append(f);
        pos += 32;
    }
    const int n = int(fields_.size());
    if (n == 0)
        damaged(QStringLiteral("de tabel heeft geen velden"));
    // Some writers put a zero byte after the terminator; nothing else may lie between the
    // descriptors and the records.
    const int expected = 32 * n + 33;
    if (headerLen_ != expected && !(headerLen_ == expected + 1 && byteAt(expected) == '\0'))
        damaged(QStringLiteral("de koplengte (%1) past niet bij %2 velddefinities (%3 verwacht)")
                    .arg(headerLen_).arg(n).arg(expected));
    if (sum != recLen_)
        damaged(QStringLiteral("de recordlengte in de kop (%1) is niet de som van de veldlengtes (%2)")
                    .arg(recLen_).arg(sum));

    // The records: the header's count must be present; a shorter last record is reported.
    const qint64 avail = size - headerLen_;
    qint64 full = avail / recLen_;
    qint64 partial = avail % recLen_;
    const char lastByte = size > 0 ? byteAt(size - 1) : 0;
    if (partial == 1 && lastByte == kEofMark)
        partial = 0;
    if (qint64(count) > full) {
        if (partial > 0 && full == qint64(count) - 1)
            damaged(QStringLiteral("het laatste record is onvolledig (%1 van %2 bytes)")
                        .arg(partial).arg(recLen_));
        damaged(QStringLiteral("de kop telt %1 records, het bestand bevat er %2")
                    .arg(count).arg(full));
    }
    if (count > uint32_t(std::numeric_limits<int>::max() / 2))
        damaged(QStringLiteral("de kop telt %1 records").arg(count));
    const qint64 end = headerLen_ + qint64(count) * recLen_;
    if (end < size && byteAt(end) != kEofMark) {
        // Bytes after the counted records that do not start with the end-of-file mark: whole
        // records that a tool did not count are left alone (the count is trusted); a piece of a
        // record means the file was cut off while a record was written.
        qint64 rest = size - end;
        if (lastByte == kEofMark)
            --rest;
        if (rest % recLen_ != 0)
            damaged(QStringLiteral("na record %1 staat een onvolledig record (%2 van %3 bytes)")
                        .arg(count).arg(rest % recLen_).arg(recLen_));
    }
    count_ = int(count);
    countAtLoad_ = count_;
    markAtLoad_ = end < size && byteAt(end) == kEofMark;
    live_ = -1;
    blockRecords_ = std::max(1, kBlockBytes / recLen_);
    gone_ = QByteArray(recLen_, ' ');
    gone_[0] = '*';
    for (int i = 0; i < n; ++i) {
        const QString upper = fields_[i].name.toUpper();
        if (!byUpperName_.contains(upper))
            byUpperName_.insert(upper, i);
    }
    indexes_ = std::make_unique<FileIndexes>(this);
}

int DbfFile::indexOf(const QString& name) const
{
    const auto hit = lookupCache_.constFind(name);
    if (hit != lookupCache_.constEnd())
        return hit.value();
    const int i = byUpperName_.value(name.trimmed().toUpper(), -1);
    if (lookupCache_.size() > 1024)
        lookupCache_.clear();
    lookupCache_.insert(name, i);
    return i;
}

int DbfFile::indexOf(const char* name) const
{
    // A handful of names per table: a short list compared byte by byte beats building a QString.
    // A name written in the source comes back at the same address: that entry is tried first.
    for (const auto& e : literalCache_)
        if (e.at == name && std::strcmp(e.name.constData(), name) == 0)
            return e.index;
    for (auto& e : literalCache_)
        if (std::strcmp(e.name.constData(), name) == 0) {
            e.at = name;
            return e.index;
        }
    const int i = indexOf(QString::fromUtf8(name));
    if (literalCache_.size() >= 64)
        literalCache_.clear();
    literalCache_.append({QByteArray(name), name, i});
    return i;
}

void DbfFile::guard(qint64 offset, qint64 n)
{
    if (!tx_)
        if (TableTransaction* open = TableTransaction::current())
            open->enlist(this);
    if (tx_)
        tx_->protect(txFile_, offset, n);
}

void DbfFile::pwriteAll(qint64 offset, const char* p, qsizetype n)
{
    if (linkedOut_)
        throw DbfError(QStringLiteral("Tabel is een koppeling naar een bestand buiten zijn map en wordt niet "
                                      "gewijzigd: %1").arg(path_));
    if (readOnly_)
        throw DbfError(QStringLiteral("Tabel is alleen-lezen: %1").arg(path_));
    if (!damage_.isEmpty())
        throw DbfError(damage_);
    guard(offset, n);
    if (const int err = fileops::writeAt(fd_, p, n, offset))
        throw DbfError(QStringLiteral("Schrijven in tabel mislukt: %1 (%2)").arg(path_, sysError(err)));
    size_ = std::max(size_, offset + n);
}

void DbfFile::cutFile(qint64 size)
{
    if (!damage_.isEmpty())
        throw DbfError(damage_);
    guard(size, std::max<qint64>(0, size_ - size));
    if (fileops::truncate(fd_, size) == 0)
        size_ = size;
}

void DbfFile::checkHeld(int first, int n) const
{
    if (!damage_.isEmpty())
        throw DbfError(damage_);
    if (first < 0 || first + n > count_)
        throw DbfError(QStringLiteral("Tabel is ingekort: %1 (record %2 bestaat niet meer)").arg(path_).arg(first + n));
}

void DbfFile::writeRecord(int i, const QByteArray& rec)
{
    checkHeld(i, 1);
    Q_ASSERT(rec.size() == recLen_);
    QByteArray r = rec;
    r[0] = record(i)[0];
    const qint64 at = headerLen_ + qint64(i) * recLen_;
    pwriteAll(at, r.constData(), r.size());
    if (char* c = cachedRecord(i))
        std::memcpy(c, r.constData(), size_t(recLen_));
    emit recordWritten(i);
}

int DbfFile::appendRecord(QByteArray rec)
{
    Q_ASSERT(rec.size() == recLen_);
    checkHeld(count_, 0);
    if (count_ >= std::numeric_limits<int>::max() / 2)
        throw DbfError(QStringLiteral("Tabel is vol: %1").arg(path_));
    rec[0] = ' ';
    const qint64 at = headerLen_ + qint64(count_) * recLen_;
    // Written so that the file stays readable whatever step fails or is cut short: first the
    // record's fields and a new end mark behind the old end mark (a disk-full failure leaves only
    // bytes past the old mark, which are cut off again), then the deletion flag over the old mark,
    // then the count. A file left between the last two steps holds one uncounted record, which
    // readers ignore.
    const qint64 sizeBefore = size_;
    QByteArray tail = rec.mid(1);
    tail.append(kEofMark);
    try {
        pwriteAll(at + 1, tail.constData(), tail.size());
    } catch (const DbfError&) {
        cutFile(sizeBefore);
        throw;
    }
    pwriteAll(at, rec.constData(), 1);
    const uint32_t newCount = uint32_t(count_) + 1;
    char c[4] = {char(newCount & 0xFF), char((newCount >> 8) & 0xFF), char((newCount >> 16) & 0xFF),
                 char((newCount >> 24) & 0xFF)};
    pwriteAll(4, c, 4);
    const int index = count_++;
    if (live_ >= 0)
        ++live_;
    knownLive_ = index;
    // The block that holds the new record, when cached, holds it too (it was the last block and
    // held every record up to the old count).
    const int bi = index / blockRecords_;
    for (Block& blk : cache_)
        if (blk.index == bi && blk.data.size() == qsizetype(index - bi * blockRecords_) * recLen_) {
            blk.data.append(rec);
            blk.setHeld(bi * blockRecords_, recLen_);
            break;
        }
    emit recordAppended(index);
    return index;
}

// An append that failed halfway put back as far as the disk lets: the header's count, the end
// mark and the file's length as they were.
void DbfFile::undoAppend(qint64 at, qint64 sizeBefore) noexcept
{
    try {
        const uint32_t old = uint32_t(count_);
        char o[4] = {char(old & 0xFF), char((old >> 8) & 0xFF), char((old >> 16) & 0xFF), char((old >> 24) & 0xFF)};
        pwriteAll(4, o, 4);
        const char m = kEofMark;
        pwriteAll(at, &m, 1);
        cutFile(sizeBefore);
    } catch (const DbfError&) {
    }
}

int DbfFile::appended(int n)
{
    const int first = count_;
    dropBlocksFrom(first);
    count_ += n;
    if (live_ >= 0)
        live_ += n;
    emit recordsAppended(first, n);
    return first;
}

int DbfFile::appendRecords(QByteArray records, int n)
{
    Q_ASSERT(n >= 0 && records.size() == qsizetype(n) * recLen_);
    if (n == 0)
        return count_;
    checkHeld(count_, 0);
    if (count_ >= std::numeric_limits<int>::max() / 2 - n)
        throw DbfError(QStringLiteral("Tabel is vol: %1").arg(path_));
    const qint64 at = headerLen_ + qint64(count_) * recLen_;
    const uint32_t newCount = uint32_t(count_) + uint32_t(n);
    char c[4] = {char(newCount & 0xFF), char((newCount >> 8) & 0xFF), char((newCount >> 16) & 0xFF),
                 char((newCount >> 24) & 0xFF)};
    if (!tx_ && !TableTransaction::current()) {
        // Many records are one change: without an open change they get one of their own, so that
        // a crash leaves the file with all of them or none (a reader that reads up to the end
        // mark never sees records the header does not count).
        TableTransaction own;
        own.addImage(shared_from_this());
        own.expectBytes(path_, qint64(n) * recLen_, 0);
        own.begin();
        appendRecords(std::move(records), n);
        own.commit();
        return count_ - n;
    }
    // Inside a change the journal undoes a cut-short write: records and end mark in one write,
    // then the header's count. Every new record is live.
    QByteArray& recs = records;
    for (qsizetype k = 0; k < n; ++k)
        if (recs.constData()[k * recLen_] != ' ')
            recs[k * recLen_] = ' ';
    recs.append(kEofMark);
    const qint64 sizeBefore = size_;
    try {
        pwriteAll(at, recs.constData(), recs.size());
        pwriteAll(4, c, 4);
    } catch (const DbfError&) {
        undoAppend(at, sizeBefore);
        throw;
    }
    return appended(n);
}

// A log's records (the bus monitor's adaptor.dbf), appended without a change's journal and
// without a flush: what went over the bus is not worth four flushes per write, but a kill (-9)
// at any moment, even inside a write, still leaves a table that this engine opens and that every
// reader reads alike, with no row that a reader sees past the header's count (python3-dbfread
// reads up to the end mark, not up to the count). Four writes, each leaving a whole table:
//  1. the rows, each marked deleted, behind the end mark, which stays where it is (a write cut
//     short leaves only bytes past the end mark, which every reader ignores);
//  2. the first row's deletion flag over the end mark: uncounted whole rows, all deleted;
//  3. the header's count: the rows are counted, still deleted;
//  4. the rows again, now live (one write; cut short, a first part of them is live).
// A kill before 4 leaves the rows as before (with deleted rows behind them), after it as after.
// What the operating system holds survives a kill; a power cut may lose the last writes (and, as
// any write without a flush, may leave the header's count ahead of what reached the disk). Inside
// an open change the rows are part of it, as appendRecords.
int DbfFile::appendLogRecords(QByteArray& records, int n)
{
    Q_ASSERT(n >= 0 && records.size() == qsizetype(n) * recLen_);
    if (tx_ || TableTransaction::current())
        return appendRecords(records, n);
    if (n == 0)
        return count_;
    checkHeld(count_, 0);   // a table cut short behind the engine's back takes no more rows
    if (count_ >= std::numeric_limits<int>::max() / 2 - n)
        throw DbfError(QStringLiteral("Tabel is vol: %1").arg(path_));
    // The caller's buffer is written in place (no copy of a large append): the flags, and the end
    // mark behind the records, which goes again at the end.
    QByteArray& recs = records;
    for (int k = 0; k < n; ++k)
        recs[qsizetype(k) * recLen_] = '*';
    recs.append(kEofMark);
    const qint64 at = headerLen_ + qint64(count_) * recLen_;
    const uint32_t newCount = uint32_t(count_) + uint32_t(n);
    char c[4] = {char(newCount & 0xFF), char((newCount >> 8) & 0xFF), char((newCount >> 16) & 0xFF),
                 char((newCount >> 24) & 0xFF)};
    const qint64 sizeBefore = size_;
    try {
        recs[0] = kEofMark;   // also where a file had no end mark: the first byte written
        pwriteAll(at, recs.constData(), recs.size());
        const char deleted = '*';
        pwriteAll(at, &deleted, 1);
        pwriteAll(4, c, 4);
        for (int k = 0; k < n; ++k)
            recs[qsizetype(k) * recLen_] = ' ';
        pwriteAll(at, recs.constData(), recs.size() - 1);
    } catch (const DbfError&) {
        recs.chop(1);
        undoAppend(at, sizeBefore);
        throw;
    }
    recs.chop(1);   // the caller's buffer without the end mark again
    return appended(n);
}

void DbfFile::truncateRecords(int count)
{
    if (count < 0 || count >= count_)
        return;
    // The live records that go are counted while the file still holds them.
    int goneLive = 0;
    if (live_ >= 0)
        for (int i = count; i < count_; ++i)
            if (!isDeleted(i))
                ++goneLive;
    const uint32_t newCount = uint32_t(count);
    char c[4] = {char(newCount & 0xFF), char((newCount >> 8) & 0xFF), char((newCount >> 16) & 0xFF),
                 char((newCount >> 24) & 0xFF)};
    pwriteAll(4, c, 4);
    const qint64 end = headerLen_ + qint64(count) * recLen_;
    const bool mark = count != countAtLoad_ || markAtLoad_;
    if (mark) {
        const char m = kEofMark;
        pwriteAll(end, &m, 1);
    }
    cutFile(end + (mark ? 1 : 0));
    if (live_ >= 0)
        live_ -= goneLive;
    if (knownLive_ >= count)
        knownLive_ = -1;
    dropBlocksFrom(count);
    count_ = count;
    emit recordsTruncated(count);
}

void DbfFile::reloadAfterRestore(const QList<QPair<qint64, qint64>>& restored)
{
    struct stat st {};
    char c[4] = {};
    if (::fstat(fd_, &st) != 0 || !preadAll(4, c, 4))
        return;
    const int before = count_;
    const int count = int(getU32(c));
    size_ = qint64(st.st_size);
    dropBlocksFrom(0);
    live_ = -1;
    knownLive_ = -1;
    count_ = std::max(0, std::min(count, int((size_ - headerLen_) / std::max(1, recLen_))));
    if (count_ == count)
        damage_.clear();   // put back whole
    if (count_ < before)
        emit recordsTruncated(count_);
    // Records that were rewritten and are put back read anew from the file.
    const int upto = std::min(before, count_);
    for (const auto& [from, to] : restored) {
        const int first = int(std::max<qint64>(0, (from - headerLen_) / recLen_));
        const int last = int(std::min<qint64>(upto, (to - headerLen_ + recLen_ - 1) / recLen_));
        if (to <= headerLen_)
            continue;
        for (int i = first; i < last; ++i)
            emit recordWritten(i);
    }
    // Whatever the rollback put back, the indexes are built again from the file.
    indexes_->forget();
}

void DbfFile::reloadIfOpen(const QString& path, const QList<QPair<qint64, qint64>>& restored)
{
    if (const std::shared_ptr<DbfFile> img = DbfRegistry::find(path))
        img->reloadAfterRestore(restored);
}

void DbfFile::dropBlocksFrom(int record)
{
    for (Block& blk : cache_)
        if (blk.index >= 0 && blk.end > record) {
            blk.index = -1;
            blk.first = blk.end = 0;
            blk.data.clear();
        }
}

void DbfFile::writeRecords(int first, const QByteArray& records)
{
    const int n = int(records.size() / recLen_);
    checkHeld(first, n);
    Q_ASSERT(records.size() == qsizetype(n) * recLen_);
    if (n == 0)
        return;
    QList<bool> wasDeleted(n);
    for (int k = 0; k < n; ++k)
        wasDeleted[k] = isDeleted(first + k);
    pwriteAll(headerLen_ + qint64(first) * recLen_, records.constData(), records.size());
    for (int k = 0; k < n; ++k) {
        const char* rec = records.constData() + qsizetype(k) * recLen_;
        if (char* c = cachedRecord(first + k))
            std::memcpy(c, rec, size_t(recLen_));
        const bool deleted = rec[0] == '*';
        if (live_ >= 0 && deleted != wasDeleted[k])
            live_ += deleted ? -1 : 1;
        if (deleted && knownLive_ == first + k)
            knownLive_ = -1;
    }
    for (int k = 0; k < n; ++k) {
        emit recordWritten(first + k);
        if (records[qsizetype(k) * recLen_] == '*' && !wasDeleted[k])
            emit recordDeleted(first + k);
    }
}

void DbfFile::deleteRecord(int i)
{
    checkHeld(i, 1);
    if (isDeleted(i))
        return;
    const qint64 at = headerLen_ + qint64(i) * recLen_;
    const char flag = '*';
    pwriteAll(at, &flag, 1);
    if (char* c = cachedRecord(i))
        *c = flag;
    if (live_ >= 0)
        --live_;
    if (knownLive_ == i)
        knownLive_ = -1;
    emit recordDeleted(i);
}

bool DbfFile::preadAll(qint64 offset, char* p, qsizetype n) const
{
    qsizetype done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd_, p + done, size_t(n - done), off_t(offset + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            if (r == 0)
                errno = 0;   // end of file
            return false;
        }
        done += r;
    }
    return true;
}

char* DbfFile::cachedRecord(int i) const
{
    const int bi = i / blockRecords_;
    const qsizetype off = qsizetype(i - bi * blockRecords_) * recLen_;
    for (Block& blk : cache_)
        if (blk.index == bi && off + recLen_ <= blk.data.size())
            return blk.data.data() + off;
    return nullptr;
}

const char* DbfFile::recordSlow(int i) const
{
    if (i < 0 || i >= count_)
        return gone_.constData();   // past the end of a file cut short while a walk went on
    const int bi = i / blockRecords_;
    const qsizetype off = qsizetype(i - bi * blockRecords_) * recLen_;
    int victim = 0;
    for (int k = 0; k < kCacheBlocks; ++k) {
        Block& blk = cache_[k];
        if (blk.index == bi) {
            if (off + recLen_ <= blk.data.size()) {
                blk.lastUse = ++useClock_;
                lastHit_ = k;
                return blk.data.constData() + off;
            }
            victim = k;   // too short: read again in place, so that a block is cached once
            break;
        }
        if (blk.lastUse < cache_[victim].lastUse)
            victim = k;
    }
    // Not cached (or cached before this record was appended by another process): read the
    // block's records that the file holds.
    Block& blk = cache_[victim];
    const int first = bi * blockRecords_;
    const int n = std::min(blockRecords_, count_ - first);
    blk.index = -1;
    blk.first = blk.end = 0;
    blk.data.resize(qsizetype(n) * recLen_);
    const int held = readRecords(first, n, blk.data.data());
    // A file cut short keeps the records it still holds, exactly as it holds them.
    blk.data.resize(qsizetype(held) * recLen_);
    if (held == 0) {
        blk.data.clear();
        return gone_.constData();
    }
    blk.index = bi;
    blk.setHeld(first, recLen_);
    blk.lastUse = ++useClock_;
    lastHit_ = victim;
    return i < blk.end ? blk.data.constData() + off : gone_.constData();
}

int DbfFile::readRecords(int first, int n, char* p) const
{
    const qint64 at = headerLen_ + qint64(first) * recLen_;
    const qsizetype want = qsizetype(n) * recLen_;
    qsizetype done = 0;
    while (done < want) {
        const ssize_t r = ::pread(fd_, p + done, size_t(want - done), off_t(at + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        done += r;
    }
    if (done == want)
        return n;
    const_cast<DbfFile*>(this)->cutShort();
    return int(std::clamp<qint64>(count_ - first, 0, done / recLen_));
}

void DbfFile::cutShort()
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return;   // cannot tell: nothing is dropped, the read is tried again next time
    const qint64 held = std::max<qint64>(0, (qint64(st.st_size) - headerLen_) / recLen_);
    if (held >= count_) {
        // Not short after all (a read error): the records read as far as they came, next time
        // again.
        qWarning("Tabel kan niet volledig worden gelezen: %s", qPrintable(path_));
        return;
    }
    char c[4] = {};
    const bool counted = preadAll(4, c, 4);
    const qint64 headerCount = counted ? qint64(getU32(c)) : -1;
    const int before = count_;
    if (counted && headerCount <= held) {
        // Cut back by a program that also counted the records anew: fewer records, no damage.
        count_ = int(headerCount);
    } else {
        count_ = int(held);
        if (damage_.isEmpty()) {
            damage_ = QStringLiteral("Tabel is beschadigd: %1 (de kop telt %2 records, het bestand bevat er %3)")
                          .arg(path_)
                          .arg(counted ? headerCount : before)
                          .arg(held);
            qWarning("%s", qPrintable(damage_));
        }
    }
    if (count_ >= before)
        return;
    dropBlocksFrom(count_);
    live_ = -1;
    if (knownLive_ >= count_)
        knownLive_ = -1;
    // The indexes and the components hear of it once control is back in the event loop: this
    // runs inside a read, possibly one an index look-up or a painting view makes. Until then
    // they find no record past the end (record() reads those as deleted).
    if (!cutSignalPending_) {
        cutSignalPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                cutSignalPending_ = false;
                indexes_->forget();   // built again from the file when next used
                emit recordsTruncated(count_);
            },
            Qt::QueuedConnection);
    }
}

int DbfFile::scanBlock(int first, QByteArray& buf) const
{
    // Large reads cost the kernel less per byte; a block that stays in the processor's cache
    // while the walk visits it costs the walk less.
    constexpr qsizetype kScanBytes = 256 * 1024;
    const int per = int(std::max<qsizetype>(1, kScanBytes / recLen_));
    const int n = std::min(per, count_ - first);
    buf.resize(qsizetype(n) * recLen_);
    if (first == 0)
        mapForScan();
    if (map_) {
        const int held = readMapped(first, n, buf.data());
        if (held >= 0)
            return held;
    }
    // A file cut short ends the walk at its last whole record.
    return readRecords(first, n, buf.data());
}

namespace {
// Smaller tables are read: the kernel's copy of them costs less than setting up a map.
constexpr qint64 kMapFrom = 1 << 20;
} // namespace

void DbfFile::mapForScan() const
{
    // The first walk reads: a table walked once costs less so than through a map, whose pages
    // the system sets up on first touch. From the second walk on, the map pays for itself.
    if (++walks_ < 2)
        return;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || qint64(st.st_size) < kMapFrom) {
        dropMap();
        return;
    }
    if (map_ && size_t(st.st_size) <= mapLen_)
        return;
    dropMap();
    const long page = ::sysconf(_SC_PAGESIZE);
    const qint64 room = qint64(st.st_size) + qint64(st.st_size) / 4 + kMapFrom;
    const size_t len = size_t((room + page - 1) / page * page);
    if (const char* m = mappedread::map(fd_, len)) {
        map_ = m;
        mapLen_ = len;
    }
}

int DbfFile::readMapped(int first, int n, char* p) const
{
    const qint64 at = headerLen_ + qint64(first) * recLen_;
    const qint64 want = qint64(n) * recLen_;
    if (at + want > qint64(mapLen_))
        return -1;   // grown past the map while the walk went on
    if (!mappedread::copy(p, map_ + at, size_t(want), map_, mapLen_)) {
        dropMap();   // it holds zeros where the file was cut off
        return -1;
    }
    // Bytes copied from past the file's end (in the page where it now ends) are zeros, not
    // records: a file that ends within the block is read as a walk without a map reads it.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || qint64(st.st_size) < at + want)
        return -1;
    return n;
}

void DbfFile::dropMap() const
{
    mappedread::unmap(map_, mapLen_);
    map_ = nullptr;
    mapLen_ = 0;
}

int DbfFile::liveCount() const
{
    if (live_ >= 0)
        return live_;
    // One pass over the deletion flags, in pieces; records already cached are not read again
    // differently (the cache is written through, so the file says the same).
    int live = 0;
    constexpr int kChunk = 256 * 1024;
    const int per = std::max(1, kChunk / recLen_);
    QByteArray buf(qsizetype(per) * recLen_, Qt::Uninitialized);
    for (int first = 0; first < count_; first += per) {
        const int n = std::min(per, count_ - first);
        const int held = readRecords(first, n, buf.data());
        const char* p = buf.constData();
        for (int k = 0; k < held; ++k)
            if (p[qsizetype(k) * recLen_] != '*')
                ++live;
    }
    live_ = live;
    return live_;
}

bool DbfFile::hasLive() const
{
    if (live_ >= 0)
        return live_ > 0;
    if (knownLive_ >= 0)
        return true;
    for (int i = 0; i < count_; ++i)
        if (!isDeleted(i)) {
            knownLive_ = i;
            return true;
        }
    live_ = 0;
    return false;
}

// ---------------------------------------------------------------------------------------------

namespace dbfvalue {

QString decode(const char* p, int length, char type)
{
    int b = 0, e = length;
    while (e > b && (p[e - 1] == ' ' || p[e - 1] == '\0'))
        --e;
    if (type != 'C' && type != 'M')
        while (b < e && p[b] == ' ')
            ++b;
    if (isAscii(p + b, e - b))
        return QString::fromLatin1(p + b, e - b);
    return fromCp1252(p + b, e - b);
}

qint64 toInteger(const char* p, int length, bool* ok)
{
    int i = 0, e = length;
    while (i < e && p[i] == ' ')
        ++i;
    while (e > i && (p[e - 1] == ' ' || p[e - 1] == '\0'))
        --e;
    if (ok)
        *ok = false;
    if (i == e)
        return 0;
    bool neg = false;
    if (p[i] == '-' || p[i] == '+') {
        neg = p[i] == '-';
        ++i;
    }
    // The magnitude is gathered without sign, saturating at the largest magnitude of its sign:
    // a number that does not fit reads as the nearest representable value.
    const quint64 limit = neg ? quint64(std::numeric_limits<qint64>::max()) + 1
                              : quint64(std::numeric_limits<qint64>::max());
    quint64 v = 0;
    int digits = 0;
    // Eighteen digits cannot overflow: no check for them (walks read millions of numbers).
    for (const int plain = std::min(e, i + 18); i < plain && p[i] >= '0' && p[i] <= '9'; ++i, ++digits)
        v = v * 10 + unsigned(p[i] - '0');
    while (i < e && p[i] >= '0' && p[i] <= '9') {
        const unsigned d = unsigned(p[i] - '0');
        v = (v > (limit - d) / 10) ? limit : v * 10 + d;
        ++i;
        ++digits;
    }
    if (i < e && (p[i] == '.' || p[i] == ',')) {
        ++i;
        const bool roundUp = i < e && p[i] >= '5' && p[i] <= '9';
        while (i < e && p[i] >= '0' && p[i] <= '9') {
            ++i;
            ++digits;
        }
        if (roundUp && v < limit)
            ++v;
    }
    if (i != e || digits == 0)
        return 0;
    if (ok)
        *ok = true;
    if (neg)
        return v == limit ? std::numeric_limits<qint64>::min() : -qint64(v);
    return qint64(v);
}

double toFloat(const char* p, int length)
{
    QByteArray s = QByteArray(p, length).trimmed();
    s.replace(',', '.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : 0.0;
}

bool isBlank(const char* p, int length)
{
    for (int i = 0; i < length; ++i)
        if (p[i] != ' ' && p[i] != '\0')
            return false;
    return true;
}

namespace {

void putLeft(char* dst, int length, const QByteArray& bytes)
{
    const int n = std::min<int>(length, int(bytes.size()));
    std::memcpy(dst, bytes.constData(), size_t(n));
    std::memset(dst + n, ' ', size_t(length - n));
}

// A number right-aligned in its field; one that does not fit fills the field with '*' (as
// dBASE shows an overflow), so that the neighbouring fields stay intact.
void putRight(char* dst, int length, const QByteArray& digits)
{
    if (digits.size() > length) {
        std::memset(dst, '*', size_t(length));
        return;
    }
    const int pad = length - int(digits.size());
    std::memset(dst, ' ', size_t(pad));
    std::memcpy(dst + pad, digits.constData(), size_t(digits.size()));
}

bool isNumeric(const DbfFile::Field& f)
{
    return f.type == 'N' || f.type == 'F';
}

} // namespace

void encodeInteger(char* dst, const DbfFile::Field& f, qint64 v)
{
    if (!isNumeric(f)) {
        putLeft(dst, f.length, QByteArray::number(v));
        return;
    }
    if (f.decimals > 0) {
        putRight(dst, f.length, QByteArray::number(double(v), 'f', f.decimals));
        return;
    }
    // The digits right-aligned straight into the field (appends write thousands of them).
    char digits[24];
    int n = 0;
    quint64 mag = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    do {
        digits[sizeof digits - 1 - n++] = char('0' + mag % 10);
        mag /= 10;
    } while (mag);
    if (v < 0)
        digits[sizeof digits - 1 - n++] = '-';
    if (n > f.length) {
        std::memset(dst, '*', size_t(f.length));
        return;
    }
    std::memset(dst, ' ', size_t(f.length - n));
    std::memcpy(dst + f.length - n, digits + sizeof digits - n, size_t(n));
}

void encodeFloat(char* dst, const DbfFile::Field& f, double v)
{
    if (!std::isfinite(v)) {
        std::memset(dst, ' ', size_t(f.length));
        return;
    }
    if (!isNumeric(f)) {
        putLeft(dst, f.length, QByteArray::number(v, 'g', 15));
        return;
    }
    QByteArray s = QByteArray::number(v, 'f', f.decimals);
    if (s == "-0")
        s = "0";
    putRight(dst, f.length, s);
}

void encodeText(char* dst, const DbfFile::Field& f, const QString& v)
{
    if (!isNumeric(f)) {
        // Plain ASCII (nearly every text) goes straight into the field.
        const qsizetype n = std::min<qsizetype>(v.size(), f.length);
        const QChar* c = v.constData();
        qsizetype i = 0;
        for (; i < n && c[i].unicode() < 0x80; ++i)
            dst[i] = char(c[i].unicode());
        if (i == n) {   // what lies past the field's width is cut off in any code page
            std::memset(dst + n, ' ', size_t(f.length - n));
            return;
        }
        putLeft(dst, f.length, toCp1252(v));
        return;
    }
    // Text for a numeric field: a number (decimal point or comma) is stored right-aligned;
    // blank or anything that is not a number leaves the field blank, which reads as 0.
    QByteArray s = v.trimmed().toLatin1();
    if (s.isEmpty()) {
        std::memset(dst, ' ', size_t(f.length));
        return;
    }
    bool intOk = false;
    const qint64 i = s.toLongLong(&intOk);
    if (intOk) {
        encodeInteger(dst, f, i);
        return;
    }
    s.replace(',', '.');
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok && !s.contains('e') && !s.contains('E'))
        encodeFloat(dst, f, d);
    else
        std::memset(dst, ' ', size_t(f.length));
}

} // namespace dbfvalue

} // namespace vtl
