// Programming lines and blocks from the logic window: the bytes that reach the bus, the pauses,
// and the refusals that send nothing.
#include "logic_fixture.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace logictest {
namespace {

using ProgramTest = LogicFixture;

TEST_F(ProgramTest, PregSendsTheCurrentLineAsItStandsAndStaysOnIt)
{
    relayBlock(QStringLiteral("Deur"), 2, 17);
    const int r = 9;
    set(r, {{"actadres", 40}, {"actGroep", 3}, {"fcttext", 4}, {"Aan_Af", 0}});
    t->setRecNo(r);
    t->Edit();
    t->FieldByName(QStringLiteral("actadres")).setAsInteger(41);   // not posted
    d->PregClick();
    EXPECT_EQ(sent(), hex("11 F2 29 33 09 00"));
    EXPECT_TRUE(twoBytesPerWrite());
    EXPECT_EQ(t->RecNo(), r);
    EXPECT_EQ(t->state(), TTable::dsEdit);
}

TEST_F(ProgramTest, PerLineRoutinesUseTheirRuleAndCell)
{
    relayBlock(QStringLiteral("R"), 1, 2);
    set(25, {{"actadres", 7}, {"actGroep", 2}, {"fcttext", 3}, {"Aan_Af", 1}});
    struct Case { void (TDomo_logica::*h)(); const char* bytes; };
    const Case cases[] = {{&TDomo_logica::PregClick, "02 F1 07 22 19 00"},
                          {&TDomo_logica::pk_lsensClick, "02 F1 07 22 19 00"},
                          {&TDomo_logica::p_k_sensClick, "02 F1 07 22 19 00"},
                          {&TDomo_logica::pk_dispClick, "02 F1 07 02 19 00"},
                          {&TDomo_logica::p_kan_cyclClick, "02 F1 07 22 46 00"},
                          {&TDomo_logica::p_kan_analoClick, "02 F1 07 82 1A 00"}};
    for (const Case& c : cases) {
        link.writes.clear();
        t->setRecNo(25);
        (d->*c.h)();
        EXPECT_EQ(sent(), hex(c.bytes)) << c.bytes;
    }
}

TEST_F(ProgramTest, RefusalsSendNothing)
{
    relayBlock(QStringLiteral("R"), 2, 17);
    registerBlock(QStringLiteral("X"), 2, 255, QStringLiteral("HOL5T"), 8);
    set(9, {{"actGroep", 16}, {"fcttext", 16}, {"Aan_Af", 1}});
    t->setRecNo(9);
    d->PregClick();
    t->setRecNo(1);   // "Vantrel" in expert mode on line 1 would re-address the module
    d->PregClick();
    t->setRecNo(53);  // host 255
    d->PregClick();
    d->PmodClick();
    EXPECT_TRUE(link.writes.isEmpty());
    ASSERT_EQ(ui->messages.size(), 4);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("record 9")));
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("\"AND\"")));
    // A marker afterwards does reach the link.
    set(9, {{"actGroep", 3}});
    t->setRecNo(9);
    d->PregClick();
    EXPECT_EQ(sent(), hex("11 F2 00 F3 09 00"));
}

