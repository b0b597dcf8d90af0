// The cycle windows: the series entry one click per line, the start line's window, and the
// lines they refuse to write.
#include "logic_fixture.h"

#include "addresses/kiesuitgang.h"
#include "logic/kies_lijst.h"
#include "logic/startcyclusscreen.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>

namespace logictest {
namespace {

// Each test has outputs rows Lamp (1,10), Hulp (10,3) and Sensor (4,4), plus one relay block
// starting at record first. Line first+19 is set to Continu with fcttext 2, so it is the cycle's
// start line and first+20 onward are its steps.
class CycleTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        k = forms().kies_lijst;
        s = forms().startcyclusscreen;
        outputsRow(QStringLiteral("Lamp"), 1, 10, QStringLiteral("XOT2"));
        outputsRow(QStringLiteral("Hulp"), 10, 3, QStringLiteral("Hul_1"));
        outputsRow(QStringLiteral("Sensor"), 4, 4, QStringLiteral("qa_1"));
        first = relayBlock(QStringLiteral("Relais"), 2, 17);
        set(first + 19, {{"Functie", "Continu"}, {"fcttext", 2}});
    }
    // Stands on the line and opens the series list through cyclijstClick, the way the logic window
    // opens it.
    void series(int recno)
    {
        t->setRecNo(recno);
        d->cyclijstClick();
    }
    // Returns the index of the first list entry whose text contains naam, or -1 if none does.
    int item(const QString& naam) const
    {
        for (int i = 0; i < k->uitgangenlijst->count(); ++i)
            if (k->uitgangenlijst->item(i)->text().contains(naam))
                return i;
        return -1;
    }
    Tkies_lijst* k = nullptr;
    Tstartcyclusscreen* s = nullptr;
    int first = 0;
};

TEST_F(CycleTest, SeriesListsRelaysHelpAddressesAndDimmers)
{
    series(first + 20);
    EXPECT_TRUE(k->isVisible());
    EXPECT_FALSE(k->GroupBox1->isHidden());
    EXPECT_EQ(k->kiescode, 1);
    // Of the three outputs rows, two are listed; each entry gives group, address, name and
    // version, separated by commas.
    ASSERT_EQ(k->uitgangenlijst->count(), 2);
    EXPECT_EQ(k->uitgangenlijst->item(0)->text(), QStringLiteral("1,  10,  Lamp,  XOT2"));
}

TEST_F(CycleTest, SeriesFromCyclus1StopsBeforeCyclus32)
{
    series(first + 20);
    k->togglefct->setChecked(true);
    // Each click fills the current line and moves on, so 31 clicks from first+20 cover first+20 to
    // first+50; the loop stops early if the list closes.
    for (int i = 0; i < 31 && k->isVisible(); ++i)
        k->uitgangenlijstClick(item(QStringLiteral("Lamp")));
    // The click that reaches first+51 (Cyclus32) writes nothing, shows a message with only a Yes
    // button and closes the list; the table is left standing on that line.
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Hier kan geen adres meer ingevoerd worden!")});
    EXPECT_EQ(ui->messages[0].buttons, int(ui::Yes));
    EXPECT_FALSE(k->isVisible());
    EXPECT_EQ(field(first + 20, "actuitgang"), QStringLiteral("Lamp"));
    // With togglefct checked, each step gets Functie Toggle and fcttext 3.
    EXPECT_EQ(field(first + 20, "Functie"), QStringLiteral("Toggle"));
    EXPECT_EQ(field(first + 20, "fcttext"), QStringLiteral("3"));
    EXPECT_EQ(field(first + 50, "actadres"), QStringLiteral("10"));
    EXPECT_EQ(field(first + 50, "Aan_Af"), QStringLiteral("1"));
    EXPECT_EQ(field(first + 51, "Aan_Af"), QStringLiteral("0"));   // Cyclus32
    EXPECT_EQ(t->RecNo(), first + 51);
}

TEST_F(CycleTest, LegeLijnLeavesOneStepUnchanged)
{
    series(first + 20);
    k->uitgangenlijstClick(item(QStringLiteral("Lamp")));
    // The empty-line button moves one step on without writing, so the next output chosen lands two
    // lines on, at first+22.
    k->legelijnClick();
    k->uitgangenlijstClick(item(QStringLiteral("Hulp")));
    EXPECT_EQ(field(first + 20, "actuitgang"), QStringLiteral("Lamp"));
    EXPECT_EQ(field(first + 21, "actuitgang"), QString());
    EXPECT_EQ(field(first + 22, "actuitgang"), QStringLiteral("Hulp"));
    EXPECT_EQ(field(first + 22, "actGroep"), QStringLiteral("10"));
}

TEST_F(CycleTest, StartLineKeepsItsModeAndYesOpensTheStartWindowOnIt)
{
    series(first + 19);
    // The start line keeps its own Functie and fcttext even with setfct checked; only its output
    // and Aan_Af are written.
    k->setfct->setChecked(true);
    ui->answers = {ui::Yes};
    k->uitgangenlijstClick(item(QStringLiteral("Hulp")));
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Hier hoort het startadres!\nWil u dit nu invoeren?")});
    EXPECT_EQ(field(first + 19, "actuitgang"), QStringLiteral("Hulp"));
    EXPECT_EQ(field(first + 19, "Functie"), QStringLiteral("Continu"));
    EXPECT_EQ(field(first + 19, "fcttext"), QStringLiteral("2"));
    EXPECT_EQ(field(first + 19, "Aan_Af"), QStringLiteral("1"));
    EXPECT_FALSE(k->isVisible());
    // Yes closes the list and opens the start window bound to first+19.
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->boundLine(), first + 19);
    // The start window writes its own line, wherever the table stands meanwhile.
    t->setRecNo(first + 30);
    s->enkel_cyclus->setChecked(true);
    s->verlatenClick();
    EXPECT_EQ(field(first + 19, "Functie"), QStringLiteral("Enkel"));
    EXPECT_EQ(field(first + 19, "fcttext"), QStringLiteral("1"));
    // first+30 stays blank, showing that the write went to the bound line rather than the current
    // one.
    EXPECT_EQ(field(first + 30, "Functie"), QString());
    EXPECT_FALSE(s->isVisible());
}

