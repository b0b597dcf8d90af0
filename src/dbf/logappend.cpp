#include "dbf/logappend.h"

#include "dbf/dbffile.h"

#include <QHash>
#include <QSet>

namespace vtl {

namespace {

// The table's image, found once per opening of the table: finding it by its path asks the file
// system for every folder of the path.
std::shared_ptr<DbfFile> imageOf(TTable& table)
{
    static QHash<const TTable*, std::weak_ptr<DbfFile>> known;
    static QSet<const TTable*> watched;
    if (const auto it = known.constFind(&table); it != known.constEnd())
        if (std::shared_ptr<DbfFile> image = it->lock())
            return image;
    std::shared_ptr<DbfFile> image = DbfFile::open(table.openPath());
    if (!watched.contains(&table)) {
        watched.insert(&table);
        const TTable* key = &table;
        QObject::connect(&table, &TTable::opened, [key] { known.remove(key); });
        QObject::connect(&table, &TTable::closed, [key] { known.remove(key); });
        QObject::connect(&table, &QObject::destroyed, [key] {
            known.remove(key);
            watched.remove(key);
        });
    }
    known.insert(&table, image);
    return image;
}

// Before a log's rows: the table is open and a pending edit goes in first, as with AppendRecords.
std::shared_ptr<DbfFile> prepare(TTable& table)
{
    if (!table.Active())
        throw DbfError(QStringLiteral("Tabel is niet geopend: %1").arg(table.TableName));
    if (table.state() == TTable::dsEdit || table.state() == TTable::dsInsert)
        table.First();
    return imageOf(table);
}


// The buffer the records are built in, kept between appends: a burst of thousands of lines is
// not a fresh allocation (and its first touch) each time. Room for the end mark behind them.
QByteArray& recordBuffer(qsizetype bytes)
{
    static QByteArray buffer;
    constexpr qsizetype kKeep = 4 << 20;
    if (buffer.capacity() > kKeep && bytes < kKeep)
        buffer = QByteArray();
    if (buffer.capacity() < bytes + 1)
        buffer.reserve(bytes + 1);
    buffer.resize(bytes);
    buffer.fill(' ');
    return buffer;
}

} // namespace

void appendLogRecords(TTable& table, const QList<FieldValues>& rows)
{
    const std::shared_ptr<DbfFile> file = prepare(table);
    if (rows.isEmpty())
        return;
    const int len = file->recordLength();
    QByteArray& all = recordBuffer(qsizetype(len) * rows.size());
    encodeRecords(*file, rows, all.data());
    file->appendLogRecords(all, int(rows.size()));
}

void appendLogColumns(TTable& table, const QList<LogColumn>& columns, qsizetype from, qsizetype count)
{
    const std::shared_ptr<DbfFile> file = prepare(table);
    if (count <= 0)
        return;
    const int len = file->recordLength();
    QByteArray& all = recordBuffer(qsizetype(len) * count);
    for (const LogColumn& c : columns) {
        const int i = file->indexOf(c.field);
        if (i < 0)
            throw DbfError(QStringLiteral("Veld %1 bestaat niet in tabel %2")
                               .arg(QString::fromUtf8(c.field), file->path()));
        const DbfFile::Field& f = file->field(i);
        const qsizetype upto = std::min(from + count, c.texts->size());
        char* rec = all.data();
        for (qsizetype r = from; r < upto; ++r, rec += len)
            dbfvalue::encodeText(rec + f.offset, f, c.texts->at(r));
    }
    file->appendLogRecords(all, int(count));
}

} // namespace vtl
