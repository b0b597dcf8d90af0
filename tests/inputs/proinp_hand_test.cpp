// The push-button database as the installer uses it: opened from the main window's start screen,
// a board picked from the list, a line clicked in the grid, "Enkele lijn" pressed; the bytes are
// read at a loopback gateway.
#include "loopback_gateway.h"
#include "proinp_fixture.h"

#include "app/sdimain.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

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

// The installer opens the editor of a line's "Uitgang" cell as they do (a click on the cell, a
// second click on it), types a name and presses a preset, which takes no focus: the preset acts
// on the finished line. The name stays in the line it was typed in, and the undo copy the preset
// takes holds it: "Ongedaan maken" gives the line back as the installer left it, name and all.
TEST_F(ProinpHand, APresetPressedWhileACellIsEditedActsOnTheFinishedLine)
{
    m->show();
    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::click(m->Button10));   // "Ingangen database"
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(pickBoard(QStringLiteral("10,Hal")));
    const int line = rec(0, 2, 1);
    const int row = w->gridModel->rowOfRecNo(line);
    ASSERT_TRUE(hand::clickCell(w->dbgrid1, row, TProinp::ColUitgang));
    ASSERT_EQ(t->RecNo(), line);
    ASSERT_TRUE(hand::clickCell(w->dbgrid1, row, TProinp::ColUitgang));
    const QModelIndex cell = w->gridModel->index(row, TProinp::ColUitgang);
    ASSERT_TRUE(hand::waitFor([&] { return w->dbgrid1->indexWidget(cell) != nullptr; })) << "no editor opened";
    QWidget* editor = w->dbgrid1->indexWidget(cell);
    ASSERT_TRUE(hand::type(editor, QString()));
    ASSERT_TRUE(hand::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(hand::key(Qt::Key_Backspace));
    ASSERT_TRUE(hand::type(editor, QStringLiteral("Plafond hal")));
    ui->messages.clear();

    ASSERT_TRUE(hand::click(w->vptoggle));
    EXPECT_TRUE(ui->texts().isEmpty()) << ui->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->dbgrid1->indexWidget(cell), nullptr) << "the editor is still open";
    EXPECT_EQ(text(line, "Functie"), QStringLiteral("Toggle"));
    EXPECT_EQ(text(line, "uitgang"), QStringLiteral("Plafond hal"));
    for (int r = 2; r <= 5; ++r)
        EXPECT_EQ(text(rec(0, 2, r), "uitgang"), QString()) << "register " << r;
    EXPECT_EQ(t->RecNo(), line);
    ASSERT_TRUE(forms().kiesuitgang->isVisible());
    forms().kiesuitgang->Close();

    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::click(w->ongedaanmaken));
    EXPECT_EQ(text(line, "Functie"), QStringLiteral("toggle"));
    EXPECT_EQ(text(line, "uitgang"), QStringLiteral("Plafond hal"));
}

} // namespace
} // namespace inputstest
