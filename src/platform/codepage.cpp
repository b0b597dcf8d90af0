#include "platform/codepage.h"

#include <array>

namespace vtl {

namespace {

// 0x80..0x9F as Windows maps them; the five unassigned bytes map to the C1 control of the same
// value, as MultiByteToWideChar does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character outside Latin-1 (or of a C1 control), 0 when it has none.
inline char encodeSpecial(char16_t c)
{
    switch (c) {
    case 0x20AC: return char(0x80);
    case 0x0081: return char(0x81);
    case 0x201A: return char(0x82);
    case 0x0192: return char(0x83);
    case 0x201E: return char(0x84);
    case 0x2026: return char(0x85);
    case 0x2020: return char(0x86);
    case 0x2021: return char(0x87);
    case 0x02C6: return char(0x88);
    case 0x2030: return char(0x89);
    case 0x0160: return char(0x8A);
    case 0x2039: return char(0x8B);
    case 0x0152: return char(0x8C);
    case 0x008D: return char(0x8D);
    case 0x017D: return char(0x8E);
    case 0x008F: return char(0x8F);
    case 0x0090: return char(0x90);
    case 0x2018: return char(0x91);
    case 0x2019: return char(0x92);
    case 0x201C: return char(0x93);
    case 0x201D: return char(0x94);
    case 0x2022: return char(0x95);
    case 0x2013: return char(0x96);
    case 0x2014: return char(0x97);
    case 0x02DC: return char(0x98);
    case 0x2122: return char(0x99);
    case 0x0161: return char(0x9A);
    case 0x203A: return char(0x9B);
    case 0x0153: return char(0x9C);
    case 0x009D: return char(0x9D);
    case 0x017E: return char(0x9E);
    case 0x0178: return char(0x9F);
    default: return 0;
    }
}

} // namespace

QString fromCp1252(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QByteArray toCp1252(const QString& s)
{
    const QChar* p = s.constData();
    const qsizetype n = s.size();
    QByteArray out(n, Qt::Uninitialized);
    char* d = out.data();
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            d[o++] = char(c);
        } else if (const char e = encodeSpecial(c)) {
            d[o++] = e;
        } else {
            // One '?' for a character outside the code page, also when it takes two UTF-16 units.
            if (QChar::isHighSurrogate(c) && i + 1 < n && p[i + 1].isLowSurrogate())
                ++i;
            d[o++] = '?';
        }
    }
    out.truncate(o);
    return out;
}

} // namespace vtl
