// The button window "Touchscreen Knoppen" with its screen chooser and the address picker, driven
// as the installer does: clicks at the drawn point of the shown windows. When the chooser or the
// picker closes, the button window becomes active again and shows its chosen button: the table
// and its grid stand together on line 1 of that button, and the line the installer answered for
// holds the answer.
#include "knop_lines_fixture.h"

#include "addresses/kiesuitgang.h"
#include "audio/muz_keuze.h"
#include "platform/ui.h"
#include "touch/touch_radiogroup.h"
#include "touch/touchkeuze.h"
#include "userinput.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace touchtest;

class KnopReturnByHand : public KnopLinesFixture {
protected:
    void SetUp() override
    {
        KnopLinesFixture::SetUp();
        out->Append();
        out->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Lamp"));
        out->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
        out->FieldByName(QStringLiteral("Adres")).setAsInteger(10);
        out->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("XOT"));
        out->Post();
        out->Append();
        out->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Muziek hal"));
        out->FieldByName(QStringLiteral("Groep")).setAsInteger(7);
        out->FieldByName(QStringLiteral("Adres")).setAsInteger(3);
        out->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("yo_241"));
        out->Post();
        addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
        for (int b : {7, 8})
            for (int r = 1; r <= 5; ++r)
                fill(line(1, 1, b, r), b * 10 + r);
        // The touch screen and its screen 1 chosen, then button 7 clicked on the picture.
        graf->First();
        k->Show();
        k->zoekprint->setEditText(QStringLiteral("Scherm"));
        k->zoekprintChange();
        k->grClick(1);
        ASSERT_TRUE(hand::clickAt(k->Image1, QPoint(150, 5)));
        ASSERT_EQ(k->knopnr->text(), QStringLiteral("7"));
        ASSERT_EQ(knop->RecNo(), line(1, 1, 7, 1));
    }
    // The row of the picker's list that starts with the text.
    static int returnPickerRow(const QString& start)
    {
        Tkiesuitgang* p = forms().kiesuitgang;
        for (int i = 0; i < p->uitgangenlijst->count(); ++i)
            if (p->uitgangenlijst->item(i)->text().startsWith(start))
                return i;
        return -1;
    }
    // A click on a line of the grid: the line is brought to the top of the grid first, as the
    // installer does with its scroll bar (the window scrolls as a whole on a laptop screen).
    ::testing::AssertionResult returnClickLine(int recno, int column, bool twice = false)
    {
        const int row = k->gridModel->rowOfRecNo(recno);
        k->DBGrid1->scrollTo(k->gridModel->index(row, column), QAbstractItemView::PositionAtTop);
        return hand::clickCell(k->DBGrid1, row, column, twice);
    }
    // The table and the grid's current line stand on one record.
    void expectReturnCursorOn(int recno)
    {
        EXPECT_EQ(knop->RecNo(), recno);
        const QModelIndex i = k->DBGrid1->currentIndex();
        ASSERT_TRUE(i.isValid());
        EXPECT_EQ(k->gridModel->recNoOfRow(i.row()), recno);
    }
};

TEST_F(KnopReturnByHand, TextScreenChoiceGoesIntoTheClickedLineAndTheWindowShowsItsButtonAgain)
{
    Ttouchkeuze* c = forms().touchkeuze;
    const int bound = line(1, 1, 7, 2);
    ASSERT_TRUE(returnClickLine(bound, 0));
    ASSERT_EQ(knop->RecNo(), bound);
    ASSERT_TRUE(hand::key(Qt::Key_F12));   // expert mode shows the kinds
    ASSERT_TRUE(k->modulbox->isVisible());
    ASSERT_TRUE(hand::click(k->schermknop));
    ASSERT_TRUE(k->schermkeuze->isVisible());
    ASSERT_TRUE(hand::click(k->schermkeuze->item(18)));   // "Tx 3"
    ASSERT_TRUE(c->isVisible());
    ASSERT_TRUE(hand::click(c->keuze2));
    ASSERT_TRUE(hand::click(c->ok));
    ASSERT_TRUE(hand::waitFor([&] { return !c->isVisible(); }));
    QCoreApplication::processEvents();
    const QList<FileLine> lines = fileLines();
    const FileLine& l = lines[bound - 1];
    EXPECT_EQ(l[QStringLiteral("GROEP")], QStringLiteral("1"));
    EXPECT_EQ(l[QStringLiteral("ADRES")], QStringLiteral("18"));
    EXPECT_EQ(l[QStringLiteral("UITGANG")], QStringLiteral("Text  3"));
    expectReturnCursorOn(line(1, 1, 7, 1));
}

