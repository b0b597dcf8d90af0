// The clock encoders: actions in the relay encoding and the touch screen's layouts, the action
// texts through ascii.dbf's tc column, the clock setting and the clock's module commands.
#include "touch/clock_actions.h"
#include "testpaths.h"

#include "dbf/schemas.h"
#include "dbf/table.h"
#include "displays/charcodes.h"
#include "testutil.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace vtl;
using namespace vtl::touchklok;

QByteArray fromHex(const char* h)
{
    // Strips the spaces, so that the expected bytes below can be written in readable groups such
    // as "28F3 0000 8060".
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// The owner for every telegram in these tests; the six-byte words expected below all begin with
// the same two bytes "28F3".
const Owner kTouch{40, 3};

// Builds an Action with the day code as text. dag and maand default to 0, which check() accepts,
// as the "new touch line" case shows.
Action act(int n, int uur, int min, int sec, const char* day, int aanAf, int dag = 0, int maand = 0)
{
    Action a;
    a.actienr = n;
    a.uur = uur;
    a.min = min;
    a.sec = sec;
    a.weekdag = QString::fromLatin1(day);
    a.actieaan_af = aanAf;
    a.dag = dag;
    a.maand = maand;
    return a;
}

TEST(ClockActionWords, LayoutsAndRelayEncoding)
{
    // A program action: function 16, group 2, address 7. Only its third word differs from a plain
    // action: "07F2" is the address 07, then functionByte(16) = 0xF0 combined with group 2.
    Action fct16 = act(1, 0, 0, 0, "0", 0);
    fct16.actiefct = 16;
    fct16.actiegroep = 2;
    fct16.actieadres = 7;
    struct Case {
        const char* name;
        Action a;
        Encoding e;
        const char* words;   // the three words: [d1 d2 loc block] each, owner 40/3
    };
    // Each case checks one change against the blank touch line: the time in the first data bytes,
    // the day code and on/off in the second word, the action number in the location bytes.
    const Case cases[] = {
        {"new touch line", act(1, 0, 0, 0, "0", 0), Encoding::LayoutB, "0000 8060 0000 8160 0000 8260"},
        {"13:05:30 monday on", act(1, 13, 5, 30, "1", 1), Encoding::LayoutB, "DE05 8060 0120 8160 0000 8260"},
        {"monday to friday off", act(1, 13, 5, 30, "8", 0), Encoding::LayoutB, "DE45 8060 0100 8160 0000 8260"},
        {"saturday and sunday", act(1, 13, 5, 30, "A", 0), Encoding::LayoutB, "DEC5 8060 0140 8160 0000 8260"},
        {"action 43", act(43, 0, 0, 0, "0", 0), Encoding::LayoutB, "0000 8061 0000 8161 0000 8261"},
        {"action 96", act(96, 0, 0, 0, "0", 0), Encoding::LayoutB, "0000 A162 0000 A262 0000 A362"},
        {"program", fct16, Encoding::LayoutB, "0000 8060 0000 8160 07F2 8260"},
        {"layout A", act(2, 13, 5, 30, "1", 1, 4, 11), Encoding::LayoutA, "9E85 8360 B124 8460 0000 8560"},
        {"relay", act(1, 13, 5, 30, "1", 1), Encoding::Relay, "9E85 1900 0120 1A00 0000 1B00"},
        {"relay on/off 2", act(1, 0, 59, 0, "7", 2, 31, 12), Encoding::Relay, "00FB 1900 C0FF 1A00 0000 1B00"},
        {"relay action 12", act(12, 0, 0, 0, "0", 0), Encoding::Relay, "0000 3A00 0000 3B00 0000 3C00"},
    };
    // Each case must first pass check(), so an encoding fault is never hidden by a refusal. The
    // ASSERT stops the whole test at the first refused case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(check(c.a, c.e), QString());
        QByteArray want;
        const QList<QByteArray> parts = QByteArray(c.words).split(' ');
        // Takes the fields in pairs, so each expected word is the fixed "28F3", then two data
        // bytes, then two location bytes; three words make 18 bytes.
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            want += fromHex("28F3") + fromHex(parts[i].constData()) + fromHex(parts[i + 1].constData());
        // Comparing spaced hex shows the byte boundaries in a failure message.
        EXPECT_EQ(actionWords(kTouch, c.a, c.e).toHex(' '), want.toHex(' '));
    }
    // Of the values tried, only 16 gives a nonzero byte; 17 gives 0 and is refused by check()
    // below.
    EXPECT_EQ(functionByte(0), 0);
    EXPECT_EQ(functionByte(16), 0xF0);
    EXPECT_EQ(functionByte(17), 0);
}

