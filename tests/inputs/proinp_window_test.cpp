// The push-button window: board list and selection, moves, connections, painting, hand-overs.
#include "proinp_fixture.h"

#include "addresses/proout.h"
#include "modules/reprog_output.h"
#include "modules/verwijderadres.h"
#include "moduledialogs/qor.h"
#include "platform/shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace inputstest {
namespace {

class Window : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        // Hal and Living take no count, and later checks show them with 8 connections (p8 checked,
        // progf1 8); the trailing 4 gives Keuken four, which the painting and count tests rely on
        // as board index 2.
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.25"));
        addBoard(30, 0, QStringLiteral("Keuken"), QStringLiteral("zu_1.5"), 4);
        // The second row of conf_lamp's table is Living, and only it gets opstart 1; the selection
        // test expects pherh checked for that board.
        forms().conf_lamp->Table1->First();
        forms().conf_lamp->Table1->Next();
        forms().conf_lamp->Table1->Edit();
        forms().conf_lamp->Table1->FieldByName(QStringLiteral("opstart")).setAsInteger(1);
        forms().conf_lamp->Table1->Post();
        // Of these two rows, only the one whose second argument is 2, "7,Ingangen", is listed at
        // activation; Relais keeps address 5, which the hand-over test reuses with another group.
        addOutputsRow(5, 0, QStringLiteral("Relais"), QStringLiteral("XOT1.0"));
        addOutputsRow(7, 2, QStringLiteral("Ingangen"), QStringLiteral("QOR1.0"));
        // The window is shown so that the isVisible checks below can turn true at all.
        w->show();
    }
    // Returns the board list's entries in order, for direct comparison with an expected
    // QStringList.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < w->zoekprint->count(); ++i)
            out << w->zoekprint->itemText(i);
        return out;
    }
};

TEST_F(Window, ActivationListsBoardsAndInputModulesAndKeepsThePosition)
{
    // Starting away from the first line proves that FormActivate refills the list without moving
    // the record.
    go(rec(1, 3, 2));
    w->FormActivate();
    // Entries read "address,name": the three boards in table order, then the input module.
    EXPECT_EQ(listed(), (QStringList{"10,Hal", "20,Living", "30,Keuken", "7,Ingangen"}));
    EXPECT_EQ(t->RecNo(), rec(1, 3, 2));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Drukknoppendatabase"));
}

TEST_F(Window, SelectingABoardShowsItsLinesAndInfo)
{
    // Selecting a board lands on its first line and stores that line as the return point.
    w->selectBoard(QStringLiteral("20,Living"));
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    EXPECT_EQ(w->terugrecord, rec(1, 1, 1));
    // Label9 joins the board index, address and name with two spaces each.
    EXPECT_EQ(w->Label9->text(), QStringLiteral("1  20  Living"));
    EXPECT_TRUE(w->p8->isChecked());
    EXPECT_FALSE(w->p4->isChecked());
    EXPECT_TRUE(w->pherh->isChecked());
    EXPECT_FALSE(w->pteller->isChecked());
    EXPECT_EQ(w->versie->text(), QStringLiteral("zu_1.25"));
    EXPECT_EQ(w->adres->text(), QStringLiteral("20"));
    EXPECT_TRUE(w->dbgrid1->isVisible());
    EXPECT_FALSE(w->fout->isVisible());
    // The grid's current row maps back to the same record, so grid and table agree.
    EXPECT_EQ(w->gridModel->recNoOfRow(w->dbgrid1->currentIndex().row()), rec(1, 1, 1));

    // Typing in the list selects as well.
    w->zoekprint->setEditText(QStringLiteral("30,Keuken"));
    // Setting the edit text alone runs the selection, with no selectBoard call.
    EXPECT_EQ(t->RecNo(), rec(2, 1, 1));
    EXPECT_TRUE(w->p4->isChecked());
    EXPECT_FALSE(w->p8->isChecked());
}

