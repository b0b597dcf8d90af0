// Switch editing of the push-button window: the switch undo and the line undo bound to their
// place, the switch clipboard over one complete switch, and the input test's telegrams.
#include "proinp_fixture.h"

#include <QListWidget>
#include <QToolButton>

namespace inputstest {
namespace {

// Besides the two boards, the fixture installs a scripted message backend, so messages collect in
// sui.messages instead of ui->messages.
class SwitchEditing : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        ui::setBackend(&sui);
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        // The second board's address 12 and group 2 are the placing fields that the paste test
        // expects to stay.
        addBoard(12, 2, QStringLiteral("Keuken"), QStringLiteral("zu_1.5"));
        // Switch 2 of the first board: five distinct lines.
        for (int r = 1; r <= 5; ++r)
            setLine(rec(0, 2, r), {{"Naamkontak", QStringLiteral("Kontak %1").arg(r)}, {"Functie", "Toggle"},
                                   {"fcttext", 3}, {"adres", 10 + r}, {"Groep", 1}, {"uitgang", QStringLiteral("Lamp %1").arg(r)},
                                   {"Flank", "Sluiten contact"}, {"flktext", 1}, {"In_Out", "Ingang"}, {"i_otext", 1},
                                   {"Aan_Af", 1}, {"Ndata", r}, {"Ntijd", 2 * r}});
    }
    void TearDown() override
    {
        // The backend is reset after each test so that no later test writes into this fixture's
        // sui.
        ui::setBackend(nullptr);
        ProinpFixture::TearDown();
    }
    QByteArray file() { return testutil::readFile(projectFile(QStringLiteral("inputs.dbf"))); }
    // values moves the table to recno before reading, so callers lose their position.
    proinp::LineValues values(int recno)
    {
        go(recno);
        return proinp::readValues(*t);
    }

    ui::ScriptedUi sui;
};

TEST_F(SwitchEditing, TheUndoRestoresTheWholeSwitchWhereverTheCursorWent)
{
    proinp::SwitchValues before;
    for (int r = 1; r <= 5; ++r)
        before[size_t(r - 1)] = values(rec(0, 2, r));
    go(rec(0, 2, 3));
    // takeUndoCopy from register 3 moves to the switch's first line and remembers it in
    // onthoudrecord.
    ASSERT_TRUE(w->takeUndoCopy());
    EXPECT_EQ(t->RecNo(), rec(0, 2, 1));
    EXPECT_EQ(w->onthoudrecord, rec(0, 2, 1));
    for (int r = 1; r <= 5; ++r) {
        go(rec(0, 2, r));
        proinp::clearLine(*t);
        t->Post();
    }
    w->ongedaanmaken->setEnabled(true);
    go(rec(1, 6, 2));   // elsewhere
    const proinp::LineValues elsewhere = values(rec(1, 6, 2));
    // The undo is run while the cursor is on another board. It must still restore the five
    // remembered lines and leave the line under the cursor as it was.
    w->ongedaanmakenClick();
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(values(rec(0, 2, r)), before[size_t(r - 1)]) << r;
    EXPECT_EQ(values(rec(1, 6, 2)), elsewhere);
    EXPECT_FALSE(w->ongedaanmaken->isEnabled());
    EXPECT_TRUE(sui.messages.isEmpty());
}

TEST_F(SwitchEditing, TheUndoOfTheLastSwitchOfTheTableWritesThereOnly)
{
    // The copy is of the table's last switch. Changing rec(1, 7, 5) after the copy checks that the
    // undo writes only into switch 8.
    setToggleLine(rec(1, 8, 5), 77, 3);
    go(rec(1, 8, 4));
    ASSERT_TRUE(w->takeUndoCopy());
    setLine(rec(1, 8, 5), {{"adres", 1}});
    setLine(rec(1, 7, 5), {{"adres", 2}});
    const QByteArray before = file();
    w->ongedaanmakenClick();
    EXPECT_EQ(field(rec(1, 8, 5), "adres"), 77);
    EXPECT_EQ(field(rec(1, 7, 5), "adres"), 2);
    // The count stays at 80, so the undo overwrote the rows rather than adding new ones.
    EXPECT_EQ(t->RecordCount(), 80);
    EXPECT_NE(file(), before);
}

TEST_F(SwitchEditing, WithoutACopyTheUndoWritesNothing)
{
    w->expertmodeaanClick();
    const QByteArray before = file();
    // No copy has been taken, so both undo actions leave the file unchanged byte for byte and show
    // nothing.
    w->ongedaanmakenClick();
    w->ongedaanregisterClick();
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(sui.messages.isEmpty());
}

