/*
 * Rewrites outputs.dbf with its live rows ordered by a chosen order of the 16 groups and, within a
 * group, by address, in the layout of a newly created empty table. parseOrder turns the 16 order
 * boxes into an Order, and fillOrder gives default box texts. sortTable reads the old table whole,
 * computes the keys, gets the row order from sortedRows and builds the new file in memory. One
 * TableTransaction then keeps the old bytes as outputs.bak, removes outputs.bat when it exists and
 * writes over the table. makeBackup is separate: it copies a file to the first free
 * outputsoldN.dbf in its own transaction.
 */
#include "addresses/groupsort.h"

#include "dbf/createdbf.h"
#include "dbf/dbffile.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace vtl::groupsort {

namespace {

QString inFolder(const QString& folder, const QString& name)
{
    return resolveCase(withTrailingSep(folder) + name);
}

} // namespace

// An order passes only as a permutation: exactly 16 boxes, each an integer 0..15 after trimming,
// none repeated. For example, a second box holding "3" after an earlier "3" fails through seen[3].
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

// For example, start 14 gives "14","15","0","1",…,"13".
QStringList fillOrder(int start)
{
    QStringList out;
    for (int k = 0; k < 16; ++k)
        out << QString::number((start + k) % 16);
    return out;
}

// Tries outputsold1.dbf, outputsold2.dbf, and so on, and returns the first path with no file. The
// loop has no upper bound.
QString nextBackupPath(const QString& folder)
{
    for (int n = 1;; ++n) {
        const QString path = withTrailingSep(folder) + QStringLiteral("outputsold%1.dbf").arg(n);
        if (!fileExists(path))
            return path;
    }
}

// attempted is set before anything is read, so a caller can name the target even when the copy
// fails. An empty result means a read error or a DbfError.
QString makeBackup(const QString& source, const QString& folder, QString* attempted)
{
    const QString target = nextBackupPath(folder);
    if (attempted)
        *attempted = target;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return {};
    in.close();
    // One change of its own: after a crash the next opening removes a backup written half.
    TableTransaction change;
    change.addFile(target);
    try {
        change.begin();
        change.writeFile(target, bytes);
        change.commit();
    } catch (const DbfError&) {
        return {};
    }
    return target;
}

// Returns indices into keys in sorted order. position[g] is the box index holding group g, and the
// first box wins for a repeated group. A row whose key is missing or outside group 0..15 and
// address 0..255, or whose group is in no box, stays in bucket kBuckets. Such rows follow every
// keyed row in their original order. For example, group 0 in box 1 with address 5 gives bucket
// 1*256+5 = 261.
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
    // start[b] is the number of rows in all lower buckets, so it is the first output slot of
    // bucket b.
    std::vector<int> start(kBuckets + 1, 0);
    for (int b = 1; b <= kBuckets; ++b)
        start[size_t(b)] = start[size_t(b - 1)] + count[size_t(b - 1)];
    std::vector<int> out(keys.size());
    // Rows are placed in rising i within each bucket, which makes the sort stable.
    for (size_t i = 0; i < keys.size(); ++i)
        out[size_t(start[size_t(bucket[i])]++)] = int(i);
    return out;
}