TEST_F(Window, AnInputModuleGoesToItsOwnWindowAndThePositionStays)
{
    go(rec(1, 2, 2));
    w->selectBoard(QStringLiteral("7,Ingangen"));
    // The QOR window receives the same text in its own list.
    EXPECT_EQ(forms().QOR->zoekprint->currentText(), QStringLiteral("7,Ingangen"));
    EXPECT_TRUE(forms().QOR->isVisible());
    EXPECT_EQ(t->RecNo(), rec(1, 2, 2));

    // A text that matches no row afterwards searches this table, not the input module again.
    forms().QOR->hide();
    // After the earlier hand-over, "2" matches no entry and is searched here: the red box shows,
    // QOR stays hidden and the record does not move.
    w->selectBoard(QStringLiteral("2"));
    EXPECT_FALSE(forms().QOR->isVisible());
    EXPECT_TRUE(w->fout->isVisible());
    EXPECT_EQ(t->RecNo(), rec(1, 2, 2));
    w->selectBoard(QStringLiteral("20,Living"));
    EXPECT_FALSE(forms().QOR->isVisible());
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    EXPECT_EQ(w->versie->text(), QStringLiteral("zu_1.25"));
}

TEST_F(Window, AnEmptySearchHidesTheGridOnTheFirstLine)
{
    go(rec(1, 2, 2));
    // An empty text moves to record 1 rather than keeping rec(1,2,2).
    w->selectBoard(QString());
    EXPECT_EQ(t->RecNo(), 1);
    EXPECT_FALSE(w->dbgrid1->isVisible());
}

TEST_F(Window, ABoardMissingInTheTableShowsTheRedBoxAndKeepsTheShownBoard)
{
    // Zolder exists only as an outputs row, so no board line carries address 40.
    addOutputsRow(40, 3, QStringLiteral("Zolder"), QStringLiteral("zu_1.25"));
    w->selectBoard(QStringLiteral("10,Hal"));
    ASSERT_EQ(w->versieref->text(), QStringLiteral("1"));
    // Moving inside Hal by go does not reselect, so Hal's info stays shown.
    go(rec(0, 4, 2));
    w->selectBoard(QStringLiteral("40,Zolder"));
    EXPECT_TRUE(w->fout->isVisible());
    EXPECT_EQ(t->RecNo(), rec(0, 4, 2));
    // The missing board changes none of the shown info: version, versieref and Label9 still belong
    // to Hal.
    EXPECT_EQ(w->versie->text(), QStringLiteral("zu_1.5"));
    EXPECT_EQ(w->versieref->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("0  10  Hal"));
    EXPECT_TRUE(w->dbgrid1->isVisible());
    // Button1Click is what hides the red box again.
    w->Button1Click();
    EXPECT_FALSE(w->fout->isVisible());
}

TEST_F(Window, MovesBetweenBoardsAndSwitches)
{
    struct Case {
        const char* name;
        int from;
        void (TProinp::*move)();
        int to;
    };
    // Edge cases: next board on the last board goes to that board's first line; previous board on
    // the first stays at rec(0,1,1); next switch after 8 goes to the next board's first line;
    // previous switch before 1 goes to switch 8, register 1, of the previous board; switch moves
    // land on register 1.
    const Case cases[] = {
        {"next board from the middle", rec(0, 4, 3), &TProinp::Volg_moduleClick, rec(1, 1, 1)},
        {"next board on the last board", rec(2, 6, 2), &TProinp::Volg_moduleClick, rec(2, 1, 1)},
        {"previous board", rec(1, 4, 3), &TProinp::Vorig_moduleClick, rec(0, 1, 1)},
        {"previous board on the first board", rec(0, 4, 3), &TProinp::Vorig_moduleClick, rec(0, 1, 1)},
        {"next switch", rec(1, 4, 3), &TProinp::Volg_schakelaarClick, rec(1, 5, 1)},
        {"next switch from switch 8", rec(0, 8, 2), &TProinp::Volg_schakelaarClick, rec(1, 1, 1)},
        {"previous switch", rec(1, 4, 3), &TProinp::Vorig_schakelaarClick, rec(1, 3, 1)},
        {"previous switch from switch 1", rec(1, 1, 1), &TProinp::Vorig_schakelaarClick, rec(0, 8, 1)},
    };
    for (const Case& c : cases) {
        go(c.from);
        (w->*c.move)();
        EXPECT_EQ(t->RecNo(), c.to) << c.name;
        // Every move also stores its target as the return point.
        EXPECT_EQ(w->terugrecord, c.to) << c.name;
    }
}

