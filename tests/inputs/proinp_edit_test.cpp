// Editing a line in the push-button grid: picker and timer requests, the function and edge
// lists, toggles, clearing and pasting, and the picker's follow-up routine.
#include "proinp_fixture.h"

#include "addresses/kiesuitgang.h"
#include "logic/tijden.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace inputstest {
namespace {

// Fixture for driving the grid's handlers directly; each test starts with board 10 "Hal" as board
// 0 and board 20 "Living" as board 1, and the window shown.
class Editing : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.25"));
        w->show();
    }
    // Puts the table on register 1 of switch 1 of board b and runs the board-search handler, so
    // the later rec() lookups and double-clicks act on that board's lines.
    void useBoard(int b)
    {
        go(rec(b, 1, 1));
        w->zoekversieClick();
    }
    QStringList items(QListWidget* l) const
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Needs exactly one exact match, so a renamed or doubled item fails here and not in a later
    // check; any list other than fctkeuze goes to the edge-list handler.
    void click(QListWidget* l, const QString& item)
    {
        const auto found = l->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item.toStdString();
        l->setCurrentItem(found.first());
        if (l == w->fctkeuze)
            w->fctkeuzeClick();
        else
            w->UitgangfctClick();
    }
};

// The function code is the item's 1-based place, and the programmed byte at index 3 is code*16
// minus 15; for example the third item (i = 2) stores fcttext 3 and sends 33 (0x21).
TEST_F(Editing, EachFunctionItemStoresItsNameAndCodeAndProgramsItsByte)
{
    useBoard(0);
    setToggleLine(rec(0, 3, 2));
    // The line is revisited on every pass because a click hides the list, so each item needs a
    // fresh double-click.
    for (int i = 0; i < 16; ++i) {
        go(rec(0, 3, 2));
        w->dbgrid1DblClick(TProinp::ColFunctie);
        ASSERT_TRUE(w->fctkeuze->isVisible());
        ASSERT_EQ(w->fctkeuze->count(), 16);
        const QString name = w->fctkeuze->item(i)->text();
        click(w->fctkeuze, name);
        EXPECT_FALSE(w->fctkeuze->isVisible());
        EXPECT_EQ(text(rec(0, 3, 2), "Functie"), name);
        EXPECT_EQ(field(rec(0, 3, 2), "fcttext"), i + 1);
        // Clearing the link's writes first makes sent() hold only this pass's six bytes.
        link.writes.clear();
        w->Prog_regClick();
        ASSERT_EQ(sent().size(), 6) << name.toStdString();
        EXPECT_EQ(uint8_t(sent().at(3)), i * 16 + 1) << name.toStdString();
    }
    // Item 11 being "Techniek" means that choice stores fcttext 12 and sends byte 177.
    EXPECT_EQ(items(w->fctkeuze).at(11), QStringLiteral("Techniek"));
}

// On an output line (i_otext 2) the function list stays hidden, yet the double-click still copies
// the line into the undo buffer and enables the undo button.
TEST_F(Editing, TheFunctionListIsOnlyForInputLinesAndEveryDoubleClickKeepsAnUndoCopy)
{
    useBoard(0);
    setToggleLine(rec(0, 2, 2));
    setLine(rec(0, 2, 2), {{"In_Out", "Uitgang"}, {"i_otext", 2}});
    go(rec(0, 2, 2));
    w->dbgrid1DblClick(TProinp::ColFunctie);
    EXPECT_FALSE(w->fctkeuze->isVisible());
    EXPECT_EQ(w->registerrecord, rec(0, 2, 2));
    EXPECT_EQ(w->registerbuffer.functie, QStringLiteral("Toggle"));
    EXPECT_TRUE(w->ongedaanregister->isEnabled());
}

