// Line kinds of the button window and their screen, code and module key choices.
#include "knop_lines_fixture.h"

#include "touch/touch_radiogroup.h"
#include "touch/touchkeuze.h"

#include <QListWidget>
#include <QRadioButton>

using namespace touchtest;

// Fixture for the line kinds: before each test "Scherm" is added, the five lines of button 1 on
// screen 1 are filled, and that button is chosen in the window k.
class KnopKindsTest : public KnopLinesFixture {
protected:
    void SetUp() override
    {
        KnopLinesFixture::SetUp();
        addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
        // Each line is passed its own number r, so the five lines differ before any kind is
        // applied.
        for (int r = 1; r <= 5; ++r)
            fill(line(1, 1, 1, r), r);
        chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
    }
    QString at(int r, const char* f)
    {
        // Posts an edit left open by a click first, so the value read is the one the kind stored.
        if (knop->state() != TTable::dsBrowse)
            knop->Post();
        return value(knop, line(1, 1, 1, r), f);
    }
};

TEST_F(KnopKindsTest, KindsWriteTheirFieldsIntoTheCurrentLine)
{
    knop->setRecNo(line(1, 1, 1, 2));
    k->drukknop->click();
    EXPECT_EQ(at(2, "In_Out"), QStringLiteral("Ingang"));
    EXPECT_EQ(at(2, "fcttext"), QStringLiteral("3"));
    EXPECT_EQ(at(2, "Flank"), QStringLiteral("Sluiten contact"));
    EXPECT_EQ(at(2, "progf0"), QStringLiteral("1"));
    EXPECT_EQ(at(2, "progf4"), QStringLiteral("0"));
    EXPECT_EQ(at(2, "adres"), QStringLiteral("2"));   // the target stays

    knop->setRecNo(line(1, 1, 1, 3));
    k->tekstknop->click();
    EXPECT_TRUE(k->codes->isEnabled());
    EXPECT_EQ(at(3, "In_Out"), QStringLiteral("--------"));
    EXPECT_EQ(at(3, "Functie"), QStringLiteral("----------"));
    EXPECT_EQ(at(3, "fcttext"), QStringLiteral("3"));   // a code button keeps its function code
    EXPECT_EQ(at(3, "progf2"), QStringLiteral("1"));
    struct Code {
        int item;
        const char* adres;
        const char* uitgang;
    } codes[] = {{11, "12", "code getal  12"}, {9, "10", "code getal  10"}};
    for (const Code& c : codes) {
        k->codes->item(c.item)->click();
        EXPECT_EQ(at(3, "adres"), QLatin1String(c.adres));
        EXPECT_EQ(at(3, "uitgang"), QLatin1String(c.uitgang));
        // After each pick the code kind is unchecked and the list has no selection, so the second
        // pick is a fresh click.
        EXPECT_FALSE(k->tekstknop->isChecked());
        EXPECT_EQ(k->codes->itemIndex(), -1);
    }

    knop->setRecNo(line(1, 1, 1, 4));
    k->schermknop->click();
    k->schermkeuze->item(16)->click();   // "Tx 1"
    EXPECT_EQ(at(4, "adres"), QStringLiteral("16"));
    EXPECT_EQ(at(4, "uitgang"), QStringLiteral("Text  1"));
    EXPECT_EQ(at(4, "progf1"), QStringLiteral("1"));
    // Picking a screen opens touchkeuze with OK enabled and unchecks the screen kind.
    EXPECT_TRUE(forms().touchkeuze->isVisible());
    EXPECT_TRUE(forms().touchkeuze->ok->isEnabled());
    EXPECT_FALSE(k->schermknop->isChecked());
}

TEST_F(KnopKindsTest, ModuleKeysClearTheLineAndKlokMovesOnlyThatLinesHeader)
{
    knop->setRecNo(line(1, 1, 1, 3));
    k->moduleknop->click();
    EXPECT_TRUE(k->asci->isVisibleTo(k));
    EXPECT_EQ(at(3, "uitgang"), QStringLiteral("Modulknop"));
    EXPECT_EQ(at(3, "progf3"), QStringLiteral("1"));
    EXPECT_EQ(at(3, "progf0"), QStringLiteral("0"));
    EXPECT_EQ(at(3, "In_Out"), QString());
    EXPECT_EQ(at(3, "progf5"), QStringLiteral("1"));   // not a field of the kind
    const QString blokx1 = at(1, "blokx");
    k->asci->item(49)->click();   // "Klok"
    EXPECT_EQ(at(3, "adres"), QStringLiteral("49"));
    EXPECT_EQ(at(3, "uitgang"), QStringLiteral("asci waarde_Klok"));
    EXPECT_EQ(at(3, "blokw"), QStringLiteral("6"));
    EXPECT_EQ(at(3, "blokx"), QStringLiteral("0"));
    EXPECT_EQ(at(1, "blokw"), QStringLiteral("0"));
    EXPECT_EQ(at(1, "blokx"), blokx1);
    EXPECT_FALSE(k->asci->isVisibleTo(k));
    // The display keys offer the eight displays.
    knop->setRecNo(line(1, 1, 1, 4));
    k->moduleknop->click();
    k->asci->item(60)->click();   // "Disp laag"
    // "Disp laag" opens the list of eight displays rather than ending the pick.
    EXPECT_EQ(k->uitgangfct->count(), 8);
    EXPECT_TRUE(k->uitgangfct->isVisibleTo(k));
    EXPECT_EQ(at(4, "uitgang"), QStringLiteral("asci waarde_Disp laag"));
}

// The window shows "Scherm" but record 4801 is not one of its lines, so the clicks end in a
// message, the module kind stays unchecked and knop_touch.dbf keeps every byte.
TEST_F(KnopKindsTest, AKindOnALineOfAnotherTouchScreenChangesNothing)
{
    addTouchWithButtons(QStringLiteral("Ander"), 3, 60);
    knop->setRecNo(4801);
    const QByteArray file = testutil::readFile(projectFile(QStringLiteral("knop_touch.dbf")));
    k->moduleknop->click();
    k->drukknop->click();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("hoort niet bij touchscreen \"Scherm\"")));
    EXPECT_FALSE(k->moduleknop->isChecked());
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("knop_touch.dbf"))), file);
}
