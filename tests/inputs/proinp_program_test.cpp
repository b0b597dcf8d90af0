// Programming a line, a switch and a board by both methods, the other bus actions, the method
// choice and the refusals: bytes as the link receives them, files as they stay.
#include "proinp_fixture.h"

#include "modules/versie_ref.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace inputstest {
namespace {

class Programming : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        // The first board gets address 10, group 0 and version zu_1.5, and the second gets address
        // 20, group 1 and zu_1.25. TheVersionChoosesTheMethodAndItsButtons shows that these two
        // versions lead to method 1 and method 2, so each method has a board to work on.
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.25"));
        setToggleLine(rec(0, 2, 1));
        // This runs after setToggleLine and changes only Functie, to a lowercase "toggle". The
        // other fields set by setToggleLine stay as they were.
        setLine(rec(0, 2, 1), {{"Functie", "toggle"}});
    }
};

TEST_F(Programming, ALineBySingleLineRoutineTakesTheFunctionNameTheSwitchRoutineFcttext)
{
    go(rec(0, 2, 1));
    // Prog_reg sends one six-byte group for the current line. It leaves both the table and
    // terugrecord on that same line.
    w->Prog_regClick();
    EXPECT_EQ(sent(), hex("0A F1 05 01 82 00"));
    EXPECT_EQ(t->RecNo(), rec(0, 2, 1));
    EXPECT_EQ(w->terugrecord, rec(0, 2, 1));

    link.writes.clear();
    go(rec(0, 2, 3));
    // Both undo buttons are switched on just before the call, so the two checks below prove that
    // Prog_schak turns them off.
    w->ongedaanmaken->setEnabled(true);
    w->ongedaanregister->setEnabled(true);
    // Prog_schak starts from register 3 but still programs all five lines of switch 2. That gives
    // thirty bytes in five six-byte groups. It then moves to the next switch's first line, rec(0,
    // 3, 1).
    w->Prog_schakClick();
    EXPECT_EQ(sent(), hex("0A F1 05 21 82 00 0A F1 00 00 80 01 0A F1 00 00 80 02 0A F1 00 00 80 03 "
                          "0A F1 00 00 80 04"));
    EXPECT_EQ(t->RecNo(), rec(0, 3, 1));
    EXPECT_EQ(w->terugrecord, rec(0, 3, 1));
    EXPECT_FALSE(w->ongedaanmaken->isEnabled());
    EXPECT_FALSE(w->ongedaanregister->isEnabled());
    // One telegram per send.
    for (const QByteArray& b : link.writes)
        EXPECT_EQ(b.size(), 2);
}

TEST_F(Programming, TheBoardRoutinesOfBothMethodsEndWhereTheyShould)
{
    go(rec(0, 5, 4));
    // Prog_module starts from switch 5 but programs the whole board from its first line. 240 bytes
    // are forty groups of six bytes. Offset 30 is the sixth group, which is register 1 of switch
    // 2, and it matches the single-line bytes above. The table ends on the board's first line.
    w->Prog_moduleClick();
    const QByteArray all = sent();
    ASSERT_EQ(all.size(), 240);
    EXPECT_EQ(all.left(6), hex("0A F0 00 00 80 00"));
    EXPECT_EQ(all.mid(30, 6), hex("0A F1 05 21 82 00"));
    EXPECT_EQ(all.right(6), hex("0A F7 00 00 80 04"));
    EXPECT_EQ(t->RecNo(), rec(0, 1, 1));

    link.writes.clear();
    go(rec(0, 5, 4));
    // pmd sends twelve bytes per line, and 40 × 12 = 480. Offset 5*12 is the sixth line, which is
    // switch 2 register 1, and offset 6*12 is the seventh line. It ends on the next board's first
    // line, and terugrecord moves there with it.
    w->pmdClick();
    ASSERT_EQ(sent().size(), 480);
    EXPECT_EQ(sent().mid(5 * 12, 12), hex("0A F0 05 01 0C 00 0A F0 82 00 0D 00"));
    EXPECT_EQ(sent().mid(6 * 12, 12), hex("0A F0 00 00 0E 00 0A F0 00 00 0F 00"));
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    EXPECT_EQ(w->terugrecord, rec(1, 1, 1));

    link.writes.clear();
    go(rec(0, 2, 4));
    // psd programs one switch by method two, so 5 lines × 12 bytes = 60. It moves to the next
    // switch and leaves its own button enabled.
    w->psdClick();
    EXPECT_EQ(sent().size(), 60);
    EXPECT_EQ(t->RecNo(), rec(0, 3, 1));
    EXPECT_TRUE(w->psd->isEnabled());

    link.writes.clear();
    go(rec(0, 2, 1));
    w->prdClick();
    // prd on that single line sends the same twelve bytes that pmd sent for it at offset 5*12.
    EXPECT_EQ(sent(), hex("0A F0 05 01 0C 00 0A F0 82 00 0D 00"));
}