TEST_F(Window, ReturningToTheRememberedLineAndRefreshing)
{
    go(rec(1, 3, 4));
    // The cell click stores rec(1,3,4) as the line ESCAPE returns to.
    w->dbgrid1CellClick();
    go(rec(2, 1, 1));
    w->Uitgangfct->setVisible(true);
    // ESCAPE goes back to the stored line and hides Uitgangfct.
    w->ESCAPEknopClick();
    EXPECT_EQ(t->RecNo(), rec(1, 3, 4));
    EXPECT_FALSE(w->Uitgangfct->isVisible());

    // A gone line leaves the table where it was.
    w->terugrecord = 500;
    w->ESCAPEknopClick();
    EXPECT_EQ(t->RecNo(), rec(1, 3, 4));

    // "Verfrissen" keeps a pending edit and ends on register 1 of the line's switch.
    t->Edit();
    t->FieldByName(QStringLiteral("Naamkontak")).setAsString(QStringLiteral("nieuw"));
    w->herstel_dbfClick();
    EXPECT_TRUE(t->Active());
    // Refreshing ends on register 1 of switch 3, while the edit stays on rec(1,3,4), where it was
    // made.
    EXPECT_EQ(t->RecNo(), rec(1, 3, 1));
    EXPECT_EQ(text(rec(1, 3, 4), "Naamkontak"), QStringLiteral("nieuw"));

    // Closing the window keeps a pending edit too.
    go(rec(0, 2, 2));
    t->Edit();
    t->FieldByName(QStringLiteral("Naamkontak")).setAsString(QStringLiteral("bij sluiten"));
    // Close is called with the edit still pending on rec(0,2,2).
    w->Close();
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(text(rec(0, 2, 2), "Naamkontak"), QStringLiteral("bij sluiten"));
}

TEST_F(Window, TheConnectionCountIsWrittenOnTheBoardsFortyLines)
{
    go(rec(1, 5, 3));
    w->p4->setChecked(true);
    // Checking p6 unchecks p4: at most one count button is checked.
    w->p6->setChecked(true);
    EXPECT_FALSE(w->p4->isChecked());
    // Unchecking the only checked button leaves none, which wijzigClick writes as 0.
    w->p6->setChecked(false);
    EXPECT_FALSE(w->p2->isChecked() || w->p4->isChecked() || w->p6->isChecked() || w->p8->isChecked());
    w->wijzigClick();
    // Board 1's forty lines, 8 switches by 5 registers, all get progf1 0.
    for (int s = 1; s <= 8; ++s)
        for (int r = 1; r <= 5; ++r)
            ASSERT_EQ(field(rec(1, s, r), "progf1"), 0) << s << r;
    // The boards on either side keep their own counts, 8 and 4.
    EXPECT_EQ(field(rec(0, 1, 1), "progf1"), 8);
    EXPECT_EQ(field(rec(2, 1, 1), "progf1"), 4);
    // After writing, the record ends on the next board's first line.
    EXPECT_EQ(t->RecNo(), rec(2, 1, 1));
    EXPECT_FALSE(w->polenfout->isVisible());

    go(rec(1, 1, 1));
    // On board 1, now with count 0, zoekversieClick shows polenfout; Button2Click hides it.
    w->zoekversieClick();
    EXPECT_TRUE(w->polenfout->isVisible());
    w->Button2Click();
    EXPECT_FALSE(w->polenfout->isVisible());

    w->p6->setChecked(true);
    w->wijzigClick();
    // The last of the forty lines, rec(1,8,5), shows that a new count reaches the whole board.
    EXPECT_EQ(field(rec(1, 8, 5), "progf1"), 6);
}

TEST_F(Window, ChangingTheCountOfAnIncompleteBoardWritesNothing)
{
    t->setRecNo(rec(2, 8, 5));
    // Deleting Keuken's last line leaves it one short of forty.
    t->Delete();
    // The file's bytes are read before and after, so any write at all would fail the check.
    const QByteArray before = testutil::readFile(projectFile(QStringLiteral("inputs.dbf")));
    go(rec(2, 2, 2));
    w->p2->setChecked(true);
    w->wijzigClick();
    // The refusal gives exactly one message.
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("inputs.dbf"))), before);
}

