// The receive decoder: monitor lines, names from the address cache, answer slots and routes.
#include "bus_fixture.h"

#include <QComboBox>

namespace bustest {
namespace {

using DecoderTest = BusFixture;

// Builds one address-cache row from a module name, group and address; its other fields keep their
// defaults.
AdresRij entry(const QString& name, int group, int address)
{
    AdresRij r;
    r.naammodule = name;
    r.groep = group;
    r.adres = address;
    return r;
}

TEST_F(DecoderTest, MonitorLineNamesTheAddressFromTheCacheLastEntryWinning)
{
    // Two rows share group 2 address 5, and the later one, Keuken, is the name shown.
    setCache({entry(QStringLiteral("Eerste"), 2, 5), entry(QStringLiteral("Hal"), 2, 6),
              entry(QStringLiteral("Keuken"), 2, 5)});
    // Each telegram is two bytes: the address, then a byte whose high nibble picks the function
    // and whose low nibble is the group. 0x32 gives function 3 (Set) and group 2.
    receive({0x05, 0x32});   // Set, group 2, address 5: named
    receive({0x05, 0x33});   // Set, group 3: no entry, empty name
    receive({0x05, 0x02});   // Basis: never looked up
    receive({0x07, 0xE2});   // Data: never looked up
    receive({0x06, 0xB2});   // Techniek: looked up
    // A cache miss leaves an empty name field, and a function that is never looked up leaves a
    // blank one, so the spacing differs. Times and dates carry no leading zeros.
    EXPECT_EQ(displayed(), (QStringList{
                               QStringLiteral("Set   2   5   Keuken   9:5:7    3/3/2024"),
                               QStringLiteral("Set   3   5      9:5:7    3/3/2024"),
                               QStringLiteral("Basis   2   5       9:5:7    3/3/2024"),
                               QStringLiteral("Data   2   7       9:5:7    3/3/2024"),
                               QStringLiteral("Techniek   2   6   Hal   9:5:7    3/3/2024")}));
    EXPECT_EQ(mon->grp, (QStringList{"2", "3", "2", "2", "2"}));
    EXPECT_EQ(mon->adr, (QStringList{"5", "5", "5", "7", "6"}));
    EXPECT_EQ(mon->fct, (QStringList{"Set", "Set", "Basis", "Data", "Techniek"}));
    // tekstref tells the three cases apart: the name, "" for a lookup that found nothing, and " "
    // for no lookup.
    EXPECT_EQ(mon->tekstref, (QStringList{"Keuken", "", " ", " ", "Hal"}));
    EXPECT_EQ(mon->uren, QStringList(5, QStringLiteral("9:5:7")));
    EXPECT_EQ(mon->datu, QStringList(5, QStringLiteral("3/3/2024")));
    // The decoder leaves only the group in the second byte.
    EXPECT_EQ(m->ontvangenfunctiegroep, 2);
}

TEST_F(DecoderTest, EveryFunctionNameAndTwoDigitTimesWithoutLeadingZeros)
{
    // The fake clock gives two-digit fields, 23:59:48 and 31/12/2024, to show that numbers are
    // written as they are.
    clock::setFakeNow(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 48)));
    QStringList names;
    // Address 255 with second byte f*16+15 sends function f with group 15; for example f=3 gives
    // 0x3F, which is Set. The names are listed in function order, 0 to 15.
    for (int f = 0; f < 16; ++f) {
        // Pager, Reset and Set need their tables, which the fixture provides.
        receive({255, f * 16 + 15});
        names << mon->fct.last();
    }
    EXPECT_EQ(names, (QStringList{"Basis", "Reset", "Toggle", "Set", "Misc", "Status", "Sturing",
                                  "Meetwaarde", "Analoog", "Klok", "Teller", "Techniek", "Pager",
                                  "Select", "Data", "Program"}));
    // The first line is function 0 at address 255, group 15.
    EXPECT_EQ(displayed().first(), QStringLiteral("Basis   15   255       23:59:48    31/12/2024"));
}