TEST_F(KnopReturnByHand, WaitingTimeOfAGraphicScreenIsTypedAndStored)
{
    Ttouchkeuze* c = forms().touchkeuze;
    const int bound = line(1, 1, 7, 4);
    ASSERT_TRUE(returnClickLine(bound, 0));
    ASSERT_TRUE(hand::key(Qt::Key_F12));
    ASSERT_TRUE(hand::click(k->schermknop));
    ASSERT_TRUE(hand::click(k->schermkeuze->item(4)));   // "Gr 5"
    ASSERT_TRUE(c->isVisible());
    ASSERT_TRUE(c->wachttijd->isEnabled());
    ASSERT_TRUE(hand::click(c->wachttijd));
    ASSERT_TRUE(hand::key(Qt::Key_End));
    ASSERT_TRUE(hand::key(Qt::Key_Backspace));   // the "1" it opened with
    ASSERT_TRUE(hand::type(c->wachttijd, QStringLiteral("6")));
    ASSERT_TRUE(hand::click(c->ok2));
    ASSERT_TRUE(hand::waitFor([&] { return !c->isVisible(); }));
    QCoreApplication::processEvents();
    const FileLine l = fileLines()[bound - 1];
    EXPECT_EQ(l[QStringLiteral("GROEP")], QStringLiteral("6"));
    EXPECT_EQ(l[QStringLiteral("ADRES")], QStringLiteral("4"));
    EXPECT_EQ(l[QStringLiteral("UITGANG")], QStringLiteral("Graf  5"));
    expectReturnCursorOn(line(1, 1, 7, 1));
}

TEST_F(KnopReturnByHand, NavigationWritesTheButtonAndTheWindowShowsItsLineOne)
{
    Ttouchkeuze* c = forms().touchkeuze;
    ASSERT_TRUE(returnClickLine(line(1, 1, 7, 3), 0));
    ASSERT_TRUE(hand::click(k->Button1));   // "Navigatie"
    ASSERT_TRUE(c->isVisible());
    ASSERT_TRUE(c->schermkeuze->isVisible());
    ASSERT_TRUE(hand::click(c->graf->item(2)));   // "Gr 3"
    ASSERT_TRUE(hand::click(c->text->item(1)));   // "Tx 2"
    ASSERT_TRUE(hand::click(c->BitBtn1));
    ASSERT_TRUE(hand::waitFor([&] { return !c->isVisible(); }));
    QCoreApplication::processEvents();
    const QList<FileLine> lines = fileLines();
    const FileLine& first = lines[line(1, 1, 7, 1) - 1];
    const FileLine& second = lines[line(1, 1, 7, 2) - 1];
    EXPECT_EQ(first[QStringLiteral("UITGANG")], QStringLiteral("Graf  3"));
    EXPECT_EQ(first[QStringLiteral("ADRES")], QStringLiteral("2"));
    EXPECT_EQ(second[QStringLiteral("UITGANG")], QStringLiteral("Tekst  2"));
    EXPECT_EQ(second[QStringLiteral("ADRES")], QStringLiteral("17"));
    EXPECT_EQ(lines[line(1, 1, 7, 3) - 1][QStringLiteral("UITGANG")], QString());
    EXPECT_EQ(lines[line(1, 1, 8, 1) - 1][QStringLiteral("UITGANG")], QStringLiteral("Doel 81"));
    expectReturnCursorOn(line(1, 1, 7, 1));
}

