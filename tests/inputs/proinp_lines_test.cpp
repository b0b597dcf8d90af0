// Line encoders, codes, range checks, walks, clearing and the clipboard of inputs.dbf lines.
#include "proinp_fixture.h"

namespace inputstest {
namespace {

using namespace vtl::proinp;

// An active line that encodes cleanly: Set to address 12, group 0, on switch 3, register 2 of
// board 20 in board group 1. Each case below changes only what it tests.
InputLine board20Line()
{
    InputLine l;
    l.printnumme = 20;
    l.printgroep = 1;
    l.schakelaar = 3;
    l.reg = 2;
    l.adres = 12;
    l.groep = 0;
    l.functie = QStringLiteral("Set");
    l.fcttext = 4;
    l.flktext = 1;
    l.iotext = 1;
    l.aanaf = 1;
    return l;
}

TEST(InputLineEncoders, GiveTheTelegramsOfBothMethods)
{
    struct Case {
        const char* name;
        std::function<QByteArray()> make;
        const char* hex;
    };
    // The 0c30 word of the first case is address 12 and then 0x30, the byte that fcttext 4 gives,
    // (4 − 1) × 16, with group 0 added.
    const QList<Case> cases = {
        {"method 1, Set to 12/0, closing contact", [] { return InputRegisterWrite1(board20Line(), FunctionSource::Text); },
         "14f2 0c30 8211"},
        {"method 1, inactive line",
         [] {
             // With Aan_Af 0, the address and function word is zeroed while the board and register
             // bytes stay.
             InputLine l = board20Line();
             l.aanaf = 0;
             return InputRegisterWrite1(l, FunctionSource::Text);
         },
         "14f2 0000 8211"},
        {"method 1, output line Reset actief invers",
         [] {
             // Compared with the base line's 0x82, edge code 10 and an output line give 0xC6: 0x80
             // plus 6 from the method 1 table below, plus 0x40 for i_otext 2.
             InputLine l = board20Line();
             l.iotext = 2;
             l.flktext = 10;
             return InputRegisterWrite1(l, FunctionSource::Text);
         },
         "14f2 0c30 c611"},
        {"method 2, long press with data and time",
         [] {
             // In the second telegram, the control byte is 0x80 + 12 for edge code 13 plus Ndata
             // 16, so 140 + 16 = 156 = 0x9C, followed by Ntijd 5.
             InputLine l = board20Line();
             l.flktext = 13;
             l.ndata = 16;
             l.ntijd = 5;
             return InputRegisterWrite2(l);
         },
         "14f1 0c30 1800 14f1 9c05 1900"},
        {"method 2, inactive line: both words zero",
         [] {
             // An inactive line in method 2 zeroes both value words while the framing bytes stay.
             InputLine l = board20Line();
             l.aanaf = 0;
             l.ndata = 16;
             l.ntijd = 5;
             return InputRegisterWrite2(l);
         },
         "14f1 0000 1800 14f1 0000 1900"},
        {"function text 'toggle' is no function name: 0",
         [] {
             // Lowercase "toggle" read as text gives function byte 0, so only group 1 is left:
             // 0x01. Read from fcttext 3, the same line gets (3 − 1) × 16 = 0x20, and 0x20 + 1 =
             // 0x21.
             InputLine l;
             l.printnumme = 10, l.printgroep = 0, l.schakelaar = 2, l.reg = 1, l.adres = 5, l.groep = 1;
             l.functie = QStringLiteral("toggle"), l.fcttext = 3, l.flktext = 1, l.iotext = 1, l.aanaf = 1;
             return InputRegisterWrite1(l, FunctionSource::Text);
         },
         "0af1 0501 8200"},
        {"the same line from fcttext 3: Toggle",
         [] {
             InputLine l;
             l.printnumme = 10, l.printgroep = 0, l.schakelaar = 2, l.reg = 1, l.adres = 5, l.groep = 1;
             l.functie = QStringLiteral("toggle"), l.fcttext = 3, l.flktext = 1, l.iotext = 1, l.aanaf = 1;
             return InputRegisterWrite1(l, FunctionSource::Fcttext);
         },
         "0af1 0521 8200"},
        {"clearing a line (board emptied)",
         [] { return InputRegisterClear(board20Line()); }, "14f2 0000 0011"},
    };
    // The expected hex is grouped for reading, and its spaces are dropped before it is compared
    // with the output of toHex.
    for (const Case& c : cases)
        EXPECT_EQ(c.make().toHex(), QByteArray(c.hex).replace(' ', "")) << c.name;
}

TEST(InputLineEncoders, EdgeCodesGiveTheBitsOfTheirMethod)
{
    // Low bits for each edge code from 0 to 17 in each method; method 1 gives 0 for codes 12 to
    // 17, which only method 2 encodes.
    const int m1[18] = {0, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0};
    const int m2[18] = {0, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 4, 12, 16, 16, 8, 32};
    for (int code = 0; code < 18; ++code) {
        InputLine l = board20Line();
        l.flktext = code;
        // Byte 4 is the control byte of the single method 1 telegram, and byte 8 is the control
        // byte of the second method 2 telegram.
        EXPECT_EQ(uint8_t(InputRegisterWrite1(l, FunctionSource::Text).at(4)), 0x80 + m1[code]) << code;
        EXPECT_EQ(uint8_t(InputRegisterWrite2(l).at(8)), 0x80 + m2[code]) << code;
    }
    // Codes outside 0 to 17 give 0.
    EXPECT_EQ(edgeBits(18, 2), 0);
    EXPECT_EQ(edgeBits(-1, 1), 0);
    EXPECT_EQ(edgeTable().size(), 18);
    EXPECT_STREQ(edgeTable()[10].text, "Reset actief invers");
}

TEST(InputLineEncoders, FunctionByteFromFcttextAndNames)
{
    // Fcttext values 1 to 16 fill the high nibble with (f − 1) × 16, so 1 gives 0 and 16 gives
    // 240, while -1, 0 and 17 give 0.
    for (int f = -1; f <= 17; ++f)
        EXPECT_EQ(functionByteOfFcttext(f), f >= 1 && f <= 16 ? (f - 1) * 16 : 0) << f;
    ASSERT_EQ(functionNames().size(), 16);
    EXPECT_EQ(functionNames().first(), QStringLiteral("Basis"));
    EXPECT_EQ(functionNames()[11], QStringLiteral("Techniek"));
    EXPECT_EQ(functionNames().last(), QStringLiteral("Program"));
}

TEST(InputLineChecks, RefuseWhatWouldWrapIntoAnotherByte)
{
    struct Case {
        const char* name;
        std::function<void(InputLine&)> change;
        FunctionSource src;
        int method;
        const char* part;   // nullptr: accepted
    };
    // Each message starts with the line's switch and register and names the value that does not
    // fit. Inactive lines, Ntijd under method 1, and group 20 on a line with no function all pass.
    const QList<Case> cases = {
        {"as built", [](InputLine&) {}, FunctionSource::Text, 1, nullptr},
        {"address 300", [](InputLine& l) { l.adres = 300; }, FunctionSource::Text, 1, "het adres 300"},
        {"group 16 with a function", [](InputLine& l) { l.groep = 16; }, FunctionSource::Text, 1, "de groep 16"},
        {"group 16 with fcttext", [](InputLine& l) { l.groep = 16; }, FunctionSource::Fcttext, 1, "de groep 16"},
        {"group 20 without function",
         [](InputLine& l) {
             l.groep = 20;
             l.functie.clear();
             l.fcttext = 0;
         },
         FunctionSource::Fcttext, 1, nullptr},
        {"board group 16", [](InputLine& l) { l.printgroep = 16; }, FunctionSource::Text, 1, "de printgroep 16"},
        {"board address 256", [](InputLine& l) { l.printnumme = 256; }, FunctionSource::Text, 2, "het printnummer 256"},
        {"switch 0", [](InputLine& l) { l.schakelaar = 0; }, FunctionSource::Text, 1, "de schakelaar 0"},
        {"register 6", [](InputLine& l) { l.reg = 6; }, FunctionSource::Text, 2, "het register 6"},
        {"time 256 by method 2", [](InputLine& l) { l.ntijd = 256; }, FunctionSource::Text, 2, "Ntijd"},
        {"time 256 by method 1 is not sent", [](InputLine& l) { l.ntijd = 256; }, FunctionSource::Text, 1, nullptr},
        {"data byte pushing the control byte past 255",
         [](InputLine& l) {
             // Edge code 13 gives a control byte of 0x80 + 12 = 140, and Ndata 120 raises it to
             // 260, past 255.
             l.ndata = 120;
             l.flktext = 13;
         },
         FunctionSource::Text, 2, "stuurbyte"},
        {"inactive line with address 300", [](InputLine& l) {
             l.adres = 300;
             l.aanaf = 0;
         },
         FunctionSource::Text, 1, nullptr},
    };
    for (const Case& c : cases) {
        InputLine l = board20Line();
        c.change(l);
        const auto msg = checkLine(l, c.src, c.method);
        if (!c.part) {
            EXPECT_FALSE(msg.has_value()) << c.name << ": " << msg.value_or(QString()).toStdString();
        } else {
            ASSERT_TRUE(msg.has_value()) << c.name;
            EXPECT_TRUE(msg->contains(QLatin1String(c.part))) << c.name << ": " << msg->toStdString();
            EXPECT_TRUE(msg->startsWith(QStringLiteral("Schakelaar %1, register %2").arg(l.schakelaar).arg(l.reg)))
                << msg->toStdString();
        }
    }
}

TEST(LineColours, FollowSwitchCountAndLastLine)
{
    EXPECT_EQ(lineColour(1, 1, 8), QColor(166, 202, 240));
    EXPECT_FALSE(lineColour(2, 1, 8).isValid());
    EXPECT_EQ(lineColour(5, 1, 4), QColor(254, 115, 107));
    EXPECT_EQ(lineColour(6, 3, 4), QColor(254, 99, 90));
    EXPECT_EQ(lineColour(8, 5, 4), QColor(230, 237, 82));
    EXPECT_EQ(lineColour(8, 5, 8), QColor(230, 237, 82));
    EXPECT_EQ(lineColour(3, 2, 4), QColor(166, 202, 240));
}

using Walks = ProinpFixture;

TEST_F(Walks, BoardAndSwitchStartWalksEndOnTheirFirstLine)
{
    addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
    addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.5"));
    // rec(1, 8, 5) = 80 is Living's last line, and the walk goes back to record 41.
    go(rec(1, 8, 5));
    boardStartWalk(*t);
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    // Starting inside switch 1 still ends on register 1 of switch 1.
    go(rec(1, 1, 3));
    boardStartWalk(*t);
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    go(rec(0, 4, 4));
    switchStartWalk(*t);
    EXPECT_EQ(t->RecNo(), rec(0, 4, 1));
}

TEST_F(Walks, CollectingRefusesIncompleteBoardsAndLeavesTheTableWhereItWas)
{
    // Hal has 39 lines, records 1 to 39, so rec() no longer holds: Living is 40 to 79, and Keuken,
    // with 23 lines, is 80 to 102 and ends at switch 5, register 3.
    addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"), 8, true, 39);
    addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.5"));
    addBoard(30, 1, QStringLiteral("Keuken"), QStringLiteral("zu_1.5"), 8, true, 23);
    QList<InputLine> lines;
    QString why;

    // Record 5 lies in the short Hal board, so it is refused: the board is named in why, lines
    // stays empty and the cursor does not move.
    go(5);
    EXPECT_FALSE(collectLines(*t, 40, &lines, &why));
    EXPECT_EQ(t->RecNo(), 5);
    EXPECT_TRUE(why.contains(QStringLiteral("10,Hal"))) << why.toStdString();
    EXPECT_TRUE(lines.isEmpty());

    go(39 + 17);
    // Record 56 lies in the complete Living board, so 40 lines are collected and the cursor ends
    // on the board's first record, 40.
    ASSERT_TRUE(collectLines(*t, 40, &lines, &why));
    EXPECT_EQ(t->RecNo(), 40);
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines.last().schakelaar, 8);
    EXPECT_EQ(lines.last().reg, 5);