TEST_F(CycleTest, NoToTheStartQuestionLeavesAValidStartLineAndStandsOnCyclus1)
{
    series(first + 19);
    ui->answers = {ui::No};
    // Answering No keeps the list open, opens no start window, and moves the table to first+20,
    // Cyclus1, ready for the next click.
    k->uitgangenlijstClick(item(QStringLiteral("Hulp")));
    EXPECT_TRUE(k->isVisible());
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(t->RecNo(), first + 20);
    EXPECT_EQ(field(first + 19, "Functie"), QStringLiteral("Continu"));
}

TEST_F(CycleTest, StartWindowOkWritesTheModeOrOnlyAanAf)
{
    struct Case {
        QRadioButton* choice;
        const char *functie, *fcttext;
    };
    // Nothing is chosen until the installer picks one of the two.
    const Case cases[] = {{nullptr, "Vorig", "7"}, {s->continu_cyclus, "Continu", "2"}};
    // The cases run in order on the same window. The first leaves both radio buttons unset, so
    // Functie stays Vorig with fcttext 7 and only Aan_Af becomes 1. The second checks
    // continu_cyclus and gets Continu with fcttext 2.
    for (const Case& c : cases) {
        set(first + 19, {{"Functie", "Vorig"}, {"fcttext", 7}, {"Aan_Af", 0}});
        if (c.choice)
            c.choice->setChecked(true);
        t->setRecNo(first + 19);
        // Grid rows count from 0, so row first+18 is record first+19; its column 3 double-click
        // opens the start window.
        d->domodata->setCurrentIndex(d->gridModel->index(first + 18, 3));
        d->domodataDblClick();
        // modalShown is not cleared between cases, so the count adds up: one modal for each
        // double-click.
        EXPECT_EQ(ui->modalShown.size(), c.choice ? 2 : 1);
        s->verlatenClick();
        EXPECT_EQ(field(first + 19, "Functie"), QLatin1String(c.functie));
        EXPECT_EQ(field(first + 19, "fcttext"), QLatin1String(c.fcttext));
        EXPECT_EQ(field(first + 19, "Aan_Af"), QStringLiteral("1"));
    }
}

TEST_F(CycleTest, LinesOutsideACycleAndVanishedRowsAreRefused)
{
    const QByteArray before = testutil::readFile(projectFile(QStringLiteral("outlogic.dbf")));
    series(first + 6);   // an AND input
    // An AND input line is refused with a message saying it is not part of a cycle. tijddataClick
    // and a start window bound to the same line each add one more message.
    k->uitgangenlijstClick(item(QStringLiteral("Lamp")));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("hoort niet bij een cyclus")));
    k->tijddataClick();
    EXPECT_EQ(ui->messages.size(), 2);
    t->setRecNo(first + 6);
    s->bindCurrentLine();
    s->verlatenClick();
    EXPECT_EQ(ui->messages.size(), 3);
    EXPECT_EQ(t->RecNo(), first + 6);
    // The outlogic.dbf bytes read before the refusals must be the same afterwards.
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("outlogic.dbf"))), before);

    // The clicked module was renamed since the list was filled.
    series(first + 20);
    // Renaming the row after the list was filled leaves list entry 0 pointing at a name that no
    // longer exists. Clicking it gives one message, and first+20's Aan_Af stays 0.
    o->setRecNo(1);
    o->Edit();
    o->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Lamp 2"));
    o->Post();
    ui->messages.clear();
    k->uitgangenlijstClick(0);
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(field(first + 20, "Aan_Af"), QStringLiteral("0"));
}

TEST_F(CycleTest, WithoutSerieInvullenAClickWritesNothing)
{
    t->setRecNo(first + 20);
    // The list is shown directly rather than through cyclijstClick, so it has no series to fill: a
    // click writes nothing and shows no message.
    k->Show();
    k->uitgangenlijstClick(item(QStringLiteral("Lamp")));
    EXPECT_EQ(field(first + 20, "Aan_Af"), QStringLiteral("0"));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(CycleTest, StartAddressThroughThePicker)
{
    t->setRecNo(first + 19);
    // The window is bound on first+19. The table is then moved to first+3 before the picker opens,
    // and the chosen output still goes to the bound line.
    s->bindCurrentLine();
    s->Show();
    t->setRecNo(first + 3);
    s->kiescyclusadresChange();
    Tkiesuitgang* picker = forms().kiesuitgang;
    // The picker opens with kiescode 110 and kiessoort HULP; alleuitgangenladenClick loads its
    // entries before one is chosen by its text.
    EXPECT_EQ(picker->kiescode, 110);
    EXPECT_EQ(picker->kiessoort, QStringLiteral("HULP"));
    picker->alleuitgangenladenClick();
    ASSERT_TRUE(picker->choose(QStringLiteral("10,  3,  Hulp,  Hul_1")));
    EXPECT_EQ(field(first + 19, "actuitgang"), QStringLiteral("Hulp"));
    EXPECT_EQ(field(first + 19, "actGroep"), QStringLiteral("10"));
    EXPECT_EQ(field(first + 19, "actadres"), QStringLiteral("3"));
    // The start window's address field shows the chosen name too.
    EXPECT_EQ(s->kiescyclusadres->text(), QStringLiteral("Hulp"));
}

} // namespace
} // namespace logictest