TEST_F(DecoderTest, NoMonitorLineWithoutAnOpenLinkAndNothingAtAllWithNoLink)
{
    // With the link closed, nothing reaches the monitor, but the routes still act on the telegram:
    // 0x55 is Status, group 5.
    link.open = false;
    receive({0x01, 0x55});
    EXPECT_TRUE(displayed().isEmpty());
    EXPECT_TRUE(mon->fct.isEmpty());
    // The routes still run: the Status telegram set the watchdog's deadline.
    EXPECT_EQ(m->wachtseconde, 9);

    link.open = true;
    // With the no-link button checked, vertaaldata is called directly on a prepared Status and
    // does nothing, not even the watchdog.
    cfg->nocom->setChecked(true);
    m->wachtseconde = 0;
    m->ontvangenadres = 1;
    m->ontvangenfunctiegroep = 0x55;
    m->vertaaldata();
    EXPECT_TRUE(displayed().isEmpty());
    EXPECT_EQ(m->wachtseconde, 0);
}

TEST_F(DecoderTest, SetAndResetSwitchEveryMatchingOverviewRowAndAskForARefresh)
{
    TTable* g = forms().grafoutputs->Table1;
    // Two rows match group 2 address 5; one differs in group and one in address. All start at
    // onoff 7, so an untouched row is easy to see.
    const QList<std::pair<int, int>> rows{{2, 5}, {3, 5}, {2, 5}, {2, 15}};
    for (auto [group, address] : rows) {
        g->Append();
        g->FieldByName(QStringLiteral("groep")).setAsInteger(group);
        g->FieldByName(QStringLiteral("adres")).setAsInteger(address);
        g->FieldByName(QStringLiteral("onoff")).setAsInteger(7);
        g->Post();
    }
    auto states = [&] {
        QList<int> out;
        for (g->First(); !g->Eof(); g->Next())
            out << g->FieldByName(QStringLiteral("onoff")).AsInteger();
        return out;
    };
    g->Close();   // the route opens a closed table itself
    // Set for group 2 address 5 puts 1 in both matching rows and asks the overview for a refresh;
    // Reset (0x12) puts 0.
    receive({0x05, 0x32});
    EXPECT_EQ(states(), (QList<int>{1, 7, 1, 7}));
    EXPECT_EQ(forms().grafoutputs->verversen, 1);
    receive({0x05, 0x12});
    EXPECT_EQ(states(), (QList<int>{0, 7, 0, 7}));

    // The overview's timer clears the refresh request, so the next check sees only what Meetwaarde
    // does.
    forms().grafoutputs->Timer1Timer();
    EXPECT_EQ(forms().grafoutputs->verversen, 0);
    receive({0x05, 0x72});   // Meetwaarde: no refresh asked
    EXPECT_EQ(forms().grafoutputs->verversen, 0);
}

TEST_F(DecoderTest, PagerStopsAtTheFirstMatchingMailRow)
{
    TTable* mail = forms().mail->Table1;
    const QList<std::pair<int, int>> rows{{1, 9}, {4, 9}, {4, 9}};
    for (auto [group, address] : rows) {
        mail->Append();
        mail->FieldByName(QStringLiteral("groep")).setAsInteger(group);
        mail->FieldByName(QStringLiteral("adres")).setAsInteger(address);
        mail->Post();
    }
    // Pager, function 12, group 4, address 9. The first row matches only on address, so the search
    // stops on the second row and the cursor stays there at RecNo 2.
    receive({0x09, 0xC4});
    EXPECT_EQ(mail->RecNo(), 2);
    EXPECT_EQ(mon->fct, QStringList{QStringLiteral("Pager")});
}

TEST_F(DecoderTest, ARouteThatFailsIsShownAndTheRestOfTheBatchIsStillDecoded)
{
    // The overview table is closed and its file removed, so the Set route cannot open it and
    // fails.
    QFile::remove(projectFile(QStringLiteral("grafout.dbf")));
    forms().grafoutputs->Table1->Close();
    // Set, then Status, in one batch: the error is shown once, and the Status still sets the
    // deadline.
    receive({0x05, 0x32, 0x01, 0x55});
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].kind, ui::Kind::Error);
    EXPECT_EQ(mon->fct, (QStringList{"Set", "Status"}));
    EXPECT_EQ(m->wachtseconde, 9);
}

