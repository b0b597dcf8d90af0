// The button window "Touchscreen Knoppen": choosing a touch screen, screen and button, and the
// programming runs as they reach a loopback gateway.
#include "userinput.h"
#include "knop_fixture.h"
#include "../app/hand.h"

#include "dbf/tablemodel.h"

#include "logic/tijden.h"
#include "modules/creation.h"
#include "modules/reprog_output.h"
#include "touch/touch_screen_knop.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

using namespace touchtest;

TEST_F(TouchKnopTest, PointerChoosesButtonsOfTheGrid)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
    EXPECT_EQ(k->knopbox->text(), QStringLiteral("1"));
    struct Case {
        int x, y;
        const char* box;
    } cases[] = {{24, 5, "1"}, {5, 42, "1"}, {239, 5, "10"}, {5, 125, "51"}, {239, 126, "51"}};
    for (const Case& c : cases) {
        k->Image1MouseMove(c.x, c.y);
        EXPECT_EQ(k->knopbox->text(), QLatin1String(c.box)) << c.x << "," << c.y;
    }
}

TEST_F(TouchKnopTest, ChoosingFindsTheButtonOfItsOwnTouchScreenAndIsKeptOnReopening)
{
    addTouchWithButtons(QStringLiteral("Eerste"), 3, 40);
    addTouchWithButtons(QStringLiteral("Tweede"), 3, 60);
    // Button 60 of screen 16 of the second touch screen: its lines are the last of the table.
    chooseButton(QStringLiteral("Tweede"), 16, 230, 120);
    EXPECT_EQ(k->knopnr->text(), QStringLiteral("60"));
    EXPECT_EQ(knop->RecNo(), line(4801, 16, 60, 1));
    EXPECT_TRUE(k->GroupBox1->isVisibleTo(k));
    EXPECT_TRUE(k->gr[8]->isChecked());   // screen 16 is radio button gr8
    // Another button, then closing and reopening chooses it again.
    k->Image1MouseMove(30, 30);   // button 12
    k->Image1Click();
    k->Close();
    knop->First();
    graf->setRecNo(grafRow(3, 60, 1));
    k->Show();
    k->FormActivate();
    EXPECT_EQ(knop->RecNo(), line(4801, 16, 12, 1));
    EXPECT_EQ(k->Edit1->text(), QStringLiteral("16"));
}

TEST_F(TouchKnopTest, ProgrammingOneButtonFromAnyOfItsLines)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    set(1, {{"Aan_Af", 1}, {"adres", 17}, {"Groep", 2}, {"fcttext", 3}, {"flktext", 1}, {"i_otext", 1}, {"progf0", 1}});
    chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
    knop->setRecNo(3);
    k->pr_schak->click();
    QByteArray want = hex("28F3 0000 8000 28F3 0279 8100 28F3 1122 8200 28F3 4200 8300");
    for (int loc = 0x84; loc <= 0x8B; ++loc)
        want += hex("28F3 0000") + QByteArray(1, char(loc)) + QByteArray(1, 0);
    EXPECT_EQ(sent(), want);
    EXPECT_EQ(knop->RecNo(), 6);   // line 1 of button 2
    EXPECT_FALSE(k->ongedaanmaken->isEnabled());
    knop->setRecNo(2);
    k->ProgrammeerSchakelaar1->trigger();   // F2
    EXPECT_EQ(sent(), want);
}

TEST_F(TouchKnopTest, RunsOfThirtyAndStandardDisplaySets)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    chooseButton(QStringLiteral("Scherm"), 1, 100, 90);   // button 45
    EXPECT_EQ(k->knopnr->text(), QStringLiteral("45"));
    k->pr_130Click();
    const QByteArray run = sent();
    ASSERT_EQ(run.size(), 1080 * 2);
    EXPECT_EQ(run.mid(36 * 2, 6), hex("28F3 0003 8C00"));
    EXPECT_EQ(run.right(6), hex("28F3 0000 F702"));
    EXPECT_EQ(knop->RecNo(), line(1, 1, 31, 1));
    EXPECT_TRUE(k->pr_3160->isEnabled());

    knop->setRecNo(1);
    k->progrb1Click();
    const QByteArray disp = sent();
    ASSERT_EQ(disp.size(), 5 * 72);
    EXPECT_EQ(disp.left(6), hex("28F3 02AF EC01"));
    // Buttons 20, 27, 28, 29, 30 in this order: the headers' locations and blocks.
    const char* headers[] = {"EC01", "C802", "D402", "E002", "EC02"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(disp.mid(72 * i + 4, 2), hex(headers[i])) << i;

    ui->answers << ui::No;
    k->pr_3160Click();
    EXPECT_TRUE(sent().isEmpty());
}

// The window refreshes for the line the grid shows as current, whether a click or an arrow key
// put it there: "Schakelaar 31-60" follows the line's button.
TEST_F(TouchKnopTest, ArrowKeysInTheGridRefreshAsAClickDoes)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
    k->showMaximized();   // the whole grid in view
    // The window reports the maximised state at once; its new size comes later from the window
    // system. The installer clicks once the window fills the work area.
    ASSERT_TRUE(hand::waitFor([this] { return k->frameGeometry().size() == k->screen()->availableGeometry().size(); }));
    const int last30 = line(1, 1, 30, 5);
    const QModelIndex cell = k->gridModel->index(k->gridModel->rowOfRecNo(last30), 1);
    k->DBGrid1->scrollTo(cell, QAbstractItemView::PositionAtTop);
    ASSERT_TRUE(hand::clickCell(k->DBGrid1, cell.row(), cell.column()));
    ASSERT_EQ(knop->RecNo(), last30);
    EXPECT_FALSE(k->pr_3160->isEnabled());
    ASSERT_EQ(k->focusWidget(), k->DBGrid1);

    ASSERT_TRUE(handtest::pressKey(k, Qt::Key_Down));
    EXPECT_EQ(knop->RecNo(), last30 + 1);
    EXPECT_TRUE(k->pr_3160->isEnabled()) << "button 31";
    ASSERT_TRUE(handtest::pressKey(k, Qt::Key_Up));
    EXPECT_EQ(knop->RecNo(), last30);
    EXPECT_FALSE(k->pr_3160->isEnabled());
}

