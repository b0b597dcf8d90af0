#include "addresses/groupsort.h"

#include "dbf/dbffile.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vtl::groupsort {

namespace {

std::function<void(int)>& hook()
{
    static std::function<void(int)> h;
    return h;
}

void step(int s)
{
    if (hook())
        hook()(s);
}

QString inFolder(const QString& folder, const QString& name)
{
    return resolveCase(withTrailingSep(folder) + name);
}

bool syncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), directory ? O_RDONLY | O_DIRECTORY : O_RDWR);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

quint32 le32(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

} // namespace

void setStepHook(std::function<void(int)> h)
{
    hook() = std::move(h);
}

std::optional<Order> parseOrder(const QStringList& boxes)
{
    if (boxes.size() != 16)
        return std::nullopt;
    Order order{};
    bool seen[16] = {};
    for (int k = 0; k < 16; ++k) {
        bool ok = false;
        const int g = boxes[k].trimmed().toInt(&ok);
        if (!ok || g < 0 || g > 15 || seen[g])
            return std::nullopt;
        seen[g] = true;
        order[size_t(k)] = g;
    }
    return order;
}

QStringList fillOrder(int start)
{
    QStringList out;
    for (int k = 0; k < 16; ++k)
        out << QString::number((start + k) % 16);
    return out;
}

QString nextBackupPath(const QString& folder)
{
    for (int n = 1;; ++n) {
        const QString path = withTrailingSep(folder) + QStringLiteral("outputsold%1.dbf").arg(n);
        if (!fileExists(path))
            return path;
    }
}

QString makeBackup(const QString& source, const QString& folder, QString* attempted)
{
    const QString target = nextBackupPath(folder);
    if (attempted)
        *attempted = target;
    const qint64 size = QFileInfo(source).size();
    if (!QFile::copy(source, target) || QFileInfo(target).size() != size) {
        QFile::remove(target);
        return {};
    }
    return target;
}

std::vector<int> sortedRows(const std::vector<std::optional<std::pair<int, int>>>& keys, const Order& order)
{
    int position[16];
    std::fill(std::begin(position), std::end(position), -1);
    for (int k = 0; k < 16; ++k)
        if (order[size_t(k)] >= 0 && order[size_t(k)] < 16 && position[order[size_t(k)]] < 0)
            position[order[size_t(k)]] = k;
    // Counting sort by (position, address): stable, one pass per row.
    constexpr int kBuckets = 16 * 256;
    std::vector<int> count(kBuckets + 1, 0);
    std::vector<int> bucket(keys.size(), kBuckets);
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i];
        if (k && k->first >= 0 && k->first < 16 && position[k->first] >= 0 && k->second >= 0 && k->second <= 255)
            bucket[i] = position[k->first] * 256 + k->second;
        ++count[size_t(bucket[i])];
    }
    std::vector<int> start(kBuckets + 1, 0);
    for (int b = 1; b <= kBuckets; ++b)
        start[size_t(b)] = start[size_t(b - 1)] + count[size_t(b - 1)];
    std::vector<int> out(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        out[size_t(start[size_t(bucket[i])]++)] = int(i);
    return out;
}

