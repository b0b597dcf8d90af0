// The gateway-button picker as the installer reaches it: in the push-button database a line is
// clicked and "Misc" pressed, the gateway is chosen in the address picker, and the picker of the
// gateway's commands, shown modally through its real event loop, is answered by a click on a
// command. The lines are read back from inputs.dbf.
#include "../inputs/proinp_fixture.h"
#include "../logic/logic_fixture.h"

#include "addresses/kiesmisc.h"
#include "addresses/kiesuitgang.h"

#include "dbf/tablemodel.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "userinput.h"

namespace kiesmischand {
namespace {

using namespace vtl;

class KiesmiscHand : public inputstest::ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        addOutputsRow(40, 3, QStringLiteral("Nuvo living"), QStringLiteral("OXL_1.0"));
        addOutputsRow(41, 3, QStringLiteral("Art Sound"), QStringLiteral("UFR_1.0"));
    }
    void TearDown() override
    {
        ui::setBackend(&ui.get());
        ProinpFixture::TearDown();
    }

    // The database on the board, the line clicked, "Misc" pressed, the gateway clicked in the
    // address picker; the command picker that opens then is answered with `command`.
    ::testing::AssertionResult miscByHand(int recno, const QString& gateway, const QString& command,
                                          QStringList* disabled)
    {
        w->Show();
        if (auto r = hand::activate(w); !r)
            return r;
        if (w->zoekprint->currentText() != QLatin1String("10,Hal"))
            if (auto r = pickBoard(QStringLiteral("10,Hal")); !r)
                return r;
        if (auto r = hand::clickCell(w->dbgrid1, recno - 1, TProinp::ColS); !r)
            return r;
        if (auto r = hand::click(w->miscrs); !r)
            return r;
        Tkiesuitgang* p = forms().kiesuitgang;
        if (!hand::waitFor([p] { return p->isVisible(); }))
            return ::testing::AssertionFailure() << "the address picker did not open";
        int row = -1;
        for (int i = 0; i < p->uitgangenlijst->count(); ++i)
            if (p->uitgangenlijst->item(i)->text().contains(gateway))
                row = i;
        if (row < 0)
            return ::testing::AssertionFailure() << gateway.toStdString() << " not in the picker";
        Tkiesmisc* misc = forms().kiesmisc;
        ui::setBackend(nullptr);   // the command picker runs its real modal loop
        hand::Answer answer(command);
        answer.whileOpen = [misc, disabled](QWidget* box) {
            if (box != misc)
                return;
            for (QPushButton* b : misc->Button)
                if (!b->isEnabled())
                    *disabled << b->text();
        };
        auto r = hand::clickCell(p->uitgangenlijst, row);
        ui::setBackend(&ui.get());
        if (!r)
            return r;
        if (!answer.answered())
            return ::testing::AssertionFailure() << "the command picker did not open modally";
        if (!answer.failure().isEmpty())
            return ::testing::AssertionFailure() << answer.failure().toStdString();
        if (misc->isVisible())
            return ::testing::AssertionFailure() << "the command picker stayed open";
        return ::testing::AssertionSuccess();
    }

    QString kiesmiscLine(int recno)
    {
        return QStringLiteral("%1 %2/%3").arg(text(recno, "uitgang")).arg(field(recno, "Groep")).arg(field(recno, "adres"));
    }
};

// A Nuvo gateway (OXL): "Bron 7" and "Bron 8" cannot be chosen; "Bron 3" clicked goes into the
// clicked line as its name with group 0 and address 3; the gateway's own address into the next.
TEST_F(KiesmiscHand, NuvoCommandClickedGoesIntoTheClickedLine)
{
    QStringList disabled;
    ASSERT_TRUE(miscByHand(rec(0, 2, 1), QStringLiteral("Nuvo living"), QStringLiteral("Bron 3"), &disabled));
    EXPECT_EQ(disabled, (QStringList{QStringLiteral("Bron 7"), QStringLiteral("Bron 8")}));
    EXPECT_EQ(kiesmiscLine(rec(0, 2, 1)), QStringLiteral("Bron 3 0/3"));
    EXPECT_EQ(kiesmiscLine(rec(0, 2, 2)), QStringLiteral("Nuvo living 3/40"));
    EXPECT_EQ(text(rec(0, 2, 1), "Functie"), QStringLiteral("Misc"));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
}

