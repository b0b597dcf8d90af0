// The line kinds of the button window ("Typeknoppen") with their screen, code and module-key
// choices, as the module gets the lines they make.
#include "knop_fixture.h"

#include "touch/radiogroup.h"
#include "touch/touchkeuze.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

using namespace touchtest;

class TouchKindTest : public TouchKnopTest {
protected:
    void SetUp() override
    {
        TouchKnopTest::SetUp();
        addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
        chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
        k->Expertmodeaan->trigger();   // the kinds show in expert mode
    }
    // The two words of line r of button 1 as "Schakelaar" sends them.
    QByteArray words(int r)
    {
        knop->setRecNo(1);
        k->pr_schakClick();
        const QByteArray run = sent();
        EXPECT_EQ(run.size(), 72);
        const QByteArray w1 = run.mid(12 * r, 6), w2 = run.mid(12 * r + 6, 6);
        return w1.mid(2, 2) + w2.mid(2, 2);
    }
};

TEST_F(TouchKindTest, KindsAndTheirChoicesMakeTheLinesTheModuleGets)
{
    EXPECT_TRUE(k->modulbox->isVisibleTo(k));
    // Push button: a Toggle on press.
    knop->setRecNo(1);
    k->drukknop->click();
    EXPECT_FALSE(k->schermkeuze->isVisibleTo(k));
    EXPECT_TRUE(k->progbox->isVisibleTo(k));
    set(1, {{"adres", 12}, {"Groep", 5}});
    EXPECT_EQ(value(knop, 1, "Functie"), QStringLiteral("Toggle"));
    EXPECT_EQ(words(1), hex("0C25 4200"));

    // Screen button to graphic screen 3; "Gr 16" and "Tx 1" name their screens.
    knop->setRecNo(2);
    k->schermknop->click();
    EXPECT_TRUE(k->schermkeuze->isVisibleTo(k));
    EXPECT_TRUE(k->schermkeuze->isEnabled());
    EXPECT_EQ(value(knop, 2, "uitgang"), QStringLiteral("schermnummer  -1"));   // nothing picked yet
    k->schermkeuze->button(2)->click();
    EXPECT_FALSE(k->schermknop->isChecked());
    EXPECT_EQ(k->schermkeuze->itemIndex(), -1);
    EXPECT_TRUE(forms().touchkeuze->isVisible());
    EXPECT_EQ(value(knop, 2, "uitgang"), QStringLiteral("Graf  3"));
    EXPECT_EQ(value(knop, 2, "In_Out"), QStringLiteral("--------"));
    EXPECT_EQ(words(2), hex("0201 8000"));
    struct Screen {
        int item;
        const char* adres;
        const char* uitgang;
    } screens[] = {{15, "15", "Graf  16"}, {16, "16", "Text  1"}};
    for (const Screen& s : screens) {
        knop->setRecNo(2);
        k->schermknopClick();
        k->schermkeuzeClick(s.item);
        knop->Post();
        EXPECT_EQ(value(knop, 2, "adres"), QLatin1String(s.adres));
        EXPECT_EQ(value(knop, 2, "uitgang"), QLatin1String(s.uitgang));
        EXPECT_EQ(value(knop, 2, "Groep"), QStringLiteral("1"));
    }

    // Code button "#" on a line without a function: [0C][Groep] [20][00]; "0" is 10.
    set(3, {{"Groep", 0}, {"fcttext", 0}});
    knop->setRecNo(3);
    k->tekstknop->click();
    EXPECT_TRUE(k->codes->isVisibleTo(k));
    k->codes->button(11)->click();
    EXPECT_FALSE(k->tekstknop->isChecked());
    EXPECT_EQ(value(knop, 3, "uitgang"), QStringLiteral("code getal  12"));
    EXPECT_EQ(words(3), hex("0C00 2000"));
    knop->setRecNo(3);
    k->codesClick(9);
    knop->Post();
    EXPECT_EQ(value(knop, 3, "adres"), QStringLiteral("10"));

    // Module button "Disp laag" on display 3: [3C][00] [12][00].
    set(4, {{"Groep", 9}, {"progf4", 1}, {"progf5", 1}});
    knop->setRecNo(4);
    k->moduleknop->click();
    EXPECT_TRUE(k->asci->isVisibleTo(k));
    EXPECT_EQ(value(knop, 4, "progf4"), QStringLiteral("0"));   // the line was cleared first
    EXPECT_EQ(value(knop, 4, "progf5"), QStringLiteral("1"));
    k->asci->button(60)->click();
    EXPECT_FALSE(k->asci->isVisibleTo(k));
    ASSERT_TRUE(k->uitgangfct->isVisibleTo(k));
    ASSERT_EQ(k->uitgangfct->count(), 8);
    k->uitgangfctClick(2);
    knop->Post();
    EXPECT_EQ(value(knop, 4, "uitgang"), QStringLiteral("asci waarde_Disp laag"));
    EXPECT_EQ(value(knop, 4, "Flank"), QStringLiteral("Display3"));
    EXPECT_EQ(value(knop, 4, "flktext"), QStringLiteral("6"));
    EXPECT_EQ(words(4), hex("3C00 1200"));
}

TEST_F(TouchKindTest, ModuleKeysMoveOnlyTheHeaderOfTheirOwnLine)
{
    struct Key {
        int item;
        const char* blokw;
        const char* blokx;
    } keys[] = {{49, "6", "0"}, {50, "6", "2"}, {52, "6", "2"}, {57, "6", "4"}, {5, "0", "0"}};
    for (const Key& key : keys) {
        set(3, {{"blokw", 0}, {"blokx", 0}});
        knop->setRecNo(3);
        k->moduleknopClick();
        k->asciClick(key.item);
        knop->Post();
        EXPECT_EQ(value(knop, 3, "blokw"), QLatin1String(key.blokw)) << key.item;
        EXPECT_EQ(value(knop, 3, "blokx"), QLatin1String(key.blokx)) << key.item;
        EXPECT_EQ(value(knop, 3, "adres"), QString::number(key.item));
        EXPECT_EQ(value(knop, 1, "blokw"), QStringLiteral("0"));
    }
    // "Klok" on line 3: the header words still come from line 1.
    knop->setRecNo(1);
    k->pr_schakClick();
    EXPECT_EQ(sent().left(12), hex("28F3 0000 8000 28F3 0279 8100"));
}

TEST_F(TouchKindTest, RefreshAndExpertModeResetTheKinds)
{
    knop->setRecNo(2);
    k->schermknop->click();
    k->helpladenClick();
    EXPECT_FALSE(k->schermknop->isChecked());
    EXPECT_FALSE(k->schermkeuze->isEnabled());
    EXPECT_FALSE(k->codes->isEnabled());
    k->Expertmodeaan->trigger();   // off again
    EXPECT_FALSE(k->modulbox->isVisibleTo(k));
}