TEST_F(Programming, FactoryProgrammingGivesAddressTenThenTheSwitchByMethodTwo)
{
    go(rec(1, 3, 4));
    // fabprog starts from register 4. It sends a twelve-byte group first and then the switch by
    // method two, which is 60 bytes for five lines. It finishes on the switch's first line, rec(1,
    // 3, 1).
    w->fabprogClick();
    const QByteArray all = sent();
    ASSERT_EQ(all.size(), 12 + 60);
    EXPECT_EQ(all.left(12), hex("FF FF 0A B0 01 00 0A B0 00 00 00 00"));
    EXPECT_EQ(all.mid(12, 12), hex("14 F1 00 00 16 00 14 F1 00 00 17 00"));
    EXPECT_EQ(t->RecNo(), rec(1, 3, 1));
}

TEST_F(Programming, ModuleTestsAndAddressTests)
{
    setToggleLine(rec(1, 1, 1));
    addOutputsRow(30, 2, QStringLiteral("Andere"), QStringLiteral("zu_1.25"));
    go(rec(1, 1, 1));
    // Each case holds a member pointer to a TProinp action, so one loop can check every action's
    // exact bytes.
    struct Case {
        const char* name;
        void (TProinp::*fn)();
        const char* hex;
    };
    const Case cases[] = {
        {"Versie", &TProinp::verClick, "0F E0 14 D1"},
        {"Reboot module", &TProinp::kresetClick, "10 E0 14 D1"},
        {"toggle", &TProinp::toggleClick, "05 21"},
        {"set", &TProinp::set1Click, "05 31"},
        {"reset", &TProinp::resetClick, "05 11"},
    };
    for (const Case& c : cases) {
        // The writes are cleared for each case so that each comparison sees only that action's
        // bytes. The case name is printed if a check fails.
        link.writes.clear();
        (w->*c.fn)();
        EXPECT_EQ(sent(), hex(c.hex)) << c.name;
    }
}