// An Art Sound gateway (UFR) on another switch: its own four commands are off, "Volume +"
// (command 9) goes into that switch's line; the Nuvo switch before it stays as it was.
TEST_F(KiesmiscHand, ArtSoundCommandGoesIntoItsOwnSwitchOnly)
{
    QStringList disabled;
    ASSERT_TRUE(miscByHand(rec(0, 2, 1), QStringLiteral("Nuvo living"), QStringLiteral("Bron 3"), &disabled));
    disabled.clear();
    ASSERT_TRUE(miscByHand(rec(0, 5, 1), QStringLiteral("Art Sound"), QStringLiteral("Volume +"), &disabled));
    EXPECT_EQ(disabled, (QStringList{QStringLiteral("Mute"), QStringLiteral("Vorige (Previous)"),
                                     QStringLiteral("Volgende (Next)"), QStringLiteral("Bron +")}));
    EXPECT_EQ(kiesmiscLine(rec(0, 5, 1)), QStringLiteral("Volume + 0/9"));
    EXPECT_EQ(kiesmiscLine(rec(0, 5, 2)), QStringLiteral("Art Sound 3/41"));
    EXPECT_EQ(kiesmiscLine(rec(0, 2, 1)), QStringLiteral("Bron 3 0/3"));
}


// From the logic window: a cycle line of a relay clicked, "Misc" pressed, the Nuvo gateway
// chosen. The gateway goes into the line after it, and "Volume -" chosen in the modal command
// picker into the clicked line's target.
class KiesmiscLogicHand : public logictest::LogicFixture {
protected:
    void TearDown() override
    {
        ui::setBackend(&ui.get());
        LogicFixture::TearDown();
    }
};

TEST_F(KiesmiscLogicHand, CommandGoesIntoTheClickedLogicLine)
{
    const int first = relayBlock(QStringLiteral("Keuken"), 1, 3);
    outputsRow(QStringLiteral("Keuken"), 1, 3, QStringLiteral("Y_1.15"));
    outputsRow(QStringLiteral("Nuvo living"), 3, 40, QStringLiteral("OXL_1.0"));
    t->First();
    d->Show();
    ASSERT_TRUE(hand::activate(d));
    const int line = first + 39;
    ASSERT_TRUE(hand::clickCell(d->domodata, d->gridModel->rowOfRecNo(line), 0));
    ASSERT_EQ(t->RecNo(), line);
    ASSERT_TRUE(hand::click(d->SpeedButton1));
    Tkiesuitgang* p = forms().kiesuitgang;
    ASSERT_TRUE(hand::waitFor([p] { return p->isVisible(); }));
    int row = -1;
    for (int i = 0; i < p->uitgangenlijst->count(); ++i)
        if (p->uitgangenlijst->item(i)->text().contains(QStringLiteral("Nuvo living")))
            row = i;
    ASSERT_GE(row, 0);
    ui::setBackend(nullptr);
    {
        hand::Answer answer(QStringLiteral("Volume -"));
        ASSERT_TRUE(hand::clickCell(p->uitgangenlijst, row));
        EXPECT_TRUE(answer.answered());
        EXPECT_TRUE(answer.failure().isEmpty()) << answer.failure().toStdString();
    }
    ui::setBackend(&ui.get());
    EXPECT_FALSE(forms().kiesmisc->isVisible());
    EXPECT_EQ(field(line, "Functie"), QStringLiteral("Misc"));
    EXPECT_EQ(field(line, "actuitgang"), QStringLiteral("Volume -"));
    EXPECT_EQ(field(line, "actGroep"), QStringLiteral("0"));
    EXPECT_EQ(field(line, "actadres"), QStringLiteral("10"));
    EXPECT_EQ(field(line + 1, "Functie"), QStringLiteral("Select"));
    EXPECT_EQ(field(line + 1, "actuitgang"), QStringLiteral("Nuvo living"));
    EXPECT_EQ(field(line + 1, "actGroep"), QStringLiteral("3"));
    EXPECT_EQ(field(line + 1, "actadres"), QStringLiteral("40"));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
}

} // namespace
} // namespace kiesmischand