bool sortTable(const QString& outputsPath, const Order& order, QString* failedFile)
{
    const QString source = resolveCase(outputsPath);
    const QString folder = folderOf(source);
    const QString target = inFolder(folder, QStringLiteral("outputs1.dbf"));
    auto fail = [&](const QString& file) {
        if (failedFile)
            *failedFile = file;
        return false;
    };

    // The old table, read whole; a damaged file is refused here.
    std::shared_ptr<DbfFile> src;
    try {
        src = DbfFile::open(source);
    } catch (const DbfError&) {
        return fail(source);
    }

    // The target's layout: the empty table as the main window writes it.
    if (QFileInfo(target).isDir() || !writeEmptyTable(schemaOutputs1(), target))
        return fail(target);
    QByteArray header;
    {
        QFile f(target);
        if (!f.open(QIODevice::ReadOnly))
            return fail(target);
        header = f.readAll();
    }
    if (header.size() < 33)
        return fail(target);
    const int headerLen = quint8(header[8]) | quint8(header[9]) << 8;
    const int recLen = quint8(header[10]) | quint8(header[11]) << 8;
    header.truncate(headerLen);
    struct Copy {
        DbfFile::Field to;
        int from;   // field index in the old table; -1 when it has none
    };
    std::vector<Copy> copies;
    for (int at = 32; at + 32 <= headerLen && header[at] != '\r'; at += 32) {
        DbfFile::Field f;
        f.name = QString::fromLatin1(header.constData() + at, int(qstrnlen(header.constData() + at, 11)));
        f.type = header[at + 11];
        f.length = quint8(header[at + 16]);
        f.decimals = quint8(header[at + 17]);
        f.offset = copies.empty() ? 1 : copies.back().to.offset + copies.back().to.length;
        copies.push_back({f, src->indexOf(f.name)});
    }

    // Keys and order.
    std::vector<int> live;
    live.reserve(size_t(src->physicalCount()));
    for (int i = 0; i < src->physicalCount(); ++i)
        if (!src->isDeleted(i))
            live.push_back(i);
    const int gi = src->indexOf(QStringLiteral("Groep"));
    const int ai = src->indexOf(QStringLiteral("Adres"));
    std::vector<std::optional<std::pair<int, int>>> keys(live.size());
    for (size_t r = 0; r < live.size(); ++r) {
        if (gi < 0 || ai < 0)
            continue;
        const char* rec = src->record(live[r]);
        const DbfFile::Field& g = src->field(gi);
        const DbfFile::Field& a = src->field(ai);
        bool gok = false, aok = false;
        const qint64 gv = dbfvalue::toInteger(rec + g.offset, g.length, &gok);
        const qint64 av = dbfvalue::toInteger(rec + a.offset, a.length, &aok);
        gok = gok || dbfvalue::isBlank(rec + g.offset, g.length);
        aok = aok || dbfvalue::isBlank(rec + a.offset, a.length);
        if (gok && aok)
            keys[r] = std::make_pair(int(std::clamp<qint64>(gv, -1, 16)), int(std::clamp<qint64>(av, -1, 256)));
    }
    const std::vector<int> rows = sortedRows(keys, order);

    // The whole new table in memory: text fields as text, numeric fields as whole numbers.
    QByteArray data = header;
    const int n = int(rows.size());
    data[4] = char(n & 0xFF);
    data[5] = char((n >> 8) & 0xFF);
    data[6] = char((n >> 16) & 0xFF);
    data[7] = char((n >> 24) & 0xFF);
    data.reserve(headerLen + qsizetype(n) * recLen + 1);
    QByteArray rec(recLen, ' ');
    for (int r : rows) {
        const char* from = src->record(live[size_t(r)]);
        rec.fill(' ');
        char* to = rec.data();
        for (const Copy& c : copies) {
            if (c.from < 0)
                continue;
            const DbfFile::Field& sf = src->field(c.from);
            const char* p = from + sf.offset;
            if (c.to.type == 'N' || c.to.type == 'F') {
                dbfvalue::encodeInteger(to + c.to.offset, c.to, dbfvalue::toInteger(p, sf.length));
            } else if (sf.type == c.to.type && sf.length == c.to.length) {
                std::memcpy(to + c.to.offset, p, size_t(sf.length));
            } else {
                dbfvalue::encodeText(to + c.to.offset, c.to, dbfvalue::decode(p, sf.length, sf.type));
            }
        }
        data += rec;
    }
    data += char(0x1A);
    src.reset();

    {
        QFile f(target);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size() || !f.flush())
            return fail(target);
        f.close();
    }
    step(TargetWritten);
    // The written file must read back with every row.
    {
        QFile f(target);
        if (!f.open(QIODevice::ReadOnly))
            return fail(target);
        const QByteArray head = f.read(12);
        if (head.size() < 12 || int(le32(head, 4)) != n || f.size() != data.size())
            return fail(target);
    }
    if (!syncPath(target, false))
        return fail(target);
    step(TargetFlushed);

    // The old table stays as the spare until the next sort.
    const QString spare = inFolder(folder, QStringLiteral("outputs.bak"));
    if (QFileInfo::exists(spare) && !QFile::remove(spare))
        return fail(spare);
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(spare).constData()) != 0) {
        if (!QFile::copy(source, spare) || !syncPath(spare, false)) {
            QFile::remove(spare);
            return fail(spare);
        }
    }
    step(SpareKept);
    // Earlier versions kept the spare as outputs.bat; that name must not hold table text.
    const QString bat = inFolder(folder, QStringLiteral("outputs.bat"));
    if (QFileInfo::exists(bat) && !QFile::remove(bat))
        return fail(bat);
    step(OldBatDeleted);

    // One rename over the file the engine opened, whatever its case on disk.
    if (::rename(QFile::encodeName(target).constData(), QFile::encodeName(source).constData()) != 0)
        return fail(source);
    syncPath(folder, true);
    step(Swapped);
    return true;
}

} // namespace vtl::groupsort