TEST_F(DecoderTest, KlokTelegramsCountUp)
{
    m->klokteller = 1;
    // Three Klok telegrams (function 9) each add one, taking the counter from 1 to 4.
    receive({0x10, 0x93, 0x11, 0x93, 0x12, 0x93});
    EXPECT_EQ(m->klokteller, 4);
}

// ---- answer slots ----------------------------------------------------------------------------

struct SlotCase {
    // One collection run: the telegrams sent after StartcheckClick, the function, group and
    // address expected in each of the four slots, and the step counter and checkfuncties state at
    // the end.
    const char* name;
    QList<QByteArray> telegrams;
    QList<QStringList> filled;   // slots 1..4 afterwards
    int antwoordstap;
    bool running;                // checkfuncties afterwards
};

class SlotFilling : public BusFixture, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotFilling, FillInArrivalOrderPerFunction)
{
    const SlotCase& c = GetParam();
    // StartcheckClick runs with one row present in the outputs table.
    TTable* outputs = forms().conf_lamp->Table1;   // the module a status list would stand on
    outputs->Append();
    outputs->Post();
    m->StartcheckClick();
    for (const QByteArray& t : c.telegrams)
        receive(t);
    // Each slot is compared as function, group and address text.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(slot(k), c.filled[k - 1]) << "slot " << k;
    EXPECT_EQ(m->antwoordstap, c.antwoordstap);
    EXPECT_EQ(m->checkfuncties->isChecked(), c.running);
}

// Text of a slot left unfilled once a collection has started.
const QStringList kEmpty{"", "", ""};

// Reset group 2 address 5 fills slot one, and Set group 3 address 6 fills slot two and ends the
// run with step 0; the later Set finds no free slot. Status fills only slot one and leaves step 1
// with the run going. Techniek fills one slot per telegram up to four, and the fifth is dropped.
INSTANTIATE_TEST_SUITE_P(
    Collection, SlotFilling,
    ::testing::Values(
        SlotCase{"ResetSetUseSlotsOneAndTwo",
                 {QByteArray("\x05\x12", 2), QByteArray("\x06\x33", 2), QByteArray("\x07\x34", 2)},
                 {{"Reset", "2", "5"}, {"Set", "3", "6"}, kEmpty, kEmpty}, 0, false},
        SlotCase{"StatusOnlySlotOne",
                 {QByteArray("\x01\x55", 2), QByteArray("\x02\x55", 2)},
                 {{"Status", "5", "1"}, kEmpty, kEmpty, kEmpty}, 1, true},
        SlotCase{"DataAndSelectUpToSlotThree",
                 {QByteArray("\x2A\xE0", 2), QByteArray("\x09\xD3", 2), QByteArray("\x0E\xE0", 2),
                  QByteArray("\x0F\xD3", 2)},
                 {{"Data", "0", "42"}, {"Select", "3", "9"}, {"Data", "0", "14"}, kEmpty}, 0, true},
        SlotCase{"TechniekUpToSlotFour",
                 {QByteArray("\x01\xB1", 2), QByteArray("\x02\xB1", 2), QByteArray("\x03\xB1", 2),
                  QByteArray("\x04\xB1", 2), QByteArray("\x05\xB1", 2)},
                 {{"Techniek", "1", "1"}, {"Techniek", "1", "2"}, {"Techniek", "1", "3"},
                  {"Techniek", "1", "4"}}, 0, true},
        SlotCase{"MixedStatusThenSetAnswer",
                 {QByteArray("\x0C\x55", 2), QByteArray("\x0C\x35", 2)},
                 {{"Status", "5", "12"}, {"Set", "5", "12"}, kEmpty, kEmpty}, 0, false},
        SlotCase{"OtherFunctionsFillNothing",
                 {QByteArray("\x01\x25", 2), QByteArray("\x01\x45", 2), QByteArray("\x01\x95", 2),
                  QByteArray("\x01\xF5", 2)},
                 {kEmpty, kEmpty, kEmpty, kEmpty}, 0, true}),
    [](const ::testing::TestParamInfo<SlotCase>& i) { return std::string(i.param.name); });