TEST_F(KnopReturnByHand, PickerWritesTheDoubleClickedLineAndTheWindowShowsItsButtonAgain)
{
    Tkiesuitgang* p = forms().kiesuitgang;
    const int bound = line(1, 1, 7, 3);
    ASSERT_TRUE(returnClickLine(bound, 5, true));   // "Uitgang"
    ASSERT_TRUE(hand::waitFor([&] { return p->isVisible(); }));
    const int row = returnPickerRow(QStringLiteral("1,  10,  Lamp"));
    ASSERT_GE(row, 0) << "the relay is offered";
    ASSERT_TRUE(hand::clickCell(p->uitgangenlijst, row));
    ASSERT_TRUE(hand::waitFor([&] { return !p->isVisible(); }));
    QCoreApplication::processEvents();
    const QList<FileLine> lines = fileLines();
    const FileLine& l = lines[bound - 1];
    EXPECT_EQ(l[QStringLiteral("UITGANG")], QStringLiteral("Lamp"));
    EXPECT_EQ(l[QStringLiteral("GROEP")], QStringLiteral("1"));
    EXPECT_EQ(l[QStringLiteral("ADRES")], QStringLiteral("10"));
    EXPECT_EQ(lines[line(1, 1, 7, 1) - 1][QStringLiteral("UITGANG")], QStringLiteral("Doel 71"));
    expectReturnCursorOn(line(1, 1, 7, 1));
}

// The music display preset: the picker offers the music displays, the command chooser opens as a
// real modal window over it and is answered by hand; both lines are the button's.
TEST_F(KnopReturnByHand, MusicDisplayPresetWritesTheDisplayAndTheCommandThroughTheRealDialogs)
{
    Tkiesuitgang* p = forms().kiesuitgang;
    const int L = line(1, 1, 7, 2);
    ASSERT_TRUE(returnClickLine(L, 0));
    ASSERT_TRUE(hand::click(k->vpdispmuziek));
    ASSERT_TRUE(hand::waitFor([&] { return p->isVisible(); }));
    const int row = returnPickerRow(QStringLiteral("7,  3,  Muziek hal"));
    ASSERT_GE(row, 0) << "the music display is offered";
    ui::Backend* scripted = ui::setBackend(nullptr);   // the chooser runs its own event loop
    hand::Answer channel(QStringLiteral("Kanaal 2"));
    const ::testing::AssertionResult picked = hand::clickCell(p->uitgangenlijst, row);
    ui::setBackend(scripted);
    ASSERT_TRUE(picked);
    ASSERT_TRUE(channel.answered());
    EXPECT_TRUE(channel.failure().isEmpty()) << channel.failure().toStdString();
    ASSERT_TRUE(hand::waitFor([&] { return !p->isVisible() && !forms().muz_keuze->isVisible(); }));
    QCoreApplication::processEvents();
    const QList<FileLine> lines = fileLines();
    const FileLine& command = lines[L - 1];
    const FileLine& display = lines[L];
    EXPECT_EQ(command[QStringLiteral("UITGANG")], QStringLiteral("Kanaal 2"));
    EXPECT_EQ(command[QStringLiteral("GROEP")], QStringLiteral("0"));
    EXPECT_EQ(command[QStringLiteral("ADRES")], QStringLiteral("6"));
    EXPECT_EQ(command[QStringLiteral("FCTTEXT")], QStringLiteral("15"));
    EXPECT_EQ(display[QStringLiteral("UITGANG")], QStringLiteral("Muziek hal"));
    EXPECT_EQ(display[QStringLiteral("GROEP")], QStringLiteral("7"));
    EXPECT_EQ(display[QStringLiteral("ADRES")], QStringLiteral("3"));
    EXPECT_EQ(display[QStringLiteral("FCTTEXT")], QStringLiteral("14"));
    EXPECT_EQ(lines[line(1, 1, 8, 1) - 1][QStringLiteral("UITGANG")], QStringLiteral("Doel 81")) << "the next button";
    // The chooser ended before the picker hid: the button window still comes in front and shows
    // its button again.
    expectReturnCursorOn(line(1, 1, 7, 1));
}
