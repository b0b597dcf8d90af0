// The screen chooser "touchkeuze": navigation writes a screen button's first two lines, value
// mode writes the waiting time or text-screen choice into the line it was opened for.
#include "knop_lines_fixture.h"

#include "touch/touch_radiogroup.h"
#include "touch/touchkeuze.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace touchtest;

class TouchKeuzeTest : public KnopLinesFixture {
protected:
    void SetUp() override
    {
        KnopLinesFixture::SetUp();
        c = forms().touchkeuze;
        addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
        for (int b : {7, 8})
            for (int r = 1; r <= 5; ++r)
                fill(line(1, 1, b, r), b * 10 + r);
        chooseButton(QStringLiteral("Scherm"), 1, 150, 5);   // button 7
    }
    Ttouchkeuze* c = nullptr;
};

// The chooser's starting state, and how its waiting-time list grows each time the button window's
// Button1Click opens it.
TEST_F(TouchKeuzeTest, StartsWithTheFourthChoiceAndAppendsWaitingTimesAtEveryActivation)
{
    EXPECT_TRUE(c->keuze4->isChecked());
    EXPECT_EQ(c->wachttijd->currentText(), QStringLiteral("1"));
    k->Button1Click();
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->schermkeuze->isVisibleTo(c));
    // The first opening fills the waiting-time list with ten entries.
    EXPECT_EQ(c->wachttijd->count(), 10);
    c->Close();
    k->Button1Click();
    // The second opening appends another ten instead of replacing them. Index 10 is "1" again and
    // index 19 is "10", so there are two runs of the same values.
    ASSERT_EQ(c->wachttijd->count(), 20);
    EXPECT_EQ(c->wachttijd->itemText(10), QStringLiteral("1"));
    EXPECT_EQ(c->wachttijd->itemText(19), QStringLiteral("10"));
}

TEST_F(TouchKeuzeTest, NavigationWarnsInOrderThenWritesFromLineOneOfTheButton)
{
    knop->setRecNo(line(1, 1, 7, 3));
    k->Button1Click();
    const QString path = projectFile(QStringLiteral("knop_touch.dbf"));
    const QByteArray file = testutil::readFile(path);
    const QString noGraphic = QStringLiteral("Gelieve een grafisch scherm te kiezen");
    const QString noText = QStringLiteral("Gelieve een tekst scherm te kiezen");
    c->BitBtn1->click();
    c->text->item(1)->click();
    c->BitBtn1->click();
    // The text choice is cleared, so only a graphic screen is chosen; the third warning therefore
    // asks for a text screen.
    c->text->setItemIndex(-1);
    c->graf->item(2)->click();
    c->BitBtn1->click();
    EXPECT_EQ(messages(), (QStringList{noGraphic, noGraphic, noText}));
    // The raw bytes of knop_touch.dbf are unchanged after the three refused presses.
    EXPECT_EQ(testutil::readFile(path), file);
    EXPECT_TRUE(c->isVisible());

    const QList<FileLine> before = fileLines();
    c->text->item(1)->click();
    c->BitBtn1->click();
    EXPECT_FALSE(c->isVisible());
    EXPECT_TRUE(k->ongedaanmaken->isEnabled());   // the undo copy was taken
    EXPECT_EQ(knop->RecNo(), line(1, 1, 7, 1));     // the button window shows its button again
    const QList<FileLine> after = fileLines();
    QList<FileLine> want = before;
    // Expected line r of button 7: the line as it stood, cleared, then given the screen fields.
    // PROGF1 and AAN_AF are set to 1.
    auto screenLine = [&](int r, const char* g, const char* a, const char* u) {
        const int i = line(1, 1, 7, r) - 1;
        want[i] = with(cleared(before[i]), {{"GROEP", g},
                                            {"ADRES", a},
                                            {"UITGANG", QString::fromLatin1(u)},
                                            {"IN_OUT", "--------"},
                                            {"FUNCTIE", "----------"},
                                            {"FLANK", "----------"},
                                            {"PROGF1", "1"},
                                            {"AAN_AF", "1"}});
    };
    screenLine(1, "1", "2", "Graf  3");
    screenLine(2, "3", "17", "Tekst  2");
    for (int r = 3; r <= 5; ++r)
        want[line(1, 1, 7, r) - 1] = cleared(before[line(1, 1, 7, r) - 1]);
    // Every record is compared, so a write into another button's lines would fail here too.
    for (int i = 0; i < want.size(); ++i)
        ASSERT_EQ(after[i], want[i]) << "record " << i + 1;

    // The selections are gone: pressing again warns first.
    k->Button1Click();
    // A successful choice resets both lists, so the next OK warns about the missing graphic screen
    // again.
    c->BitBtn1->click();
    EXPECT_EQ(messages().last(), noGraphic);
}

// The current line belongs to the touch screen "Ander". OK is refused with a message naming
// "Scherm", the file is unchanged, and no undo copy is taken.
TEST_F(TouchKeuzeTest, NavigationRefusesALineOfAnotherTouchScreen)
{
    addTouchWithButtons(QStringLiteral("Ander"), 3, 60);
    knop->setRecNo(line(4801, 1, 7, 1));
    const QString path = projectFile(QStringLiteral("knop_touch.dbf"));
    const QByteArray file = testutil::readFile(path);
    k->Button1Click();
    c->graf->item(0)->click();
    c->text->item(0)->click();
    c->BitBtn1->click();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("hoort niet bij touchscreen \"Scherm\"")))
        << messages().last().toStdString();
    EXPECT_EQ(testutil::readFile(path), file);
    EXPECT_FALSE(k->ongedaanmaken->isEnabled());
}

