// Small tables for the table-engine tests.
#pragma once
#include "dbf/createdbf.h"
#include "testutil.h"

#include <QString>
#include <cstdint>

namespace dbftest {

// A table with NAAM C10, NUM N3, OMSCHR C12 (header 129, record 26).
inline QString makeSmallTable(const QString& path)
{
    vtl::tCreateDBF w;
    w.FileName = path;
    w.AddField("Naam", 'C', 10);
    w.AddField("Num", 'N', 3);
    w.AddField("Omschr", 'C', 12);
    w.WriteTable();
    return path;
}

inline uint32_t u32(const QByteArray& b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

inline uint16_t u16(const QByteArray& b, int at)
{
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

} // namespace dbftest