TEST_F(Editing, TheEdgeListFollowsTheLineKindAndTheMethod)
{
    struct Case {
        int board;
        int io;
        QStringList want;
    };
    const QStringList in1 = {"Sluiten", "Openen", "Indrukken & loslaten"};
    const QStringList out1 = {"S/R inactief", "Set actief", "Reset actief", "Set/Reset actief",
                              "S/R inactief invers", "Set actief invers", "Reset actief invers", "S/R actief invers"};
    // The edge list depends on two things: the line kind (i_otext 1 input, 2 output) and the
    // board; board 1 adds the press-time items for inputs and the three extended kinds for
    // outputs.
    const Case cases[] = {
        {0, 1, in1},
        {1, 1, in1 + QStringList{"Kort drukken", "Lang drukken"}},
        {0, 2, out1},
        {1, 2, out1 + QStringList{"Tijdsturing", "Pulsteller", "Herhaling"}},
    };
    for (const Case& c : cases) {
        useBoard(c.board);
        setLine(rec(c.board, 4, 2), {{"i_otext", c.io}});
        go(rec(c.board, 4, 2));
        // Emptied first so that a list still holding the last case's items cannot pass the
        // comparison.
        w->Uitgangfct->clear();
        w->dbgrid1DblClick(TProinp::ColMoment);
        EXPECT_TRUE(w->Uitgangfct->isVisible());
        EXPECT_EQ(items(w->Uitgangfct), c.want) << c.board << c.io;
        w->Uitgangfct->setVisible(false);
    }
    // No kind: no list.
    useBoard(0);
    // Register 5 of switch 5 carries no kind, and then no edge list opens.
    go(rec(0, 5, 5));
    w->dbgrid1DblClick(TProinp::ColMoment);
    EXPECT_FALSE(w->Uitgangfct->isVisible());
}

// A plain output edge stores code 5 for "Set actief", marks only the clicked line's function with
// dashes, and zeroes Ndata and Ntijd on all five registers of the switch before the table is left
// on register 1.
TEST_F(Editing, AnOutputEdgeZeroesTheSwitchDataAndEndsOnRegisterOne)
{
    useBoard(1);
    for (int r = 1; r <= 5; ++r)
        setLine(rec(1, 2, r), {{"In_Out", "Uitgang"}, {"i_otext", 2}, {"Ndata", 16}, {"Ntijd", 9}});
    go(rec(1, 2, 3));
    w->dbgrid1DblClick(TProinp::ColMoment);
    click(w->Uitgangfct, QStringLiteral("Set actief"));
    EXPECT_EQ(field(rec(1, 2, 3), "flktext"), 5);
    EXPECT_EQ(text(rec(1, 2, 3), "Flank"), QStringLiteral("Set actief"));
    EXPECT_EQ(text(rec(1, 2, 3), "Functie"), QStringLiteral("---------"));
    EXPECT_EQ(text(rec(1, 2, 1), "Functie"), QString());
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(field(rec(1, 2, r), "Ndata"), 0) << r;
        EXPECT_EQ(field(rec(1, 2, r), "Ntijd"), 0) << r;
    }
    EXPECT_EQ(t->RecNo(), rec(1, 2, 1));

    // The extended kinds store the edge text and call their dialog's hook.
    QStringList hooked;
    w->extendedFunctionHook = [&](const QString& item) { hooked << item; };
    go(rec(1, 2, 4));
    w->dbgrid1DblClick(TProinp::ColMoment);
    click(w->Uitgangfct, QStringLiteral("Pulsteller"));
    EXPECT_EQ(hooked, QStringList{"Pulsteller"});
    EXPECT_EQ(text(rec(1, 2, 4), "Flank"), QStringLiteral("Pulsteller"));
    // An extended kind stores its text but flktext 0, and hands the item to extendedFunctionHook,
    // which is where its dialog would open.
    EXPECT_EQ(field(rec(1, 2, 4), "flktext"), 0);
    EXPECT_EQ(t->RecNo(), rec(1, 2, 1));
}

// Only "Lang drukken" (code 13) calls pressTimeHook; "Openen" is stored as "Openen contact" with
// code 2 and leaves the count at 1.
TEST_F(Editing, AnInputEdgeAndThePressTimeHook)
{
    useBoard(1);
    setLine(rec(1, 6, 2), {{"In_Out", "Ingang"}, {"i_otext", 1}});
    int hooked = 0;
    w->pressTimeHook = [&] { ++hooked; };
    go(rec(1, 6, 2));
    w->dbgrid1DblClick(TProinp::ColMoment);
    click(w->Uitgangfct, QStringLiteral("Lang drukken"));
    EXPECT_EQ(text(rec(1, 6, 2), "Flank"), QStringLiteral("Lang drukken"));
    EXPECT_EQ(field(rec(1, 6, 2), "flktext"), 13);
    EXPECT_EQ(hooked, 1);
    go(rec(1, 6, 2));
    w->dbgrid1DblClick(TProinp::ColMoment);
    click(w->Uitgangfct, QStringLiteral("Openen"));
    EXPECT_EQ(text(rec(1, 6, 2), "Flank"), QStringLiteral("Openen contact"));
    EXPECT_EQ(field(rec(1, 6, 2), "flktext"), 2);
    EXPECT_EQ(hooked, 1);
}

