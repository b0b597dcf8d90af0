// tCreateDBF: writes an empty dBASE III table (header, descriptors, terminator).
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace vtl {

struct tDBFSubRec {
    QByteArray FieldName;      // upper case, at most 11 bytes
    char Type = 'C';           // C, N, L or D
    uint32_t Displacement = 0; // offset in the record, the deletion flag being offset 0
    uint8_t Length = 0;
    uint8_t Decimals = 0;
};

class tCreateDBF {
public:
    QString FileName;          // relative names resolve against the current folder

    // Adds a field; a type outside C, N, L, D adds nothing. D fields get length 8; decimals
    // are kept for N fields only.
    void AddField(const QString& name, QChar type, int length, int decimals = 0);
    void ComputeLayout();
    // Writes the file; false when any step failed (a missing folder leaves no file, a read-only
    // table stays as it is). errorText() then says why, in Dutch, naming the file.
    bool WriteTable();
    const QString& errorText() const { return error_; }

    const QList<tDBFSubRec>& fields() const { return fields_; }
    uint16_t headerLength() const { return headerLength_; }
    uint16_t recordLength() const { return recordLength_; }
    // The bytes WriteTable writes.
    QByteArray headerBytes();

private:
    QList<tDBFSubRec> fields_;
    uint16_t headerLength_ = 0;
    uint16_t recordLength_ = 0;
    QString error_;
};

} // namespace vtl
