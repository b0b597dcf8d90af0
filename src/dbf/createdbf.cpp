#include "dbf/createdbf.h"

#include "dbf/table.h"
#include "dbf/transaction.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

namespace vtl {

namespace {

// Last update written into every new table: 28 December 1995 (year counted from 1900).
constexpr char kVersion = 0x03;
constexpr char kDate[3] = {95, 12, 28};
constexpr char kFieldListEnd = 0x0D;

void putU16(QByteArray& b, int at, uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void putU32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

void tCreateDBF::AddField(const QString& name, QChar type, int length, int decimals)
{
    const char t = type.toUpper().toLatin1();
    if (t != 'C' && t != 'N' && t != 'L' && t != 'D')
        return;
    tDBFSubRec f;
    f.FieldName = name.toUpper().left(11).toLatin1();
    f.Type = t;
    f.Length = t == 'D' ? 8 : uint8_t(length);
    f.Decimals = t == 'N' ? uint8_t(decimals) : 0;
    f.Displacement = 0;
    fields_.append(f);
}

void tCreateDBF::ComputeLayout()
{
    headerLength_ = uint16_t(32 * fields_.size() + 33);
    uint16_t pos = 1;
    for (tDBFSubRec& f : fields_) {
        f.Displacement = pos;
        pos = uint16_t(pos + f.Length);
    }
    recordLength_ = pos;
}

QByteArray tCreateDBF::headerBytes()
{
    ComputeLayout();
    QByteArray b(headerLength_, '\0');
    b[0] = kVersion;
    b[1] = kDate[0];
    b[2] = kDate[1];
    b[3] = kDate[2];
    putU32(b, 4, 0);
    putU16(b, 8, headerLength_);
    putU16(b, 10, recordLength_);
    for (int i = 0; i < fields_.size(); ++i) {
        const tDBFSubRec& f = fields_[i];
        const int at = 32 + 32 * i;
        for (int k = 0; k < f.FieldName.size() && k < 11; ++k)
            b[at + k] = f.FieldName[k];
        b[at + 11] = f.Type;
        putU32(b, at + 12, f.Displacement);
        b[at + 16] = char(f.Length);
        b[at + 17] = char(f.Decimals);
    }
    b[32 + 32 * fields_.size()] = kFieldListEnd;
    return b;
}

bool tCreateDBF::WriteTable()
{
    error_.clear();
    // A table without fields cannot hold data; nothing in the program asks for one.
    if (fields_.isEmpty())
        return false;
    const QByteArray bytes = headerBytes();
    // An existing file whose name differs only in case is the one replaced (the program spells
    // table names in several ways). The file is written as a change of its own: a read-only file
    // or folder, or a missing folder, is refused before anything is written, and a kill halfway
    // leaves the old table for the next opening to put back, never a file cut to nothing.
    const QString path = QFileInfo(resolveCase(FileName)).absoluteFilePath();
    try {
        TableTransaction change;
        change.addFile(path);
        change.expectBytes(path, bytes.size(), QFileInfo(path).size());
        change.begin();
        change.writeFile(path, bytes);
        change.commit();
    } catch (const DbfError& e) {
        error_ = e.message();
        return false;
    }
    return true;
}

} // namespace vtl