TEST_F(DecoderTest, SlotsStayWhenNoCollectionRuns)
{
    // Without StartcheckClick the slots keep their design texts.
    receive({0x05, 0x12, 0x01, 0x55, 0x03, 0xB1});
    // The design texts stay: every slot counts as filled until the first collection.
    EXPECT_EQ(slot(1), (QStringList{"chkf1", "chkg1", "chka1"}));
    EXPECT_EQ(slot(4), (QStringList{"chkf4", "chkg4", "chka4"}));
}

TEST_F(DecoderTest, StatusListTakesTheAddressEvenWhenSlotOneIsFull)
{
    // Mode 8 is the status list. The Status at address 12 fills slot one, and a second Status
    // still sets the list's address 13 and group 6.
    m->checkmodus = 8;
    m->StartcheckClick();
    receive({0x0C, 0x55, 0x0D, 0x56});
    EXPECT_EQ(slot(1), (QStringList{"Status", "5", "12"}));
    EXPECT_EQ(forms().proout->statuslijstadres->text(), QStringLiteral("13"));
    EXPECT_EQ(forms().proout->statuslijstgroep->text(), QStringLiteral("6"));
}

TEST_F(DecoderTest, StatusListStepWritesTheAnswerIntoTheModuleRow)
{
    TTable* outputs = forms().conf_lamp->Table1;
    for (int a : {11, 12}) {
        outputs->Append();
        outputs->FieldByName(QStringLiteral("Groep")).setAsInteger(5);
        outputs->FieldByName(QStringLiteral("Adres")).setAsInteger(a);
        outputs->FieldByName(QStringLiteral("res1")).setAsInteger(0);
        outputs->Post();
    }
    outputs->Last();   // the status list stands on the module it asked
    m->checkmodus = 8;
    m->StartcheckClick();
    receive({0x0C, 0x55, 0x0C, 0x35});   // the PC's own Status, then the module's Set
    // Stores the row the route edited before the rows are read back.
    outputs->Post();
    // The Set answer ends the run: collection off, mode and step back to 0. Only the last row, the
    // one the cursor stood on, gets res1 1.
    EXPECT_FALSE(m->checkfuncties->isChecked());
    EXPECT_EQ(m->checkmodus, 0);
    EXPECT_EQ(m->antwoordstap, 0);
    outputs->First();
    EXPECT_EQ(outputs->FieldByName(QStringLiteral("res1")).AsInteger(), 0);
    outputs->Last();
    EXPECT_EQ(outputs->FieldByName(QStringLiteral("res1")).AsInteger(), 1);
}

TEST_F(DecoderTest, ClockReadBackStepRunsOnlyForTheClockWindowsReadBack)
{
    // Check mode 3 without a read-back of the clock window (a stale mode): the answer takes no
    // step and writes no clock value.
    m->checkmodus = 3;
    m->checkfuncties->setChecked(true);
    // Techniek, group 0, address 9.
    receive({0x09, 0xB0});
    EXPECT_TRUE(m->checkfuncties->isChecked());

    // The year (7), the status list (8) and no mode leave the collection running.
    for (int mode : {7, 8, 0}) {
        m->checkmodus = mode;
        m->StartcheckClick();
        // Data, Select, then Techniek group 3 address 24, which lands in slot three; in none of
        // these modes does it stop the run.
        receive({0x2F, 0xE0, 0x04, 0xD3, 0x18, 0xB3});
        EXPECT_EQ(slot(3), (QStringList{"Techniek", "3", "24"}));
        EXPECT_TRUE(m->checkfuncties->isChecked()) << "mode " << mode;
    }
}

} // namespace
} // namespace bustest