TEST_F(Window, BoardOfFourConnectionsIsPaintedRedBeyondSwitchFour)
{
    // Returns the background of the Uitgang cell in the row that shows a record.
    auto colour = [&](int recno) {
        const int row = w->gridModel->rowOfRecNo(recno);
        return w->gridModel->data(w->gridModel->index(row, TProinp::ColUitgang), Qt::BackgroundRole).value<QColor>();
    };
    // Each board's first line shares one colour, as does Hal's switch 5; rec(2,2,1) has none (an
    // invalid QColor); Keuken's switches 5 and up get other colours, its last line a different
    // one.
    EXPECT_EQ(colour(rec(2, 1, 1)), QColor(166, 202, 240));
    EXPECT_FALSE(colour(rec(2, 2, 1)).isValid());
    EXPECT_EQ(colour(rec(2, 5, 1)), QColor(254, 115, 107));
    EXPECT_EQ(colour(rec(2, 6, 3)), QColor(254, 99, 90));
    EXPECT_EQ(colour(rec(2, 8, 5)), QColor(230, 237, 82));
    EXPECT_EQ(colour(rec(0, 5, 1)), QColor(166, 202, 240));
    QStringList titles;
    for (int c = 0; c < w->gridModel->columnCount(); ++c)
        titles << w->gridModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The header titles, in column order.
    EXPECT_EQ(titles, (QStringList{"Extra", "S", "REGISTER", "Gr", "Ad", "Uitgang", "Functie", "Moment", "In/Uit", "0/1"}));
}

TEST_F(Window, TypedGroupAndAddressAreWholeNumbersInRange)
{
    const int row = w->gridModel->rowOfRecNo(rec(0, 2, 2));
    struct Case {
        int column;
        const char* value;
        bool ok;
    };
    // Group accepts 12 but not 16 or text; address accepts 255 but not 256 or -1.
    const Case cases[] = {{TProinp::ColGr, "12", true},  {TProinp::ColGr, "16", false},
                          {TProinp::ColGr, "x", false},  {TProinp::ColAd, "255", true},
                          {TProinp::ColAd, "256", false}, {TProinp::ColAd, "-1", false}};
    for (const Case& c : cases) {
        ui->messages.clear();
        const int before = field(rec(0, 2, 2), c.column == TProinp::ColGr ? "Groep" : "adres");
        // setData returns whether the value was stored.
        const bool stored = w->gridModel->setData(w->gridModel->index(row, c.column), QString::fromLatin1(c.value), Qt::EditRole);
        EXPECT_EQ(stored, c.ok) << c.value;
        // Each refused value gives one message and leaves the field as it was.
        EXPECT_EQ(ui->messages.size(), c.ok ? 0 : 1) << c.value;
        const int after = field(rec(0, 2, 2), c.column == TProinp::ColGr ? "Groep" : "adres");
        EXPECT_EQ(after, c.ok ? QString::fromLatin1(c.value).toInt() : before) << c.value;
    }
    // Functie cannot be edited in the grid; Extra can.
    EXPECT_FALSE(w->gridModel->flags(w->gridModel->index(row, TProinp::ColFunctie)) & Qt::ItemIsEditable);
    EXPECT_TRUE(w->gridModel->flags(w->gridModel->index(row, TProinp::ColExtra)) & Qt::ItemIsEditable);
}