TEST_F(SwitchEditing, AnUndoWhoseSwitchMovedOrWhoseProjectChangedIsRefused)
{
    go(rec(0, 2, 1));
    ASSERT_TRUE(w->takeUndoCopy());
    // Another line moved into the remembered place: deleting switch 1's first line shifts nothing
    // physically, but a deleted first line is gone.
    setLine(rec(0, 2, 2), {{"adres", 99}});
    go(rec(0, 2, 1));
    t->Delete();
    QByteArray before = file();
    // The undo is refused with one message and the file stays as it was.
    w->ongedaanmakenClick();
    EXPECT_EQ(file(), before);
    ASSERT_EQ(sui.messages.size(), 1);
    EXPECT_TRUE(sui.messages[0].text.contains(QStringLiteral("Er is niets ongedaan gemaakt.")));

    // The same record numbers in another project.
    go(rec(0, 3, 1));
    ASSERT_TRUE(w->takeUndoCopy());
    // A copy taken under one project name is refused after the name changes, even though the
    // record numbers still match.
    m->projectnaam = QStringLiteral("ander");
    before = file();
    w->ongedaanmakenClick();
    EXPECT_EQ(file(), before);
    EXPECT_EQ(sui.messages.size(), 2);
}

TEST_F(SwitchEditing, TheLineUndoRestoresItsOwnCopyNotALaterClipboard)
{
    const proinp::LineValues mine = values(rec(0, 2, 3));
    go(rec(0, 2, 3));
    // A double-click on ColExtra takes the line copy and enables the line undo.
    w->dbgrid1DblClick(TProinp::ColExtra);
    EXPECT_TRUE(w->ongedaanregister->isEnabled());
    setLine(rec(0, 2, 3), {{"adres", 200}, {"Functie", "Set"}});
    go(rec(0, 2, 5));
    // Copying register 5 puts its adres, 10 + 5 = 15 from SetUp, into registerbuffer. The line
    // undo must not use it.
    w->Kopieren1Click();   // "Register kopieren" of another line
    w->ongedaanregisterClick();
    EXPECT_EQ(values(rec(0, 2, 3)), mine);
    EXPECT_FALSE(w->ongedaanregister->isEnabled());
    // The register clipboard keeps what was copied last.
    EXPECT_EQ(w->registerbuffer.adres, QStringLiteral("15"));

    // The line undo after another project is opened: refused, nothing written.
    go(rec(0, 2, 4));
    w->dbgrid1DblClick(TProinp::ColExtra);
    m->projectnaam = QStringLiteral("ander");
    const QByteArray before = file();
    w->ongedaanregisterClick();
    EXPECT_EQ(file(), before);
    EXPECT_EQ(sui.messages.size(), 1);
}

TEST_F(SwitchEditing, CopyAndPasteMoveAllFiveLinesAndKeepThePlacingFields)
{
    // Paste before any copy: blanks and zeros.
    go(rec(1, 3, 2));
    setToggleLine(rec(1, 3, 2));
    go(rec(1, 3, 2));
    // A paste before any copy writes an empty LineValues to all five lines of the switch.
    w->Schakelaarplakken1Click();
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(values(rec(1, 3, r)), proinp::LineValues{}) << r;

    go(rec(0, 2, 4));
    // The copy starts from register 4 and ends on register 5. The paste from register 2 likewise
    // ends on register 5.
    w->Schakelaarkopiren1Click();
    EXPECT_EQ(t->RecNo(), rec(0, 2, 5));
    go(rec(1, 5, 2));
    w->Schakelaarplakken1Click();
    EXPECT_EQ(t->RecNo(), rec(1, 5, 5));
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(values(rec(1, 5, r)), values(rec(0, 2, r))) << r;
        // The pasted lines take the copied values but keep their own board name, board number,
        // group, switch and register.
        EXPECT_EQ(text(rec(1, 5, r), "Naammodule"), QStringLiteral("Keuken"));
        EXPECT_EQ(field(rec(1, 5, r), "Printnumme"), 12);
        EXPECT_EQ(field(rec(1, 5, r), "Printgroep"), 2);
        EXPECT_EQ(field(rec(1, 5, r), "Schakelaar"), 5);
        EXPECT_EQ(field(rec(1, 5, r), "Register"), r);
    }
}

