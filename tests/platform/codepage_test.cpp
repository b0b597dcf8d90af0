/*
 * Checks the Windows-1252 conversion pair fromCp1252 and toCp1252 in both directions. Decoding
 * must keep all 256 byte values and give each one the code point the table lists. Encoding must
 * write '?' for text the code page cannot hold, and zero bytes inside the data must survive both
 * ways.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace vtl;

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCp1252(all);
    // One character per byte: the decoder neither merges nor drops bytes, so encoding the result
    // can give back the same 256 bytes.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
}

TEST(Cp1252, BytesDecodeAsWindowsDoes)
{
    struct Case { unsigned char byte; char16_t ch; };
    const Case cases[] = {
        {0x41, u'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192},
        {0x85, 0x2026},  {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D},
        {0x8F, 0x008F},  {0x90, 0x0090}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
        {0x96, 0x2013},  {0x97, 0x2014}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
        {0xA0, 0x00A0},  {0xB0, 0x00B0}, {0xE9, 0x00E9}, {0xEB, 0x00EB}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        const char b = char(c.byte);
        // Each byte is decoded alone through the pointer-and-length overload, so no neighbouring
        // byte can affect its result.
        const QString s = fromCp1252(&b, 1);
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s.at(0).unicode(), c.ch) << "byte " << int(c.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    struct Case { QString in; QByteArray out; };
    const Case cases[] = {
        {QStringLiteral("Woonkamer 21°C"), QByteArray("Woonkamer 21\xB0" "C")},
        {QString::fromUtf8("€ 5 – café"), QByteArray("\x80 5 \x96 caf\xE9")},
        {QString::fromUtf8("Ωmega"), QByteArray("?mega")},
        {QString(QChar(0x0080)), QByteArray("?")},        // a C1 control Windows-1252 does not hold
        {QString(QChar(0x009E)), QByteArray("?")},
        {QString::fromUtf8("a😀b"), QByteArray("a?b")},   // one '?' for a surrogate pair
        {QString(), QByteArray()},
    };
    // Each input, the empty string included, must encode to exactly the bytes listed; the input
    // text is printed with any failure.
    for (const Case& c : cases)
        EXPECT_EQ(toCp1252(c.in), c.out) << c.in.toStdString();
}

TEST(Cp1252, EmbeddedZeroBytesAreKept)
{
    // The length is passed explicitly because the literal alone would stop at the zero byte and
    // give "a".
    const QByteArray raw("a\0b", 3);
    EXPECT_EQ(fromCp1252(raw).size(), 3);
    EXPECT_EQ(toCp1252(fromCp1252(raw)), raw);
}