TEST_F(Window, HandOversFillTheRequestsOfTheOtherWindows)
{
    setToggleLine(rec(1, 2, 3));
    // The expected values show the line's target is group 1, address 5, so this Lamp row supplies
    // the old name and version.
    addOutputsRow(5, 1, QStringLiteral("Lamp"), QStringLiteral("XOT1.1"));
    go(rec(1, 2, 3));
    w->Wijzigactieadres2Click();
    Treprog_output* r = forms().reprog_output;
    EXPECT_EQ(r->oudenaam, QStringLiteral("Lamp"));
    EXPECT_EQ(r->oudadres, QStringLiteral("5"));
    EXPECT_EQ(r->oudgroep, QStringLiteral("1"));
    EXPECT_EQ(r->terugsoort, QStringLiteral("inputsactie"));
    EXPECT_EQ(r->terugoffset, rec(1, 2, 3));
    EXPECT_EQ(r->oudeversie, QStringLiteral("XOT1.1"));
    // The request window is shown modally.
    EXPECT_TRUE(ui->modalShown.contains(r));

    // The board's own hand-over refills the same request with Living and terugsoort "inputs".
    w->Wijzigenprintnr1Click();
    EXPECT_EQ(r->oudenaam, QStringLiteral("Living"));
    EXPECT_EQ(r->oudadres, QStringLiteral("20"));
    EXPECT_EQ(r->terugsoort, QStringLiteral("inputs"));
    EXPECT_EQ(r->oudeversie, QStringLiteral("zu_1.25"));

    // A target without address row: no version, never the previous one.
    setLine(rec(1, 2, 3), {{"adres", 99}});
    w->Wijzigactieadres2Click();
    EXPECT_EQ(r->oudeversie, QString());

    // Clearing hands Living's name, address and group to verwijderadres and hides this window.
    w->wis1Click();
    EXPECT_EQ(forms().verwijderadres->wisnaam, QStringLiteral("Living"));
    EXPECT_EQ(forms().verwijderadres->wisadres, QStringLiteral("20"));
    EXPECT_EQ(forms().verwijderadres->wisgroep, QStringLiteral("1"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(forms().verwijderadres->isVisible());

    forms().mainform->handleidingmap = QStringLiteral("/handleiding");
    // From here the name rec means this recorder, so the rec line helper cannot be used below.
    shell::Recorder rec;
    shell::setBackend(&rec);
    w->helpme1Click();
    // The backend is reset before the asserts, so a failure cannot leave the recorder in place.
    shell::setBackend(nullptr);
    ASSERT_EQ(rec.requests.size(), 1);
    // The help page's path is appended to mainform's handleidingmap.
    EXPECT_EQ(rec.requests[0].target, QStringLiteral("/handleiding/oude drukknoppen/de_ingangen_database.htm"));
}

TEST_F(Window, ExpertModeAndFactoryProgrammingShowTheHiddenControls)
{
    EXPECT_FALSE(w->fabprog->isVisible());
    EXPECT_FALSE(w->Opties->menuAction()->isVisible());
    // Factory programming shows only fabprog; the move buttons stay hidden until expert mode.
    w->Fabrieksprogrammatie1Click();
    EXPECT_TRUE(w->fabprog->isVisible());
    EXPECT_FALSE(w->Volg_module->isVisible());
    w->expertmodeaanClick();
    for (QWidget* c : std::initializer_list<QWidget*>{w->Volg_module, w->Vorig_module, w->ESCAPEknop, w->functieknop,
                                                      w->herstel_dbf, w->zoekversie, w->prd, w->Prog_reg})
        EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(w->ongedaanmaken->isEnabled());
    EXPECT_TRUE(w->ongedaanregister->isEnabled());
    EXPECT_TRUE(w->Opties->menuAction()->isVisible());
    EXPECT_EQ(w->Volgendeprint1->shortcut(), QKeySequence(Qt::Key_F5));
    // F5 and F12 are set on the actions even before the Opties menu is visible.
    EXPECT_EQ(w->expertmodeaan->shortcut(), QKeySequence(Qt::Key_F12));
}

} // namespace
} // namespace inputstest

namespace inputstest {
namespace {

TEST_F(Window, FunctionKeysWorkWhileTheirMenuIsHidden)
{
    ASSERT_FALSE(w->Opties->menuAction()->isVisible());
    w->activateWindow();
    QApplication::setActiveWindow(w);
    // Key clicks only reach the shortcuts once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    go(rec(0, 2, 2));
    // F5 goes to the next board, F3 and F2 to the next and previous switch, F4 to the previous
    // board.
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_EQ(t->RecNo(), rec(1, 2, 1));
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_EQ(t->RecNo(), rec(0, 1, 1));
}

} // namespace
} // namespace inputstest

namespace inputstest {
namespace {

TEST_F(Window, TheAddressWindowsDoubleClickOnABoardSelectsItHere)
{
    // Hiding first means the visibility check proves the double-click shows the window again.
    w->hide();
    go(rec(0, 6, 3));
    TTable* out = forms().conf_lamp->Table1;
    out->setRecNo(2);   // "Living", zu_1.25
    forms().proout->helplijnladenClick();
    forms().proout->DBGrid1DblClick();
    EXPECT_TRUE(w->isVisible());
    // The double-click writes the board's "address,name" into the list and selects it.
    EXPECT_EQ(w->zoekprint->currentText(), QStringLiteral("20,Living"));
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
    EXPECT_EQ(w->versieref->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("1  20  Living"));

    // The same board again: the text does not change, the selection still runs.
    go(rec(2, 2, 2));
    // The same text again does not change the list, yet the record still returns to Living's first
    // line.
    forms().proout->DBGrid1DblClick();
    EXPECT_EQ(t->RecNo(), rec(1, 1, 1));
}

} // namespace
} // namespace inputstest