TEST(ClockActionWords, RefusedBeforeAnyTelegram)
{
    // Relay encoding allows actions 1 to 12 only, so 13 is just past the range.
    Action tooFar = act(13, 0, 0, 0, "0", 0);
    Action fct = act(1, 0, 0, 0, "0", 0);
    fct.actiefct = 17;
    Action group = act(1, 0, 0, 0, "0", 0);
    group.actiegroep = 16;
    Action address = act(1, 0, 0, 0, "0", 0);
    // 256 is one past the largest byte value.
    address.actieadres = 256;
    struct Case {
        const char* name;
        Action a;
        Encoding e;
        const char* mentions;
    };
    // Each reason must contain the given fragment: the day name that the encoding cannot hold, the
    // allowed range, or the name of the field that is out of range.
    const Case cases[] = {
        {"relay 8", act(1, 0, 0, 0, "8", 0), Encoding::Relay, "Maandag t/m vrijdag"},
        {"relay 9", act(1, 0, 0, 0, "9", 0), Encoding::Relay, "Maandag t/m zaterdag"},
        {"relay A", act(1, 0, 0, 0, "A", 0), Encoding::Relay, "Zaterdag en zondag"},
        {"layout A, A", act(1, 0, 0, 0, "A", 0), Encoding::LayoutA, "Zaterdag en zondag"},
        {"relay 13", tooFar, Encoding::Relay, "1 tot 12"},
        {"touch 97", act(97, 0, 0, 0, "0", 0), Encoding::LayoutB, "1 tot 96"},
        {"touch 0", act(0, 0, 0, 0, "0", 0), Encoding::LayoutB, "1 tot 96"},
        {"sec 60", act(1, 0, 0, 60, "0", 0), Encoding::LayoutB, "sec"},
        {"min -1", act(1, 0, -1, 0, "0", 0), Encoding::LayoutB, "min"},
        {"uur 24", act(1, 24, 0, 0, "0", 0), Encoding::Relay, "uur"},
        {"dag 32", act(1, 0, 0, 0, "0", 0, 32), Encoding::LayoutB, "dag"},
        {"maand 13", act(1, 0, 0, 0, "0", 0, 0, 13), Encoding::LayoutB, "maand"},
        {"on/off 2 on a touch screen", act(1, 0, 0, 0, "0", 2), Encoding::LayoutB, "actieaan_af"},
        {"on/off 3 on a relay", act(1, 0, 0, 0, "0", 3), Encoding::Relay, "actieaan_af"},
        {"function 17", fct, Encoding::LayoutB, "actiefct"},
        {"group 16", group, Encoding::LayoutB, "actiegroep"},
        {"address 256", address, Encoding::Relay, "actieadres"},
        {"day code B", act(1, 0, 0, 0, "B", 0), Encoding::LayoutB, "dagcode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // check() returns an empty string for an action it accepts; otherwise it returns the
        // reason.
        const QString why = check(c.a, c.e);
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.mentions))) << why.toStdString();
    }
    // Owner bounds: 255 and 15 are accepted, while 256 and 16 are refused.
    EXPECT_FALSE(checkOwner({256, 3}).isEmpty());
    EXPECT_FALSE(checkOwner({40, 16}).isEmpty());
    EXPECT_TRUE(checkOwner({255, 15}).isEmpty());
}