TEST_F(Programming, ParameterBitsAreSentAndStoredInTheAddressRow)
{
    TTable* out = forms().conf_lamp->Table1;
    out->First();
    out->Next();   // the row of board 20/1
    out->Edit();
    // refresh and and are set to 1 first so that the test can see ppClick write 0 over them.
    out->FieldByName(QStringLiteral("refresh")).setAsInteger(1);
    out->FieldByName(QStringLiteral("and")).setAsInteger(1);
    out->Post();

    go(rec(1, 2, 2));
    w->pherh->setChecked(true);
    w->pteller->setChecked(false);
    // With pherh checked and pteller unchecked, ppClick sends six bytes. It stores opstart 1 and
    // master, refresh and and 0 in row 2 of the address table, and shows no message.
    w->ppClick();
    EXPECT_EQ(sent(), hex("14 F1 01 00 00 00"));
    out->setRecNo(2);
    EXPECT_EQ(out->FieldByName(QStringLiteral("opstart")).AsInteger(), 1);
    EXPECT_EQ(out->FieldByName(QStringLiteral("master")).AsInteger(), 0);
    EXPECT_EQ(out->FieldByName(QStringLiteral("refresh")).AsInteger(), 0);
    EXPECT_EQ(out->FieldByName(QStringLiteral("and")).AsInteger(), 0);
    EXPECT_TRUE(ui->messages.isEmpty());

    // A board without address row: the warning, nothing sent.
    addBoard(40, 3, QStringLiteral("Zolder"), QString(), 8, false);
    link.writes.clear();
    go(rec(2, 1, 1));
    w->ppClick();
    EXPECT_TRUE(link.writes.isEmpty());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text,
              QStringLiteral("Opgepast! Er zit een fout in de naam,\rhet adres, of het printnummer."));
}

TEST_F(Programming, EmptyingABoardClearsItsFortyLines)
{
    go(rec(0, 4, 2));
    // prog_leeg starts from register 2 of switch 4 and clears all forty lines of board 0 in 240
    // bytes. It moves to the next board's first line. The records themselves stay, as the uitgang
    // text shows.
    w->prog_leegClick();
    ASSERT_EQ(sent().size(), 240);
    EXPECT_EQ(sent().left(6), hex("0A F0 00 00 00 00"));
    EXPECT_EQ(sent().right(6), hex("0A F7 00 00 00 04"));
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    EXPECT_EQ(text(rec(0, 2, 1), "uitgang"), QStringLiteral("Lamp"));   // the lines stay
}

// ---- refusals ------------------------------------------------------------------------------------

struct Refusal {
    // The name generator at the end of the instantiation turns this into the test's name suffix,
    // so each case needs a unique name.
    const char* name;
    std::function<void(ProinpFixture&)> prepare;   // changes lines, positions the table
    // The TProinp action that is expected to refuse.
    void (TProinp::*routine)();
    const char* part;                              // a piece of the message
};