TEST_F(TouchKeuzeTest, ValueModeWritesTheChoiceIntoTheLineItWasOpenedFor)
{
    struct Case {
        // A pointer to member, so that one loop body can check each of keuze1 to keuze3 against
        // the GROEP it should write.
        QRadioButton* Ttouchkeuze::*choice;
        const char* groep;
    } cases[] = {{&Ttouchkeuze::keuze1, "0"}, {&Ttouchkeuze::keuze2, "1"}, {&Ttouchkeuze::keuze3, "2"}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.groep);
        const int bound = line(1, 1, 7, 2);
        knop->setRecNo(bound);
        k->schermkeuzeClick(18);   // "Tx 3"
        EXPECT_TRUE(c->isVisible());
        EXPECT_FALSE(c->schermkeuze->isVisibleTo(c));
        EXPECT_TRUE(c->ok->isEnabled());
        EXPECT_FALSE(c->ok2->isEnabled());
        EXPECT_FALSE(c->wachttijd->isEnabled());
        // The installer clicks another line before he answers.
        knop->setRecNo(line(1, 1, 8, 4));
        (c->*cs.choice)->setChecked(true);
        c->ok->click();
        EXPECT_FALSE(c->isVisible());
        const QList<FileLine> after = fileLines();
        const FileLine& l = after[bound - 1];
        EXPECT_EQ(l[QStringLiteral("GROEP")], QLatin1String(cs.groep));
        EXPECT_EQ(l[QStringLiteral("ADRES")], QStringLiteral("18"));
        EXPECT_EQ(l[QStringLiteral("UITGANG")], QStringLiteral("Text  3"));
        // The line that was current when ok was pressed keeps the GROEP it was given in SetUp. The
        // value goes only into the line the chooser was opened for.
        EXPECT_EQ(after[line(1, 1, 8, 4) - 1][QStringLiteral("GROEP")], QStringLiteral("4"));
        // Closing the chooser activates the button window at once: it chooses its button again,
        // so the table stands on line 1 of button 7 and the grid with it.
        EXPECT_EQ(knop->RecNo(), line(1, 1, 7, 1));
        // The grid's current row maps back to the same record, so the table and the grid agree
        // after closing.
        EXPECT_EQ(k->gridModel->recNoOfRow(k->DBGrid1->currentIndex().row()), line(1, 1, 7, 1));
    }
}

// A waiting time is accepted only if it is a number from 1 to 10. A refused value keeps the window
// open and leaves Groep at "1".
TEST_F(TouchKeuzeTest, WaitingTimeOutsideOneToTenOrNoNumberIsRefused)
{
    const int bound = line(1, 1, 7, 1);
    knop->setRecNo(bound);
    k->schermkeuzeClick(15);   // "Gr 16"
    // Opening on "Gr 16" has already put address 15 and "Graf  16" into the line before any
    // answer; the Post makes that readable.
    knop->Post();
    EXPECT_EQ(value(knop, bound, "adres"), QStringLiteral("15"));
    EXPECT_EQ(value(knop, bound, "uitgang"), QStringLiteral("Graf  16"));
    EXPECT_TRUE(c->ok2->isEnabled());
    EXPECT_FALSE(c->ok->isEnabled());
    for (const char* typed : {"11", "abc", "0"}) {
        c->wachttijd->setEditText(QString::fromLatin1(typed));
        c->ok2->click();
        EXPECT_TRUE(c->isVisible()) << typed;
        EXPECT_EQ(value(knop, bound, "Groep"), QStringLiteral("1")) << typed;
    }
    // The three refusals give three messages in typed order, so the second-to-last one is the one
    // for "abc".
    EXPECT_TRUE(messages().at(messages().size() - 2).contains(QStringLiteral("'abc'")));
    c->wachttijd->setEditText(QStringLiteral("7"));
    c->ok2->click();
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(value(knop, bound, "Groep"), QStringLiteral("7"));
}

// For both a re-owned line and a deleted line, ok2 reports that nothing was filled in and the file
// bytes stay as they were.
TEST_F(TouchKeuzeTest, ValueForALineThatChangedOwnerOrWasDeletedIsNotWritten)
{
    const QString path = projectFile(QStringLiteral("knop_touch.dbf"));
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted);
        const int bound = line(1, 1, 8, 1);
        knop->setRecNo(bound);
        k->schermkeuzeClick(3);
        knop->setRecNo(bound);
        if (deleted) {
            knop->Delete();
        } else {
            // Re-addressing gave the line another owner meanwhile.
            knop->Edit();
            knop->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Nieuw"));
            knop->Post();
        }
        // The file is read after the change to the line, so only a write by the chooser itself
        // could differ.
        const QByteArray file = testutil::readFile(path);
        c->wachttijd->setEditText(QStringLiteral("5"));
        c->ok2->click();
        EXPECT_TRUE(messages().last().contains(QStringLiteral("Er werd niets ingevuld."))) << messages().last().toStdString();
        EXPECT_EQ(testutil::readFile(path), file);
    }
}