TEST_F(SwitchEditing, ASwitchCutShortIsNeitherCopiedNorPastedNorUndone)
{
    // A third board of 43 lines: its last switch has only three registers.
    addBoard(30, 1, QStringLiteral("Zolder"), QStringLiteral("zu_1.5"), 8, true, 38);
    go(rec(2, 8, 3));
    const QByteArray before = file();
    // Paste, copy and undo copy each refuse the short switch with a message. onthoudrecord stays 0
    // and the switch buffer stays empty.
    w->Schakelaarplakken1Click();
    EXPECT_FALSE(w->takeUndoCopy());
    w->Schakelaarkopiren1Click();
    EXPECT_EQ(file(), before);
    ASSERT_EQ(sui.messages.size(), 3);
    EXPECT_TRUE(sui.messages[0].text.contains(QStringLiteral("geen vijf lijnen")));
    EXPECT_EQ(w->onthoudrecord, 0);
    EXPECT_EQ(w->schakelaarbuffer[0], proinp::LineValues{});
}

TEST_F(SwitchEditing, TheInputTestSendsTheCommandToTheBoard)
{
    struct Case {
        int n;
        bool closes;
        const char* bytes;
    };
    // Each case gives a switch number and whether the contact closes. Every case expects its own
    // four bytes.
    const Case cases[] = {{3, true, "09 E0 0C D2"}, {8, false, "18 E0 0C D2"}, {1, true, "07 E0 0C D2"},
                          {1, false, "11 E0 0C D2"}, {8, true, "0E E0 0C D2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        link.writes.clear();
        go(rec(1, 5, 3));
        w->inputTest(c.n, c.closes);
        EXPECT_EQ(sent(), hex(c.bytes));
        // The test moves the table to the first line of the tested switch on the same board.
        EXPECT_EQ(t->RecNo(), rec(1, c.n, 1));
    }
    EXPECT_TRUE(sui.messages.isEmpty());
    // The buttons run the same.
    link.writes.clear();
    go(rec(1, 1, 1));
    // sd[2] and so[7] send the same bytes as the cases for switch 3 closing and switch 8 opening.
    w->sd[2]->click();
    w->so[7]->click();
    EXPECT_EQ(sent(), hex("09 E0 0C D2 18 E0 0C D2"));
    EXPECT_EQ(w->sd[2]->accessibleName(), QStringLiteral("I schakelaar 3"));
}

TEST_F(SwitchEditing, AShortOrLongPressSwitchIsNotTestedAndTheMonitorStays)
{
    mon->Autoclear->setChecked(true);
    mon->asciicodes->addItem(QStringLiteral("vorig telegram"));
    for (int flk : {12, 13}) {
        // flktext 12 and 13 on switch 4's first line block the test. It gives one message with
        // only a Yes button and keeps the monitor's item even with Autoclear checked.
        setLine(rec(1, 4, 1), {{"flktext", flk}});
        link.writes.clear();
        sui.messages.clear();
        go(rec(1, 2, 2));
        w->s4oClick();
        EXPECT_TRUE(sent().isEmpty());
        ASSERT_EQ(sui.messages.size(), 1);
        EXPECT_EQ(sui.messages[0].text, QStringLiteral("Deze actie is hier niet mogelijk!"));
        EXPECT_EQ(sui.messages[0].buttons, int(ui::Yes));
        EXPECT_EQ(mon->asciicodes->count(), 1);
    }
    // Only the first line counts.
    setLine(rec(1, 4, 1), {{"flktext", 1}});
    setLine(rec(1, 4, 2), {{"flktext", 13}});
    link.writes.clear();
    w->s4oClick();
    EXPECT_EQ(sent(), hex("14 E0 0C D2"));
}

TEST_F(SwitchEditing, AnInputTestOfABoardOutOfRangeOrWithoutTheSwitchSendsNothing)
{
    mon->Autoclear->setChecked(true);
    mon->asciicodes->addItem(QStringLiteral("vorig telegram"));
    setLine(rec(1, 1, 1), {{"Printgroep", 16}});
    go(rec(1, 1, 1));
    // Every line of board 1 gets Printgroep 16. s2dClick then refuses with one message and leaves
    // the monitor alone.
    for (int r = 1; r <= 40; ++r)
        setLine(rec(1, 1, 1) + r - 1, {{"Printgroep", 16}});
    go(rec(1, 2, 1));
    w->s2dClick();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(sui.messages.size(), 1);
    EXPECT_EQ(mon->asciicodes->count(), 1);

    // A board of 20 lines has no switch 6: the next board's switch 6 is not tested.
    addBoard(40, 3, QStringLiteral("Garage"), QStringLiteral("zu_1.5"), 8, true, 20);
    addBoard(41, 3, QStringLiteral("Tuin"), QStringLiteral("zu_1.5"));
    go(rec(2, 2, 1));
    // rec(2, 6, 1) would fall past the 20-line board into the next one. Nothing is sent, a second
    // message appears, and the position does not move.
    w->s6dClick();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(sui.messages.size(), 2);
    EXPECT_EQ(t->RecNo(), rec(2, 2, 1));
}

} // namespace
} // namespace inputstest