// The program's ascii.dbf, written from its source beside the program.
class ClockTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ascii.txt holds tab-separated rows, with '#' comment lines and blank lines, and a header
        // row before the data.
        QFile f(testpaths::source("/data/ascii.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // teken holds one character; each code column holds three characters.
        const TableSchema s{"ascii.dbf", {{"teken", 'C', 1}, {"pc", 'C', 3}, {"disp", 'C', 3}, {"tc", 'C', 3}}};
        ASSERT_TRUE(writeEmptyTable(s, dir.file(QStringLiteral("ascii.dbf"))));
        t.TableName = QStringLiteral("ascii.dbf");
        t.DatabaseName = dir.path();
        t.Open();
        bool header = true;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
                continue;
            // The first line that is not a comment or blank is the header, and it is skipped.
            if (header) {
                header = false;
                continue;
            }
            const QStringList c = line.split(QLatin1Char('\t'));
            // Each row must have exactly four tab-separated fields; raw is printed so that a bad
            // row can be found.
            ASSERT_EQ(c.size(), 4) << raw.constData();
            t.Append();
            t.FieldByName(QStringLiteral("teken")).setAsString(c[0]);
            t.FieldByName(QStringLiteral("pc")).setAsString(c[1]);
            t.FieldByName(QStringLiteral("disp")).setAsString(c[2]);
            t.FieldByName(QStringLiteral("tc")).setAsString(c[3]);
            t.Post();
        }
    }
    QList<int> codes(const QString& name)
    {
        // Looks characters up in the tc column only.
        const chars::CharTable tc(&t, QStringLiteral("tc"));
        QList<int> out;
        QString why;
        // EXPECT rather than ASSERT, because this helper returns a value.
        EXPECT_TRUE(textCodes(tc, name, &out, &why)) << why.toStdString();
        return out;
    }
    testutil::TempDir dir;
    TTable t;
};

TEST_F(ClockTextTest, NameCodedCutPaddedAndPlaced)
{
    // An 11-character name, padded with zero codes up to 16.
    const QList<int> lamp = codes(QStringLiteral("Lamp keuken"));
    // Eight words for action 1. Each carries two codes, and the location bytes run from 80 to 87
    // in block 63; the last two words are padding.
    EXPECT_EQ(textWords(kTouch, 1, lamp).toHex(' '),
              fromHex("28F3 2C41 8063 28F3 4D50 8163 28F3 004B 8263 28F3 4555 8363 28F3 4B45 8463 28F3 4E00 8563 "
                      "28F3 0000 8663 28F3 0000 8763")
                  .toHex(' '));
    // Action 17 starts the second block, action 85 lies at A0..A7 of the last.
    const QByteArray a17 = textWords(kTouch, 17, lamp);
    // Each text action takes eight words. Action 85 is the last one that checkTextAction()
    // accepts.
    const QByteArray a85 = textWords(kTouch, 85, lamp);
    for (int k = 0; k < 8; ++k) {
        // Byte 4 of each six-byte word is the location and byte 5 is the block.
        EXPECT_EQ(uint8_t(a17[6 * k + 4]), 0x80 + k);
        EXPECT_EQ(uint8_t(a17[6 * k + 5]), 0x64);
        EXPECT_EQ(uint8_t(a85[6 * k + 4]), 0xA0 + k);
        EXPECT_EQ(uint8_t(a85[6 * k + 5]), 0x68);
    }
    // Twenty characters are cut to sixteen; a character without a row is coded 0.
    EXPECT_EQ(codes(QStringLiteral("ABCDEFGHIJKLMNOPQRST")).size(), 16);
    // The sixteenth letter is P, so the codes after it are cut off.
    EXPECT_EQ(codes(QStringLiteral("ABCDEFGHIJKLMNOPQRST")).last(), 48);   // "P"
    // é has no row in the table, so it is coded 0 while its neighbours keep their codes.
    EXPECT_EQ(codes(QStringLiteral("A\u00E9B")).mid(0, 3), (QList<int>{33, 0, 34}));
    EXPECT_TRUE(checkTextAction(85).isEmpty());
    EXPECT_FALSE(checkTextAction(86).isEmpty());
    EXPECT_FALSE(checkTextAction(0).isEmpty());
}

TEST_F(ClockTextTest, CodeThatIsNoByteRefusedNamingTheCharacter)
{
    // A row whose tc code, 300, cannot fit in a byte.
    t.Append();
    t.FieldByName(QStringLiteral("teken")).setAsString(QStringLiteral("x"));
    t.FieldByName(QStringLiteral("tc")).setAsString(QStringLiteral("300"));
    t.Post();
    const chars::CharTable tc(&t, QStringLiteral("tc"));
    QList<int> out;
    QString why;
    // The name contains "x", so the lookup must reach the bad row and fail.
    EXPECT_FALSE(textCodes(tc, QStringLiteral("box"), &out, &why));
    // The reason quotes the character and names the column.
    EXPECT_TRUE(why.contains(QStringLiteral("\"x\""))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("tc"))) << why.toStdString();
}