bool sortTable(const QString& outputsPath, const Order& order, QString* failedFile, QString* reason)
{
    const QString source = resolveCase(outputsPath);
    const QString folder = folderOf(source);
    auto fail = [&](const QString& file, const QString& why) {
        if (failedFile)
            *failedFile = file;
        if (reason)
            *reason = why;
        return false;
    };

    // The old table, read whole; a damaged file is refused here.
    std::shared_ptr<DbfFile> src;
    try {
        // DbfFile::open throws DbfError on an unreadable or damaged file, and its message becomes
        // the reason.
        src = DbfFile::open(source);
    } catch (const DbfError& e) {
        return fail(source, e.message());
    }

    // The new table's layout: the empty table as the main window writes it.
    QByteArray header;
    {
        tCreateDBF w;
        for (const FieldDef& f : schemaOutputs1().fields)
            w.AddField(QString::fromLatin1(f.name), QChar::fromLatin1(f.type), f.length, 0);
        w.ComputeLayout();
        header = w.headerBytes().left(w.headerLength());
    }
    const int headerLen = int(header.size());
    // Bytes 10..11 of a dBase header hold the record length, little-endian.
    const int recLen = quint8(header[10]) | quint8(header[11]) << 8;
    struct Copy {
        DbfFile::Field to;
        int from;   // field index in the old table; -1 when it has none
    };
    std::vector<Copy> copies;
    // Field descriptors are 32 bytes each from offset 32, up to the 0x0D terminator. Each name is
    // at most 11 bytes, cut at the first NUL. Offsets start at 1, after the deletion flag byte,
    // and add up the field lengths. A field the old table lacks has from -1 and stays blank.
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
    // Deleted records are dropped, so the new table holds only live rows.
    for (int i = 0; i < src->physicalCount(); ++i)
        if (!src->isDeleted(i))
            live.push_back(i);
    const int gi = src->indexOf(QStringLiteral("Groep"));
    const int ai = src->indexOf(QStringLiteral("Adres"));
    std::vector<std::optional<std::pair<int, int>>> keys(live.size());
    // Without a Groep or an Adres field every key stays empty and the rows keep their file order.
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
        // A blank field also counts as valid. Clamping to -1..16 and -1..256 keeps large values
        // from wrapping in the int cast, and sortedRows rejects them. A group of 20 becomes 16 and
        // sorts last.
        if (gok && aok)
            keys[r] = std::make_pair(int(std::clamp<qint64>(gv, -1, 16)), int(std::clamp<qint64>(av, -1, 256)));
    }
    const std::vector<int> rows = sortedRows(keys, order);

    // The whole new table in memory: text fields as text, numeric fields as whole numbers.
    QByteArray data = header;
    const int n = int(rows.size());
    // Bytes 4..7 of the header hold the record count, little-endian.
    data[4] = char(n & 0xFF);
    data[5] = char((n >> 8) & 0xFF);
    data[6] = char((n >> 16) & 0xFF);
    data[7] = char((n >> 24) & 0xFF);
    data.reserve(headerLen + qsizetype(n) * recLen + 1);
    // The leading space in each record is the not-deleted flag.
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
            // Numeric targets are re-encoded as whole numbers. Text with the same type and length
            // is copied byte for byte, and anything else is decoded and encoded again as text.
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
    // 0x1A is the dBase end-of-file marker.
    data += char(0x1A);
    // The old table is released before its raw bytes are read again for the spare.
    src.reset();
    QByteArray old;
    {
        QFile f(source);
        if (!f.open(QIODevice::ReadOnly))
            return fail(source, QStringLiteral("Tabel kan niet worden gelezen: %1").arg(source));
        old = f.readAll();
    }

    // One change: the old table kept as the spare (until the next sort), the batch file of
    // earlier versions gone, the sorted rows written over the table itself, which keeps its name,
    // case and permissions. A table, spare or folder that cannot be written is refused before
    // anything changes; a failure or a crash later leaves everything as it was.
    const QString spare = inFolder(folder, QStringLiteral("outputs.bak"));
    const QString bat = inFolder(folder, QStringLiteral("outputs.bat"));
    TableTransaction change;
    change.addFile(source);
    change.addFile(spare);
    const bool hasBat = QFileInfo::exists(bat);
    if (hasBat)
        change.addFile(bat);
    // The spare gets the old table; the journal keeps the old spare and the old table.
    change.expectBytes(spare, old.size(), QFileInfo(spare).size());
    change.expectBytes(source, std::max<qint64>(0, data.size() - old.size()), old.size());
    try {
        change.begin();
    } catch (const DbfError& e) {
        return fail(source, e.message());
    }
    // writing names the file in progress, so a failure reports the spare, the batch file or the
    // table itself.
    QString writing = spare;
    try {
        change.writeFile(spare, old);
        writing = bat;
        if (hasBat)
            change.removeFile(bat);
        writing = source;
        change.writeFile(source, data);
        change.commit();
    } catch (const DbfError& e) {
        // A failing rollback is ignored, and the first error is the one reported.
        try {
            change.rollback();
        } catch (const DbfError&) {
        }
        return fail(writing, e.message());
    }
    // Open views of this table reload the whole new file range, 0 to data.size().
    DbfFile::reloadIfOpen(source, {{0, data.size()}});
    return true;
}

} // namespace vtl::groupsort