// Both lists are opened on board 0's line, then Volg_moduleClick moves the table to board 1; the
// later clicks must still write into the line the lists were opened for and leave the current line
// untouched.
TEST_F(Editing, AListClickedAfterAMoveWritesIntoTheLineItWasOpenedFor)
{
    useBoard(0);
    setLine(rec(0, 2, 2), {{"In_Out", "Ingang"}, {"i_otext", 1}});
    go(rec(0, 2, 2));
    w->dbgrid1DblClick(TProinp::ColFunctie);
    w->dbgrid1DblClick(TProinp::ColMoment);
    w->Volg_moduleClick();
    ASSERT_EQ(t->RecNo(), rec(1, 1, 1));
    click(w->fctkeuze, QStringLiteral("Set"));
    click(w->Uitgangfct, QStringLiteral("Openen"));
    EXPECT_EQ(text(rec(0, 2, 2), "Functie"), QStringLiteral("Set"));
    EXPECT_EQ(field(rec(0, 2, 2), "flktext"), 2);
    EXPECT_EQ(text(rec(1, 1, 1), "Functie"), QString());
    EXPECT_EQ(field(rec(1, 1, 1), "flktext"), 0);
}

// Without a Data function the target column opens the picker non-modally with code 61 and kind
// "REL"; with Data (fcttext 15) it opens the Tijden dialog modally instead.
TEST_F(Editing, TheTargetColumnOpensThePickerOrOnADataLineTheTimer)
{
    useBoard(0);
    go(rec(0, 3, 1));
    w->dbgrid1DblClick(TProinp::ColUitgang);
    EXPECT_EQ(forms().kiesuitgang->kiescode, 61);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("REL"));
    EXPECT_TRUE(forms().kiesuitgang->isVisible());
    EXPECT_TRUE(ui->modalShown.isEmpty());
    forms().kiesuitgang->hide();

    setLine(rec(0, 3, 2), {{"Functie", "Data"}, {"fcttext", 15}});
    // Set to a non-zero value so the check after the double-click shows the handler resets
    // timercode to 0.
    forms().Tijden->timercode = 46;
    int atModal = 0;
    // Records the table position while the modal dialog is up, which must be the double-clicked
    // line.
    ui->onModal = [&](QWidget*) {
        atModal = t->RecNo();
        return 0;
    };
    go(rec(0, 3, 2));
    w->dbgrid1DblClick(TProinp::ColUitgang);
    ASSERT_EQ(ui->modalShown.size(), 1);
    EXPECT_EQ(ui->modalShown[0], forms().Tijden);
    EXPECT_EQ(forms().Tijden->timercode, 0);
    EXPECT_EQ(atModal, rec(0, 3, 2));
    EXPECT_FALSE(forms().kiesuitgang->isVisible());
}

// ColInUit flips between Ingang/1 and Uitgang/2, and ColAanAf flips Aan_Af between 0 and 1; three
// ColAanAf clicks leave it at 1.
TEST_F(Editing, TogglesOfTheKindAndActiveColumns)
{
    useBoard(0);
    go(rec(0, 1, 4));
    w->dbgrid1DblClick(TProinp::ColInUit);
    EXPECT_EQ(t->FieldByName(QStringLiteral("In_Out")).AsString(), QStringLiteral("Ingang"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("i_otext")).AsInteger(), 1);
    w->dbgrid1DblClick(TProinp::ColInUit);
    EXPECT_EQ(t->FieldByName(QStringLiteral("In_Out")).AsString(), QStringLiteral("Uitgang"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("i_otext")).AsInteger(), 2);
    w->dbgrid1DblClick(TProinp::ColAanAf);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Aan_Af")).AsInteger(), 1);
    w->dbgrid1DblClick(TProinp::ColAanAf);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Aan_Af")).AsInteger(), 0);
    w->dbgrid1DblClick(TProinp::ColAanAf);
    // The stored fields are read back only after Next moves the table off the line.
    t->Next();
    EXPECT_EQ(field(rec(0, 1, 4), "Aan_Af"), 1);
    EXPECT_EQ(field(rec(0, 1, 4), "i_otext"), 2);
}