TEST(ModuleClockWords, BcdCellsChecksAndCommands)
{
    // bcd() puts each decimal digit in its own nibble, so 59 becomes 0x59.
    EXPECT_EQ(bcd(59), 0x59);
    EXPECT_EQ(bcd(23), 0x23);
    EXPECT_EQ(bcd(0), 0x00);
    // The fields are, in order, ss, mm, uu, wd, dd, mm, jj, as the failure cases show. Hence the
    // words 0905 (9 s, 5 min), 1406 (14 h, weekday 6), 0703 (day 7, March) and 0900 (year 2009 as
    // 09).
    const ClockSetting c{9, 5, 14, 6, 7, 3, 2009};
    EXPECT_EQ(clockSettingWords(kTouch, c, false).toHex(' '),
              fromHex("28F3 0905 7800 28F3 1406 7900 28F3 0703 7A00 28F3 0900 7B00").toHex(' '));
    // The flag changes only the location bytes, from 78–7B to 3D–40; the data bytes stay the same.
    EXPECT_EQ(clockSettingWords(kTouch, c, true).toHex(' '),
              fromHex("28F3 0905 3D00 28F3 1406 3E00 28F3 0703 3F00 28F3 0900 4000").toHex(' '));
    struct Bad {
        ClockSetting c;
        const char* field;
    };
    // Each field is tried one step past both ends of its range; years must lie from 2000 to 2099.
    const Bad bad[] = {{{60, 0, 0, 1, 1, 1, 2009}, "ss"},  {{-1, 0, 0, 1, 1, 1, 2009}, "ss"},
                       {{0, 60, 0, 1, 1, 1, 2009}, "mm"},  {{0, 0, 24, 1, 1, 1, 2009}, "uu"},
                       {{0, 0, 0, 0, 1, 1, 2009}, "wd"},   {{0, 0, 0, 8, 1, 1, 2009}, "wd"},
                       {{0, 0, 0, 1, 0, 1, 2009}, "dd"},   {{0, 0, 0, 1, 32, 1, 2009}, "dd"},
                       {{0, 0, 0, 1, 1, 13, 2009}, "mm"},  {{0, 0, 0, 1, 1, 0, 2009}, "mm"},
                       {{0, 0, 0, 1, 1, 1, 1999}, "jj"},   {{0, 0, 0, 1, 1, 1, 2100}, "jj"}};
    for (const Bad& b : bad) {
        const QString why = check(b.c);
        // The reason names the field in the form ": ss (", so a wrong field name fails the test.
        EXPECT_TRUE(why.contains(QStringLiteral(": %1 (").arg(QString::fromLatin1(b.field)))) << why.toStdString();
    }
    // The upper end of every range is accepted.
    EXPECT_TRUE(check(ClockSetting{59, 59, 23, 7, 31, 12, 2099}).isEmpty());
    EXPECT_EQ(setClock(kTouch), fromHex("11E0 28D3"));
    // The first byte rises by one for each step of the second argument: 1 gives 29 and 6 gives 2E.
    EXPECT_EQ(clockReadBack(kTouch, 1), fromHex("29E0 28D3"));
    EXPECT_EQ(clockReadBack(kTouch, 6), fromHex("2EE0 28D3"));
}

TEST(ClockDayCodes, NamesAndCodesInListOrder)
{
    // There are eleven day codes, "0" to "9" and "A". An unknown code gives an empty name, and an
    // unknown name gives no code.
    EXPECT_EQ(dayNames().size(), 11);
    EXPECT_EQ(dayNameOf(QStringLiteral("A")), QStringLiteral("Zaterdag en zondag"));
    EXPECT_EQ(dayNameOf(QStringLiteral("0")), QStringLiteral("Alle dagen"));
    EXPECT_EQ(dayNameOf(QStringLiteral("B")), QString());
    EXPECT_EQ(dayCodeOf(QStringLiteral("Maandag t/m zaterdag")), QStringLiteral("9"));
    EXPECT_EQ(dayCodeOf(QStringLiteral("Maandagen")), std::nullopt);
    // dayCodeValue reads "A" as 10. Empty text gives no value.
    EXPECT_EQ(dayCodeValue(QStringLiteral("A")), 10);
    EXPECT_EQ(dayCodeValue(QStringLiteral("7")), 7);
    EXPECT_EQ(dayCodeValue(QStringLiteral("")), std::nullopt);
}

} // namespace
