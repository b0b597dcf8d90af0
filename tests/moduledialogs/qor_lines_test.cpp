// The input module's line encoding, expected read-back bytes, checks, choosers and answer
// decoding, without a window.
#include "moduledialogs/qor_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace vtl;
using namespace vtl::qor;

// Lets expected bytes be written as spaced hex. The spaces are removed before QByteArray::fromHex.
QByteArray hx(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// Every line sits on module 1/9, switch 1, register 1. Only function, flank, group, address and
// the on flag vary, and on is stored as "1" or "0" like the On_Off field.
Line line(const QString& functie, const QString& flank, int groep, int adres, bool on = true)
{
    Line l;
    l.naam = QStringLiteral("Ingang hal");
    l.printgr = QStringLiteral("1");
    l.printad = QStringLiteral("9");
    l.schak = QStringLiteral("1");
    l.reg = QStringLiteral("1");
    l.volgnum = QStringLiteral("3");
    l.functie = functie;
    l.flank = flank;
    l.groep = QString::number(groep);
    l.adres = QString::number(adres);
    l.onOff = on ? QStringLiteral("1") : QStringLiteral("0");
    return l;
}

// One row of the encoding table. pulsen is the count passed next to the line, and each byte string
// holds only a word's two data bytes.
struct QorLineCase {
    const char* name;
    const char* functie;
    const char* flank;
    int groep, adres;
    bool on;
    int pulsen;
    const char* second;   // the second word's data bytes
    const char* first;    // the first word's data bytes
};

TEST(QorLines, EncodesEachLineKind)
{
    // The unknown and empty flanks encode alike. The inactive line gives all-zero data although
    // its target is filled. In this table the pulse count appears only in the pulse counter's
    // second word (05).
    const QorLineCase cases[] = {
        {"set on closing", "Set", "Sluiten", 2, 20, true, 3, "82 00", "14 32"},
        {"inverse follow", "Invers volgen", "Uitgang", 0, 5, true, 3, "C4 00", "05 00"},
        {"follow", "Volgen", "Uitgang", 0, 5, true, 3, "C0 00", "05 00"},
        {"pulse counter takes the window's count", "---", "Pulsteller", 0, 0, true, 5, "A0 05", "00 00"},
        {"pulse reaction", "Set", "Reactie pulsteller", 1, 4, true, 5, "82 00", "04 31"},
        {"unknown flank", "Set", "Iets", 1, 4, true, 5, "80 00", "04 31"},
        {"empty flank", "Set", "", 1, 4, true, 5, "80 00", "04 31"},
        {"measured value", "Meetwaarde", "Kort drukken", 3, 7, true, 0, "84 00", "07 73"},
        {"long press", "Data", "Lang drukken", 0, 9, true, 0, "88 00", "09 E0"},
        {"inactive line", "Set", "Sluiten", 2, 20, false, 5, "00 00", "00 00"},
    };
    for (const QorLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Line l = line(QString::fromLatin1(c.functie), QString::fromLatin1(c.flank), c.groep, c.adres, c.on);
        // Every case passes checkLine, the inactive one included.
        EXPECT_TRUE(checkLine(l).isEmpty());
        // Both telegrams share the same head, and the first word's data comes first. For "set on
        // closing" the sequence is 09 F1 14 32 03 00 09 F1 82 00 04 00.
        const QByteArray want = hx("09 F1") + hx(c.first) + hx("03 00 09 F1") + hx(c.second) + hx("04 00");
        EXPECT_EQ(lineTelegrams(l, c.pulsen).toHex(' '), want.toHex(' '));
        // expectedBytes returns the four data bytes in that order. Offsets 2 and 3 hold the first
        // word and 8 and 9 the second, skipping the heads and the 03 00 between them.
        const auto e = expectedBytes(l, c.pulsen);
        EXPECT_EQ(e[0], uint8_t(want[2]));
        EXPECT_EQ(e[1], uint8_t(want[3]));
        EXPECT_EQ(e[2], uint8_t(want[8]));
        EXPECT_EQ(e[3], uint8_t(want[9]));
    }
}

TEST(QorLines, RefusesWhatDoesNotFitAByte)
{
    struct Bad { const char* name; const char* field; const char* value; const char* message; };
    // Each message names the field and its range. Line fields also name the switch and register,
    // module fields do not. A value that is no number ("***") gets the same message as one out of
    // range.
    const Bad cases[] = {
        {"group 20", "groep", "20", "Groep van schakelaar 1, register 1 moet een geheel getal van 0 tot 15 zijn."},
        {"address 300", "adres", "300", "Adres van schakelaar 1, register 1 moet een geheel getal van 0 tot 255 zijn."},
        {"module address 256", "printad", "256", "Adres van de module moet een geheel getal van 0 tot 255 zijn."},
        {"module group 16", "printgr", "16", "Groep van de module moet een geheel getal van 0 tot 15 zijn."},
        {"damaged number", "adres", "***", "Adres van schakelaar 1, register 1 moet een geheel getal van 0 tot 255 zijn."},
    };
    // Each case starts from a valid line and damages exactly one field, so the message can only
    // come from that field.
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.name);
        Line l = line(QStringLiteral("Set"), QStringLiteral("Sluiten"), 2, 20);
        const QString v = QString::fromLatin1(b.value);
        const QString f = QString::fromLatin1(b.field);
        if (f == QLatin1String("groep")) l.groep = v;
        if (f == QLatin1String("adres")) l.adres = v;
        if (f == QLatin1String("printad")) l.printad = v;
        if (f == QLatin1String("printgr")) l.printgr = v;
        EXPECT_EQ(checkLine(l), QString::fromUtf8(b.message));
    }
    // An inactive line sends 00 00 whatever its target holds.
    Line off = line(QStringLiteral("Set"), QStringLiteral("Sluiten"), 20, 300, false);
    // The range checks do not apply to an inactive line: group 20 and address 300 pass here.
    EXPECT_TRUE(checkLine(off).isEmpty());
}