// Nothing is cleared unless the question is answered Yes; clearing a register zeroes its address
// and function, sets progf1 to 8 and keeps its register number.
TEST_F(Editing, ClearingALineOrASwitchAfterTheQuestion)
{
    useBoard(1);
    for (int r = 1; r <= 5; ++r)
        setToggleLine(rec(1, 4, r), r, 1);
    setToggleLine(rec(1, 5, 1));

    ui->answers = {ui::No};
    go(rec(1, 4, 3));
    w->wisregisterClick();
    EXPECT_EQ(field(rec(1, 4, 3), "adres"), 3);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Bent u zker om te wissen?"));

    ui->answers = {ui::Yes};
    go(rec(1, 4, 3));
    w->wisregisterClick();
    t->Post();
    EXPECT_EQ(field(rec(1, 4, 3), "adres"), 0);
    EXPECT_EQ(text(rec(1, 4, 3), "Functie"), QString());
    EXPECT_EQ(field(rec(1, 4, 3), "progf1"), 8);
    EXPECT_EQ(field(rec(1, 4, 3), "Register"), 3);

    ui->answers = {ui::Yes};
    go(rec(1, 4, 4));
    // Clearing the switch asks with a differently spelled text, then resets all five registers of
    // switch 4 and leaves the table on register 1; switch 5 keeps its Aan_Af.
    w->wisschakelaarClick();
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("Bent u zeker om te wissen?"));
    EXPECT_EQ(t->RecNo(), rec(1, 4, 1));
    t->Next();
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(field(rec(1, 4, r), "Aan_Af"), 0) << r;
        EXPECT_EQ(field(rec(1, 4, r), "Schakelaar"), 4) << r;
        EXPECT_EQ(field(rec(1, 4, r), "progf1"), 8) << r;
    }
    EXPECT_EQ(field(rec(1, 5, 1), "Aan_Af"), 1);
}

// Pasting keeps the target's board name, board number, switch and register, and copies progf1,
// function, address and edge from the copied line.
TEST_F(Editing, CopyAndPasteAcrossBoards)
{
    useBoard(0);
    setToggleLine(rec(0, 2, 2));
    go(rec(0, 2, 2));
    w->Kopieren1Click();
    go(rec(1, 7, 5));
    w->Plakken1Click();
    EXPECT_EQ(text(rec(1, 7, 5), "Naammodule"), QStringLiteral("Living"));
    EXPECT_EQ(field(rec(1, 7, 5), "Printnumme"), 20);
    EXPECT_EQ(field(rec(1, 7, 5), "Schakelaar"), 7);
    EXPECT_EQ(field(rec(1, 7, 5), "Register"), 5);
    EXPECT_EQ(field(rec(1, 7, 5), "progf1"), 8);
    EXPECT_EQ(text(rec(1, 7, 5), "Functie"), QStringLiteral("Toggle"));
    EXPECT_EQ(field(rec(1, 7, 5), "adres"), 5);
    EXPECT_EQ(text(rec(1, 7, 5), "Flank"), QStringLiteral("Sluiten contact"));
}

// functieknopClick acts on the line current at its call, not on the one the picker was opened for;
// a Data line opens Tijden with timercode 0.
TEST_F(Editing, TheFunctionButtonOpensTheTimerOnTheLineCurrentAtItsCall)
{
    useBoard(0);
    setLine(rec(0, 3, 2), {{"Functie", "Data"}, {"fcttext", 15}});
    setLine(rec(0, 3, 3), {{"Functie", "Toggle"}, {"fcttext", 3}});
    // The picker was asked for register 3; the table moved before the click (terugrecord
    // elsewhere); the picker writes register 3, moves to register 2 and calls the routine.
    go(rec(0, 3, 3));
    w->dbgrid1DblClick(TProinp::ColUitgang);
    w->Volg_moduleClick();
    // terugrecord holds the line the table was on before the click.
    ASSERT_EQ(w->terugrecord, rec(1, 1, 1));
    int atModal = 0;
    ui->onModal = [&](QWidget*) {
        atModal = t->RecNo();
        return 0;
    };
    go(rec(0, 3, 2));
    w->functieknopClick();
    ASSERT_EQ(ui->modalShown.size(), 1);
    EXPECT_EQ(ui->modalShown[0], forms().Tijden);
    EXPECT_EQ(forms().Tijden->timercode, 0);
    EXPECT_EQ(atModal, rec(0, 3, 2));

    // Another function returns to the remembered line without a dialog.
    go(rec(0, 3, 3));
    // With a non-Data function no dialog opens and the table returns to terugrecord, board 1's
    // first line.
    w->functieknopClick();
    EXPECT_EQ(ui->modalShown.size(), 1);
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
}

} // namespace
} // namespace inputstest