    go(79 + 3);   // the last board, cut short after switch 5 register 3
    EXPECT_FALSE(collectLines(*t, 40, &lines, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("eindigt te vroeg"))) << why.toStdString();
    EXPECT_EQ(t->RecNo(), 82);

    go(79 + 22);  // switch 5 register 2 of the last board: its switch is incomplete
    // With 5 lines asked for, one switch is collected; record 101 is switch 5, register 2 of
    // Keuken, whose switch 5 has only three registers.
    EXPECT_FALSE(collectLines(*t, 5, &lines, &why));
    go(79 + 12);  // switch 3 register 2: complete
    ASSERT_TRUE(collectLines(*t, 5, &lines, &why));
    // Record 91 is switch 3, register 2, and success leaves the cursor on register 1, record 90.
    EXPECT_EQ(t->RecNo(), 79 + 11);
}

TEST_F(Walks, ClearingAndPastingKeepTheFieldsThatPlaceALine)
{
    // Hal gets progf1 6 and Living gets 4, so the test can see that pasting keeps the target's
    // value.
    addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"), 6);
    addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.5"), 4);
    setToggleLine(rec(0, 2, 3));
    setLine(rec(0, 2, 3), {{"Naamkontak", "bij de deur"}, {"Ndata", 3}, {"Ntijd", 7}, {"volgnum", 12}, {"progf2", 1}});

    go(rec(0, 2, 3));
    const RegisterBuffer b = copyLine(*t);
    EXPECT_EQ(b.functie, QStringLiteral("Toggle"));
    EXPECT_EQ(b.volgnum, QStringLiteral("12"));
    EXPECT_EQ(b.ntijd, 7);

    go(rec(1, 7, 4));
    // Record rec(1, 7, 4) = 74 keeps Living's name, numbers, switch, register, volgnum and progf1,
    // and takes its function, target, time and contact name from the copy.
    pasteLine(*t, b);
    EXPECT_EQ(text(rec(1, 7, 4), "Naammodule"), QStringLiteral("Living"));
    EXPECT_EQ(field(rec(1, 7, 4), "Printnumme"), 20);
    EXPECT_EQ(field(rec(1, 7, 4), "Printgroep"), 1);
    EXPECT_EQ(field(rec(1, 7, 4), "Schakelaar"), 7);
    EXPECT_EQ(field(rec(1, 7, 4), "Register"), 4);
    EXPECT_EQ(field(rec(1, 7, 4), "volgnum"), 0);
    EXPECT_EQ(field(rec(1, 7, 4), "progf1"), 4);
    EXPECT_EQ(text(rec(1, 7, 4), "Functie"), QStringLiteral("Toggle"));
    EXPECT_EQ(field(rec(1, 7, 4), "adres"), 5);
    EXPECT_EQ(field(rec(1, 7, 4), "Groep"), 1);
    EXPECT_EQ(field(rec(1, 7, 4), "Ntijd"), 7);
    EXPECT_EQ(text(rec(1, 7, 4), "Naamkontak"), QStringLiteral("bij de deur"));

    go(rec(0, 2, 3));
    // Clearing empties the function, target, texts and times, but keeps the switch, register,
    // progf1, volgnum and board name.
    clearLine(*t);
    t->Post();
    for (const char* f : {"Functie", "uitgang", "Flank", "In_Out", "Naamkontak"})
        EXPECT_EQ(text(rec(0, 2, 3), f), QString()) << f;
    for (const char* f : {"adres", "Groep", "Aan_Af", "fcttext", "flktext", "i_otext", "Ndata", "Ntijd", "progf2"})
        EXPECT_EQ(field(rec(0, 2, 3), f), 0) << f;
    EXPECT_EQ(field(rec(0, 2, 3), "Schakelaar"), 2);
    EXPECT_EQ(field(rec(0, 2, 3), "Register"), 3);
    EXPECT_EQ(field(rec(0, 2, 3), "progf1"), 6);
    EXPECT_EQ(field(rec(0, 2, 3), "volgnum"), 12);
    EXPECT_EQ(text(rec(0, 2, 3), "Naammodule"), QStringLiteral("Hal"));
}

} // namespace
} // namespace inputstest