// Each parameterized case inherits Programming's two boards and its toggle line.
class Refusals : public Programming, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, SendNothingAndLeaveTheFileAsItWas)
{
    const Refusal& r = GetParam();
    r.prepare(*this);
    // Post saves the prepare step's edits before the file is read. The snapshot therefore already
    // includes them, and any write by the routine will show up as a difference.
    t->Post();
    const int at = t->RecNo();
    const QByteArray before = testutil::readFile(projectFile(QStringLiteral("inputs.dbf")));
    // The monitor list gets one item, so the count check after the call can prove the routine did
    // not clear it.
    forms().Testadaptor->asciicodes->addItem(QStringLiteral("oude lijn"));
    (w->*r.routine)();
    EXPECT_TRUE(link.writes.isEmpty());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QLatin1String(r.part))) << ui->messages[0].text.toStdString();
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("inputs.dbf"))), before);
    EXPECT_EQ(t->RecNo(), at);
    EXPECT_EQ(forms().Testadaptor->asciicodes->count(), 1) << "the monitor is not cleared";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Refusals,
    ::testing::Values(
        Refusal{"address300",
                [](ProinpFixture& f) {
                    // The bad address is on the line being programmed, and the cursor is on that
                    // same line.
                    f.setLine(ProinpFixture::rec(0, 2, 1), {{"adres", 300}});
                    f.go(ProinpFixture::rec(0, 2, 1));
                },
                &TProinp::Prog_regClick, "het adres 300"},
        Refusal{"group16WithFunctionInASwitch",
                [](ProinpFixture& f) {
                    f.setLine(ProinpFixture::rec(0, 2, 1), {{"Groep", 16}});
                    // The group is spoiled on register 1 while the cursor is on register 4. The
                    // switch routine must therefore check every line of the switch, not only the
                    // current one.
                    f.go(ProinpFixture::rec(0, 2, 4));
                },
                &TProinp::Prog_schakClick, "de groep 16"},
        Refusal{"boardGroup16",
                [](ProinpFixture& f) {
                    // The bad board group is on switch 6 while the action starts from the board's
                    // first line. pmd refuses the whole board.
                    f.setLine(ProinpFixture::rec(1, 6, 2), {{"Printgroep", 16}});
                    f.go(ProinpFixture::rec(1, 1, 1));
                },
                &TProinp::pmdClick, "staan niet volledig"},
        Refusal{"boardGroup16OnASingleLine",
                [](ProinpFixture& f) {
                    f.setLine(ProinpFixture::rec(1, 6, 2), {{"Printgroep", 16}});
                    // Here the same spoiled line is programmed on its own by prd, which names the
                    // group in its message.
                    f.go(ProinpFixture::rec(1, 6, 2));
                },
                &TProinp::prdClick, "de printgroep 16"},
        Refusal{"switch0",
                [](ProinpFixture& f) {
                    f.setLine(ProinpFixture::rec(1, 3, 3), {{"Schakelaar", 0}});
                    f.go(ProinpFixture::rec(1, 3, 3));
                },
                &TProinp::prdClick, "de schakelaar 0"},
        Refusal{"timeByMethod2",
                [](ProinpFixture& f) {
                    f.setToggleLine(ProinpFixture::rec(1, 3, 3));
                    // The time is spoiled on register 3 while psd starts from register 1.
                    f.setLine(ProinpFixture::rec(1, 3, 3), {{"Ntijd", 300}});
                    f.go(ProinpFixture::rec(1, 3, 1));
                },
                &TProinp::psdClick, "Ntijd"},
        Refusal{"aBoardOf39Lines",
                [](ProinpFixture& f) {
                    f.t->setRecNo(ProinpFixture::rec(0, 8, 5));
                    // Deleting board 0's last line leaves that board with 39 lines. Module
                    // programming from switch 3 refuses it as incomplete.
                    f.t->Delete();
                    f.go(ProinpFixture::rec(0, 3, 3));
                },
                &TProinp::Prog_moduleClick, "staan niet volledig"},
        Refusal{"theLastBoardCutShort",
                [](ProinpFixture& f) {
                    // Removing six lines from the end shortens board 1. pmd from that board
                    // reports that it ends too early.
                    for (int i = 0; i < 6; ++i) {
                        f.t->Last();
                        f.t->Delete();
                    }
                    f.go(ProinpFixture::rec(1, 2, 1));
                },
                &TProinp::pmdClick, "eindigt te vroeg"},
        Refusal{"emptyingTheLastBoardCutShort",
                [](ProinpFixture& f) {
                    // A single missing line at the end is enough for prog_leeg to refuse.
                    f.t->Last();
                    f.t->Delete();
                    f.go(ProinpFixture::rec(1, 2, 1));
                },
                &TProinp::prog_leegClick, "eindigt te vroeg"},
        Refusal{"factoryOnAnIncompleteSwitch",
                [](ProinpFixture& f) {
                    // Writing Register 3 into register 2's row breaks the switch's 1-to-5 order.
                    // fabprog then refuses and names switch 4.
                    f.setLine(ProinpFixture::rec(1, 4, 2), {{"Register", 3}});
                    f.go(ProinpFixture::rec(1, 4, 4));
                },
                &TProinp::fabprogClick, "schakelaar 4"},
        Refusal{"toggleToAddress300",
                [](ProinpFixture& f) {
                    f.setLine(ProinpFixture::rec(0, 2, 1), {{"adres", 300}});
                    f.go(ProinpFixture::rec(0, 2, 1));
                },
                &TProinp::toggleClick, "300"}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST_F(Programming, ALineOfGroupTwentyWithoutFunctionIsProgrammed)
{
    // Group 20 with an empty function and fcttext 0 still gives a programmed line, with no
    // message.
    setLine(rec(0, 2, 1), {{"Functie", ""}, {"fcttext", 0}, {"Groep", 20}});
    go(rec(0, 2, 1));
    w->Prog_regClick();
    EXPECT_EQ(sent(), hex("0A F1 05 14 82 00"));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Programming, WithoutInputsTableOneMessageAndNothingSent)
{
    // With the table closed, each of five actions shows one message that names inputs.dbf. The
    // messages are cleared each time so that every action is counted on its own.
    t->Close();
    for (void (TProinp::*fn)() : {&TProinp::Prog_regClick, &TProinp::pmdClick, &TProinp::verClick,
                                   &TProinp::wijzigClick, &TProinp::zoekversieClick}) {
        ui->messages.clear();
        (w->*fn)();
        EXPECT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages.value(0).text.contains(QStringLiteral("inputs.dbf")));
    }
    EXPECT_TRUE(link.writes.isEmpty());
}

