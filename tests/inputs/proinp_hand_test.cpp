// The push-button database as the installer uses it: opened from the main window's start screen,
// a board picked from the list, a line clicked in the grid, "Enkele lijn" pressed; the bytes are
// read at a loopback gateway.
#include "loopback_gateway.h"
#include "proinp_fixture.h"

#include "app/sdimain.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

#include "userinput.h"

namespace inputstest {
namespace {

class ProinpHand : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.5"));
        setToggleLine(rec(0, 2, 1));
        setLine(rec(0, 2, 1), {{"Functie", "toggle"}});
        setToggleLine(rec(1, 3, 2), 9, 2);
        setLine(rec(1, 3, 2), {{"Functie", "toggle"}});
        gateway.connect(m, cfg);
    }
    LoopbackGateway gateway;
};

TEST_F(ProinpHand, TheClickedLineOfThePickedBoardIsProgrammed)
{
    go(rec(1, 1, 1));
    m->show();
    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::click(m->Button10));   // "Ingangen database"
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(pickBoard(QStringLiteral("10,Hal")));
    EXPECT_EQ(t->RecNo(), rec(0, 1, 1));

    ASSERT_TRUE(hand::clickCell(w->dbgrid1, rec(0, 2, 1) - 1, 1));
    EXPECT_EQ(t->RecNo(), rec(0, 2, 1));
    ASSERT_TRUE(hand::click(w->Prog_reg));
    EXPECT_EQ(gateway.received(m).toHex(' '), hex("0A F1 05 01 82 00").toHex(' '));

    // The other board: its own line, at its own address.
    ASSERT_TRUE(pickBoard(QStringLiteral("20,Living")));
    ASSERT_TRUE(hand::clickCell(w->dbgrid1, rec(1, 3, 2) - 1, 1));
    ASSERT_TRUE(hand::click(w->Prog_reg));
    EXPECT_EQ(gateway.received(m).toHex(' '), hex("14 F2 09 02 82 11").toHex(' '));
}

} // namespace
} // namespace inputstest