TEST_F(ProgramTest, PmodProgramsTheHol5tBlockFromAnyLineAndEndsOnItsFirst)
{
    relayBlock(QStringLiteral("R"), 4, 59);
    const int first = registerBlock(QStringLiteral("Dimmer"), 4, 60, QStringLiteral("HOL5T"));
    relayBlock(QStringLiteral("R2"), 4, 61);
    set(first + 7, {{"actadres", 9}});
    t->setRecNo(first + 4);
    d->PmodClick();
    ASSERT_EQ(sent().size(), 48);
    EXPECT_EQ(sent().left(6), hex("3C F4 00 00 02 00"));
    EXPECT_EQ(sent().right(6), hex("3C F4 09 00 09 00"));
    EXPECT_EQ(sent(), expected(first, 8, logic::Rule::Register, 2));
    EXPECT_EQ(t->RecNo(), first);
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(ProgramTest, PmodSizesByBlockKind)
{
    const std::pair<const char*, int> kinds[] = {{"FEV", 88}, {"ArtSnd", 17}, {"Nuvo", 41}, {"NUVO", 0}};
    int a = 10;
    for (const auto& [kind, lines] : kinds) {
        link.writes.clear();
        const int first = registerBlock(QStringLiteral("M"), 1, a++, QString::fromLatin1(kind));
        t->setRecNo(first + 30);
        d->PmodClick();
        EXPECT_EQ(sent().size(), lines * 6) << kind;
        EXPECT_EQ(t->RecNo(), first) << kind;
    }
}

TEST_F(ProgramTest, DisplayBlockInThreeBurstsWithPausesOfTheirWireTime)
{
    const int first = registerBlock(QStringLiteral("Disp"), 3, 30, QStringLiteral("Temp"));
    struct Bar : logic::Progress {
        int steps = 0, hidden = 0;
        void step() override { ++steps; }
        void hide() override { ++hidden; }
    } designer, display;
    d->schermaanmaakWaiting = &designer;
    d->displayModBezig = &display;
    QList<int> sizesAtPause;
    duringPause = [&] { sizesAtPause.append(int(sent().size())); };
    t->setRecNo(first + 50);
    d->p_dispClick();
    EXPECT_EQ(sent().size(), 588);
    EXPECT_EQ(sent(), expected(first, 98, logic::Rule::Display, 2));
    EXPECT_EQ(pauses, (QList<int>{294, 306}));
    EXPECT_EQ(sizesAtPause, (QList<int>{31 * 6, 64 * 6}));
    EXPECT_EQ(designer.steps, 98);
    EXPECT_EQ(display.steps, 67);
    EXPECT_EQ(designer.hidden + display.hidden, 2);
    EXPECT_EQ(t->RecNo(), first);
}

TEST_F(ProgramTest, LightSensorAndSensorBlocks)
{
    const int ls = registerBlock(QStringLiteral("Licht"), 5, 1, QStringLiteral("Meetp"));
    t->setRecNo(ls + 88);
    d->p_lsensClick();
    EXPECT_EQ(sent(), expected(ls, 89, logic::Rule::Register, 2));
    EXPECT_EQ(pauses, QList<int>{294});
    link.writes.clear();
    const int s = registerBlock(QStringLiteral("Sens"), 5, 2, QStringLiteral("T"));
    set(s + 3, {{"actadres", 5}, {"Aan_Af", 0}});
    t->setRecNo(s + 10);
    d->p_sensClick();
    EXPECT_EQ(sent(), expected(s, 28, logic::Rule::Sensor, 2));
    EXPECT_EQ(t->RecNo(), s);
}

TEST_F(ProgramTest, CycleFromAnyStepButNotFromBeyond)
{
    const int first = relayBlock(QStringLiteral("R"), 3, 1);
    const int start = first + 19;
    set(start + 17, {{"actadres", 5}, {"actGroep", 1}, {"fcttext", 4}, {"Aan_Af", 1}});
    t->setRecNo(start + 17);   // "Cyclus17"
    ASSERT_EQ(field(start + 17, "actienaam"), QStringLiteral("Cyclus17"));
    d->progcycClick();
    ASSERT_EQ(sent().size(), 198);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(uint8_t(sent()[i * 6 + 4]), 0x41 + i);
    EXPECT_EQ(sent().mid(17 * 6, 6), hex("01 F3 05 31 52 00"));
    EXPECT_EQ(t->RecNo(), start);

    link.writes.clear();
    relayBlock(QStringLiteral("R2"), 3, 2);
    t->setRecNo(start + 34);   // the next module's line
    d->progcycClick();
    EXPECT_TRUE(link.writes.isEmpty());
}

TEST_F(ProgramTest, CycleCutByTheTableEndIsRefused)
{
    const int first = relayBlock(QStringLiteral("R"), 3, 1);
    // The last five steps are missing.
    for (int i = 0; i < 5; ++i) {
        t->Last();
        t->Delete();
    }
    t->setRecNo(first + 25);
    d->progcycClick();
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_EQ(ui->messages.size(), 1);
}

TEST_F(ProgramTest, AnalogueBlockFromAChannel)
{
    const int first = analogueBlock(QStringLiteral("Dim"), 0, 14);
    set(first + 2, {{"actadres", 3}, {"actGroep", 1}, {"Aan_Af", 1}});
    t->setRecNo(first + 5);   // channel 5
    d->p_analoogClick();
    ASSERT_EQ(sent().size(), 54);
    EXPECT_EQ(sent().left(6), hex("0E F0 14 80 02 00"));
    EXPECT_EQ(sent().mid(12, 6), hex("0E F0 03 81 04 00"));
    EXPECT_EQ(sent().right(6), hex("0E F0 00 00 0A 00"));
    EXPECT_EQ(t->RecNo(), first);
}

TEST_F(ProgramTest, AndAndOrFunctions)
{
    const int first = relayBlock(QStringLiteral("R"), 3, 1);
    set(first + 5, {{"actadres", 20}, {"actGroep", 3}, {"Aan_Af", 0}});
    set(first + 6, {{"actadres", 21}, {"actGroep", 3}, {"Aan_Af", 1}});
    set(first + 10, {{"actadres", 22}, {"actGroep", 4}, {"fcttext", 4}, {"Aan_Af", 0}});
    t->setRecNo(first + 7);
    d->progandClick();
    ASSERT_EQ(sent().size(), 42);
    EXPECT_EQ(sent().left(12), hex("01 F3 14 03 08 00 01 F3 15 83 09 00"));
    EXPECT_EQ(sent().mid(30, 6), hex("01 F3 16 34 0D 00"));
    EXPECT_EQ(sent().right(6), hex("01 F3 00 00 0E 00"));
    EXPECT_EQ(t->RecNo(), first + 5);

    link.writes.clear();
    t->setRecNo(first + 18);   // "OR Onwaar"
    d->progorClick();
    ASSERT_EQ(sent().size(), 42);
    EXPECT_EQ(uint8_t(sent()[4]), 15);
    EXPECT_EQ(uint8_t(sent()[40]), 21);
    EXPECT_EQ(t->RecNo(), first + 12);
}

TEST_F(ProgramTest, AndWithoutItsFalseLineIsRefused)
{
    const int first = relayBlock(QStringLiteral("R"), 3, 1);
    set(first + 11, {{"actienaam", QStringLiteral("AND Onwaar?")}});
    t->setRecNo(first + 5);
    d->progandClick();
    t->setRecNo(first + 1);   // six rows on is "AND Waar"; no false line within reach
    d->progandClick();
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_EQ(ui->messages.size(), 2);
}

TEST_F(ProgramTest, TouchDisplayNeedsThreeEarlierLinesOfItsModule)
{
    const int first = registerBlock(QStringLiteral("T"), 2, 2, QStringLiteral("x"), 10);
    t->setRecNo(first + 2);
    d->progtcdispClick();
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_EQ(ui->messages.size(), 1);
    t->setRecNo(first + 5);
    d->progtcdispClick();
    EXPECT_EQ(sent(), expected(first + 2, 4, logic::Rule::Display, 4));
    EXPECT_EQ(t->RecNo(), first + 6);
}

TEST_F(ProgramTest, ModuleTests)
{
    relayBlock(QStringLiteral("R"), 2, 17);
    set(30, {{"actadres", 0x33}, {"actGroep", 4}});
    t->setRecNo(30);
    struct Case { void (TDomo_logica::*h)(); const char* bytes; };
    const Case cases[] = {{&TDomo_logica::versieClick, "0F E0 11 D2"},
                          {&TDomo_logica::cold_resetClick, "10 E0 11 D2"},
                          {&TDomo_logica::settenClick, "33 34"},
                          {&TDomo_logica::resettenClick, "33 14"}};
    for (const Case& c : cases) {
        link.writes.clear();
        (d->*c.h)();
        EXPECT_EQ(sent(), hex(c.bytes)) << c.bytes;
        EXPECT_TRUE(twoBytesPerWrite());
    }
    link.writes.clear();
    set(30, {{"actGroep", 16}});
    t->setRecNo(30);
    d->settenClick();
    d->resettenClick();
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_EQ(ui->messages.size(), 2);
}

TEST_F(ProgramTest, ARunTakesItsLinesAtTheStartAndASecondRunIsRefused)
{
    const int first = registerBlock(QStringLiteral("Disp"), 3, 30, QStringLiteral("Temp"));
    const QByteArray before = expected(first, 98, logic::Rule::Display, 2);
    bool once = false;
    duringPause = [&] {
        if (once)
            return;
        once = true;
        // The installer clicks another line and edits it, then asks for another run.
        t->setRecNo(first + 90);
        t->Edit();
        t->FieldByName(QStringLiteral("actadres")).setAsInteger(77);
        t->Post();
        d->PregClick();
    };
    t->setRecNo(first);
    d->p_dispClick();
    EXPECT_EQ(sent(), before);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Er wordt al geprogrammeerd."));
    EXPECT_FALSE(logic::ProgrammingRun::busy());
}

TEST_F(ProgramTest, ALinkFailureStopsTheRunAndNamesTheLine)
{
    const int first = registerBlock(QStringLiteral("Disp"), 3, 30, QStringLiteral("Temp"));
    duringPause = [&] { link.open = false; };
    t->setRecNo(first);
    d->p_dispClick();
    EXPECT_EQ(sent().size(), 31 * 6);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("lijn 33")));
    EXPECT_EQ(pauses.size(), 1);
}

// The same routines over a loopback gateway.
using GatewayTest = OverGateway<LogicFixture>;

TEST_F(GatewayTest, LinesBlocksAndTestsReachTheGatewayByteForByte)
{
    const int relay = relayBlock(QStringLiteral("R"), 2, 17);
    set(relay + 8, {{"actadres", 40}, {"actGroep", 3}, {"fcttext", 4}});
    const int hol = registerBlock(QStringLiteral("Dimmer"), 4, 60, QStringLiteral("HOL5T"));
    t->setRecNo(relay + 8);
    d->PregClick();
    d->progandClick();
    d->versieClick();
    t->setRecNo(hol + 3);
    d->PmodClick();
    QByteArray want = hex("11 F2 28 33 09 00");
    want += expected(relay + 5, 5, logic::Rule::GateInput, 8);
    want += expected(relay + 10, 2, logic::Rule::GateOutput, 13);
    want += hex("0F E0 11 D2");
    want += expected(hol, 8, logic::Rule::Register, 2);
    EXPECT_EQ(testutil::receive(*peer, int(want.size())), want);
}

} // namespace
} // namespace logictest