// ---- method choice -------------------------------------------------------------------------------

TEST_F(Programming, TheVersionChoosesTheMethodAndItsButtons)
{
    // The window is shown because isVisible is false for widgets whose window is hidden.
    w->show();
    go(rec(0, 1, 1));
    // Board 0's version gives method 1. The method-one button shows and the method-two buttons are
    // hidden.
    w->zoekversieClick();
    EXPECT_EQ(w->versie->text(), QStringLiteral("zu_1.5"));
    EXPECT_EQ(w->versieref->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->Prog_reg->isVisible());
    EXPECT_FALSE(w->prd->isVisible());
    EXPECT_FALSE(w->pp->isVisible());

    go(rec(1, 1, 1));
    w->zoekversieClick();
    EXPECT_EQ(w->versieref->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->prd->isVisible());
    EXPECT_TRUE(w->pherh->isVisible());
    EXPECT_FALSE(w->Prog_module->isVisible());
    EXPECT_TRUE(ui->messages.isEmpty());

    // A typed method that is neither: the set stays, a warning.
    w->versieref->setText(QStringLiteral("3"));
    EXPECT_TRUE(w->prd->isVisible());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("De versienaam die U gebruikt kan niet")));
    EXPECT_EQ(forms().versie_ref->Table1->Active(), false);
}

TEST_F(Programming, AVersionInNoRowOrNoAddressRowGivesNoMethod)
{
    w->show();
    addBoard(30, 2, QStringLiteral("Keuken"), QStringLiteral("zu_9.99"));
    addBoard(40, 3, QStringLiteral("Zolder"), QString(), 8, false);
    for (int board : {2, 3}) {
        // Board 1 is looked up first to set method 2, so the clearing that follows for boards 2
        // and 3 can actually be seen.
        go(rec(1, 1, 1));
        w->zoekversieClick();
        ASSERT_EQ(w->versieref->text(), QStringLiteral("2"));
        ui->messages.clear();
        go(rec(board, 1, 1));
        // Board 2's version is in no row and board 3 has no address row. Either way versieref is
        // emptied, one message appears, and all six programming buttons are hidden.
        w->zoekversieClick();
        EXPECT_EQ(w->versieref->text(), QString()) << board;
        EXPECT_EQ(ui->messages.size(), 1) << board;
        for (QWidget* b : std::initializer_list<QWidget*>{w->prd, w->psd, w->pmd, w->Prog_reg, w->Prog_schak, w->Prog_module})
            EXPECT_FALSE(b->isVisible()) << board;
    }
    EXPECT_EQ(w->versie->text(), QString());

    // Expert mode shows both sets and lets the method be typed.
    w->expertmodeaanClick();
    EXPECT_TRUE(w->versieref->isEnabled());
    EXPECT_TRUE(w->prd->isVisible());
    EXPECT_TRUE(w->Prog_reg->isVisible());
}

} // namespace
} // namespace inputstest