TEST_F(TouchKnopTest, RefusedRunsLeaveTheGatewaySilent)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    const QString file = projectFile(QStringLiteral("knop_touch.dbf"));
    struct Case {
        std::initializer_list<std::pair<const char*, int>> values;
        const char* says;
        bool testRefused;   // the test telegram to the line's target
    } cases[] = {
        {{{"Aan_Af", 1}, {"Groep", 16}, {"fcttext", 3}}, "groep 16", true},
        {{{"Aan_Af", 2}}, "Aan_Af 2", false},
    };
    for (const Case& c : cases) {
        set(2, {{"Aan_Af", 0}, {"Groep", 0}, {"fcttext", 0}});
        set(2, c.values);
        chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
        const QByteArray before = testutil::readFile(file);
        k->pr_schakClick();
        EXPECT_TRUE(messages().last().contains(QLatin1String(c.says))) << messages().last().toStdString();
        k->rtoggleClick();   // line 1 is fine: the test telegram goes
        EXPECT_EQ(sent(), hex("0020"));
        knop->setRecNo(2);
        k->rtoggleClick();
        EXPECT_EQ(sent().isEmpty(), c.testRefused) << c.says;
        EXPECT_EQ(testutil::readFile(file), before);
    }
    // A touch screen without lines: nothing is chosen, nothing goes out.
    addTouch(QStringLiteral("Zonder"), 4, 80);
    knop->setRecNo(1);
    chooseButton(QStringLiteral("Zonder"), 1, 5, 5);
    EXPECT_EQ(knop->RecNo(), 1);
    EXPECT_TRUE(messages().last().contains(QStringLiteral("knop_touch.dbf")));
    k->pr_schakClick();
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(TouchKnopTest, ClearLineAndFunctionCheck)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    set(7, {{"Aan_Af", 1}, {"adres", 9}, {"Groep", 4}, {"fcttext", 15}, {"progf4", 1}, {"progf5", 1}, {"blokw", 2}});
    knop->setRecNo(7);
    k->veeglnunsafeClick();
    EXPECT_EQ(value(knop, 7, "adres"), QStringLiteral("0"));
    EXPECT_EQ(value(knop, 7, "fcttext"), QStringLiteral("0"));
    EXPECT_EQ(value(knop, 7, "progf4"), QStringLiteral("0"));
    EXPECT_EQ(value(knop, 7, "progf5"), QStringLiteral("1"));
    EXPECT_EQ(value(knop, 7, "blokw"), QStringLiteral("2"));
    EXPECT_EQ(value(knop, 7, "Schakelaar"), QStringLiteral("2"));
    // The timer dialog opens only for a Data line.
    k->functieknopClick();
    EXPECT_TRUE(ui->modalShown.isEmpty());
    set(7, {{"fcttext", 15}});
    k->functieknopClick();
    ASSERT_EQ(ui->modalShown.size(), 1);
    EXPECT_EQ(forms().Tijden->timercode, 10);
}

TEST_F(TouchKnopTest, GridColumnsToggleAndChooseEdges)
{
    addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
    for (int io : {0, 2}) {
        set(1, {{"i_otext", io}});
        knop->setRecNo(1);
        k->DBGrid1DblClick(QStringLiteral("IN_OUT"));
        knop->Post();
        EXPECT_EQ(value(knop, 1, "In_Out"), QStringLiteral("Ingang")) << io;
        EXPECT_EQ(value(knop, 1, "i_otext"), QStringLiteral("1")) << io;
    }
    k->DBGrid1DblClick(QStringLiteral("AAN_AF"));
    knop->Post();
    EXPECT_EQ(value(knop, 1, "Aan_Af"), QStringLiteral("1"));
    // An edge for an "Ingang" line: Functie becomes nine dashes, fcttext stays.
    set(1, {{"fcttext", 3}});
    knop->setRecNo(1);
    k->DBGrid1DblClick(QStringLiteral("FLANK"));
    ASSERT_EQ(k->uitgangfct->count(), 3);
    k->uitgangfctClick(2);
    knop->Post();
    EXPECT_EQ(value(knop, 1, "Functie"), QStringLiteral("---------"));
    EXPECT_EQ(value(knop, 1, "Flank"), QStringLiteral("Indrukken & loslaten"));
    EXPECT_EQ(value(knop, 1, "flktext"), QStringLiteral("3"));
    EXPECT_EQ(value(knop, 1, "fcttext"), QStringLiteral("3"));
    // A line with i_otext 0 and progf3 0 shows no edge list.
    set(2, {{"i_otext", 0}});
    knop->setRecNo(2);
    k->DBGrid1DblClick(QStringLiteral("FLANK"));
    EXPECT_EQ(k->uitgangfct->count(), 0);
    k->DBGrid1DblClick(QStringLiteral("FUNCTIE"));
    k->fctkeuzeClick(13);
    EXPECT_EQ(value(knop, 2, "Functie"), QStringLiteral("Select"));
    EXPECT_EQ(value(knop, 2, "fcttext"), QStringLiteral("14"));
}