TEST(QorLines, TimerBlockAndFactoryWords)
{
    // The numeric arguments reappear as data bytes, 10 and 4 as 0A 04 and 50 and 3 as 32 03, after
    // the same 09 F1 head as the module 1/9 lines above.
    EXPECT_EQ(timerTelegrams(9, 1, 10, 4), hx("09 F1 0A 04 02 00"));
    EXPECT_EQ(blockTelegrams(9, 1, 50, 3), hx("09 F1 32 03 43 00"));
    // factoryHead takes no arguments, so this sequence is fixed.
    EXPECT_EQ(factoryHead(), hx("FF FF 02 B0 01 00 02 F0 03 03 02 00"));
}

TEST(QorLines, FlankChooserByRegisterSwitchAndRole)
{
    // Register 1 offers seven flanks and register 2 five, and row 6 of register 1 yields
    // "Pulsteller". The list headed by 7 offers only the output line, and flankChoice then returns
    // "Uitgang".
    EXPECT_EQ(flankItems(1, 1, 0).size(), 7);
    EXPECT_EQ(flankItems(1, 7, 0), QStringList{QStringLiteral("Deze aansluiting dient als Uitgang")});
    EXPECT_EQ(flankItems(2, 1, 0).size(), 5);
    // A role of 2 reduces register 3 to the single pulse reaction. A role of 5 leaves register 4
    // with nothing to choose.
    EXPECT_EQ(flankItems(3, 1, 2), QStringList{QStringLiteral("Actie uitvoeren bij pulsteller compleet")});
    EXPECT_TRUE(flankItems(4, 1, 5).isEmpty());
    EXPECT_EQ(flankChoice(1, 1, 0, 6), QStringLiteral("Pulsteller"));
    EXPECT_EQ(flankChoice(1, 8, 0, 0), QStringLiteral("Uitgang"));
    EXPECT_EQ(flankChoice(2, 1, 1, 1), QStringLiteral("Reactie bij reset"));
    EXPECT_EQ(flankChoice(2, 1, 2, 0), QStringLiteral("Reactie pulsteller"));
    // A row past the end gives an empty string: register 2 with role 2 has "Reactie pulsteller" at
    // row 0 only.
    EXPECT_TRUE(flankChoice(2, 1, 2, 1).isEmpty());
    // functionChoice maps a flank and a row to a function: row 1 after "Uitgang" is "Invers
    // volgen", and row 0 after "Sluiten" is "Basis".
    EXPECT_EQ(functionChoice(QStringLiteral("Uitgang"), 1), QStringLiteral("Invers volgen"));
    EXPECT_EQ(functionChoice(QStringLiteral("Sluiten"), 0), QStringLiteral("Basis"));
    EXPECT_EQ(functionItems(QStringLiteral("Openen")).size(), 15);
}

TEST(QorLines, DecodesConnectionsAndContacts)
{
    // 5 is binary 101, so contacts 0 and 2 are marked.
    const auto in = inputsOf(5);
    EXPECT_EQ((std::array<bool, 6>{true, false, true, false, false, false}), in);
    const std::array<bool, 6> none{};
    auto c = contactCaptions(0, none);
    for (const QString& s : c)
        EXPECT_EQ(s, QStringLiteral("Open"));
    // 33 sets bits 0 and 5, so contacts 0 and 5 read "Gesloten". The added 128 sets bit 7, outside
    // the six contacts, and changes none of them.
    c = contactCaptions(33 + 128, none);
    EXPECT_EQ(c[0], QStringLiteral("Gesloten"));
    EXPECT_EQ(c[5], QStringLiteral("Gesloten"));
    EXPECT_EQ(c[1], QStringLiteral("Open"));
    const std::array<bool, 6> outputs{true, false, false, false, false, true};
    // For contacts marked as outputs the texts turn around: a set bit reads "Led uit" and a clear
    // bit reads "Led aan".
    c = contactCaptions(33, outputs);
    EXPECT_EQ(c[0], QStringLiteral("Led uit"));
    c = contactCaptions(0, outputs);
    EXPECT_EQ(c[5], QStringLiteral("Led aan"));
}

} // namespace
