// The touch-screen windows driven as the installer does: the designer opened from the start
// screen, the windows it opens through its buttons and menus, clicks at the drawn point of the
// shown windows, text typed as keys; the effect checked at a loopback gateway and in the tables.
#include "knop_lines_fixture.h"
#include "testpaths.h"

#include "addresses/kiesuitgang.h"
#include "modules/reprog_output.h"
#include "touch/copytouch.h"
#include "touch/klok_dom.h"
#include "userinput.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace touchtest;

// Fixture for the touch-screen windows driven by mouse and keys; its helpers return an
// AssertionResult, so a failed step stops the calling test with the reason.
class TouchWindowsByHand : public ScreenWithButtonsFixture {
protected:
    // Writes a button line the way the grid would: moves the button table to record recno, opens
    // it for editing, sets each named field to its integer in list order and posts, so the windows
    // opened afterwards read the stored values.
    void handSetLine(int recno, std::initializer_list<std::pair<const char*, int>> values)
    {
        knop->setRecNo(recno);
        knop->Edit();
        for (auto [f, v] : values)
            knop->FieldByName(QString::fromLatin1(f)).setAsInteger(v);
        knop->Post();
    }
    // A menu item chosen with the mouse: the menu's title in the bar, then the item.
    static ::testing::AssertionResult handMenuItem(QMenuBar* bar, QAction* item)
    {
        // Only a menu whose own actions hold the item is opened; the first such title in the bar
        // is used, and an item in no menu falls through to the failure at the end.
        for (QAction* top : bar->actions()) {
            QMenu* menu = top->menu();
            if (!menu || !menu->actions().contains(item))
                continue;
            // The title is clicked at the centre of its drawn rectangle in the bar, as a mouse
            // would; a failed click is handed back unchanged.
            if (auto r = hand::clickAt(bar, bar->actionGeometry(top).center()); !r)
                return r;
            // The item's rectangle is only meaningful on the open popup, so the item is clicked
            // only once the menu is visible.
            if (!hand::waitFor([menu] { return menu->isVisible(); }))
                return ::testing::AssertionFailure() << "the menu did not open";
            return hand::clickAt(menu, menu->actionGeometry(item).center());
        }
        return ::testing::AssertionFailure() << "no menu holds the item";
    }
    // The field emptied with the keyboard, then the text typed.
    static ::testing::AssertionResult handRetype(QLineEdit* e, const QString& text)
    {
        // The click gives the field focus, so the keys that follow go to it.
        if (auto r = hand::click(e); !r)
            return r;
        // End puts the cursor after the last character, so each Backspace removes one character
        // and the loop ends with the field empty; a field that is already empty gets no Backspace.
        if (auto r = hand::key(Qt::Key_End); !r)
            return r;
        while (!e->text().isEmpty())
            if (auto r = hand::key(Qt::Key_Backspace); !r)
                return r;
        // The text goes in key by key, so the field's validator judges each key as it would for
        // the installer; the group test relies on this.
        return hand::type(e, text);
    }
};

TEST_F(TouchWindowsByHand, DesignerSendsTheChosenGraphicScreen)
{
    openDesignerByHand();
    ASSERT_TRUE(hand::click(d->prog_scherm));
    const QByteArray got = sent();
    // 5760 two-byte words, 11520 bytes: frames of three words each, so 1920 frames.
    ASSERT_EQ(got.size(), 5760 * 2);
    // Word by word into the touch screen 3/40: the picture's first words at locations 0 and 1.
    EXPECT_EQ(got.left(2), hex("28F3"));
    EXPECT_EQ(got.mid(4, 2), hex("0011"));
    EXPECT_EQ(got.mid(6, 2), hex("28F3"));
    EXPECT_EQ(got.mid(10, 2), hex("0111"));
}

// Where the screen's picture cannot be read the area shows a note in its place, and a screen
// reader says that note too; once a picture is chosen it says what the area is.
TEST_F(TouchWindowsByHand, ThePictureAreaSpeaksTheNoteItShowsInPlaceOfAPicture)
{
    // The name a screen reader announces for a widget; an empty string when the widget has no
    // accessible interface.
    auto spoken = [](QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    };
    // The screen's picture is removed before the designer opens, so the picture area has nothing
    // to show.
    ASSERT_TRUE(QFile::remove(m->programmamap + QStringLiteral("Picture/Schermen/Scherm1.bmp")));
    openDesignerByHand();
    ASSERT_EQ(d->Image1->text(), QStringLiteral("(geen tekening)"));
    EXPECT_TRUE(spoken(d->Image1).contains(QStringLiteral("Afbeelding van het scherm"))) << spoken(d->Image1).toStdString();
    EXPECT_TRUE(spoken(d->Image1).contains(QStringLiteral("(geen tekening)"))) << spoken(d->Image1).toStdString();

    // A white picture of the same 240 x 128 size as the screen's picture.
    QImage hal(240, 128, QImage::Format_RGB32);
    hal.fill(Qt::white);
    writePicture(QStringLiteral("Hal.bmp"), hal);
    // The path the file chooser opened by SpeedButton1 gets as its answer.
    ui->fileAnswers << m->tekeningenmap + QStringLiteral("/Hal.bmp");
    ASSERT_TRUE(hand::click(d->SpeedButton1));
    ASSERT_FALSE(d->Image1->pixmap().isNull());
    // An exact match: once a picture is shown, the note is no longer part of the spoken name.
    EXPECT_EQ(spoken(d->Image1), QStringLiteral("Afbeelding van het scherm"));
}

TEST_F(TouchWindowsByHand, TextScreenLineTypedAndSent)
{
    openDesignerByHand();
    ASSERT_TRUE(hand::click(d->tekstscherm));
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->schermnr->text(), QStringLiteral("1"));
    ASSERT_TRUE(hand::type(w->lijn[1], QStringLiteral("AB")));
    ASSERT_TRUE(hand::click(w->proglijn));
    // The typed line goes out as 15 frames with locations 0 to 14 in the fifth byte and 1 in the
    // sixth; only the first frame carries a data word other than 0000.
    QByteArray want = hex("28F3 2122 0001");
    for (int loc = 1; loc <= 14; ++loc)
        want += hex("28F3 0000") + QByteArray(1, char(loc)) + QByteArray(1, 1);
    // Bytes are compared as spaced hex text, so a failure prints both sequences readably.
    EXPECT_EQ(sent().toHex(' '), want.toHex(' '));
}

// The command group of a text screen's activation takes digits of a group (0 to 15) only: letters
// and a number past 15 never come in, and "Activeren" sends the group shown.
TEST_F(TouchWindowsByHand, TextScreenCommandGroupTakesAGroupOnly)
{
    openDesignerByHand();
    ASSERT_TRUE(hand::click(d->tekstscherm));
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->dataadr->text(), QStringLiteral("3"));
    // Traced key by key: "x5y" keeps only 5; in "16" the 6 would make 16, past 15, so "1" stays;
    // "150" stops at 15; the minus of "-2" is refused; "15" is kept whole.
    const std::pair<const char*, const char*> typed[] = {{"x5y", "5"}, {"16", "1"}, {"150", "15"}, {"-2", "2"}, {"15", "15"}};
    for (const auto& [keys, shown] : typed) {
        ASSERT_TRUE(handRetype(w->datagr, QLatin1String(keys)));
        EXPECT_EQ(w->datagr->text().toStdString(), shown) << keys;
    }
    ASSERT_TRUE(hand::click(w->test));
    // One frame, sent with the 15 left in the field.
    EXPECT_EQ(sent().toHex(' '), hex("03EF 28D3").toHex(' '));
}

TEST_F(TouchWindowsByHand, ButtonWindowFromTheDesignerProgramsTheClickedButton)
{
    // The line of button 1 on screen 1 is filled in before the designer opens, so the button
    // window finds it.
    handSetLine(line(1, 1, 1, 1), {{"Aan_Af", 1}, {"adres", 17}, {"Groep", 2}, {"fcttext", 3}, {"flktext", 1}, {"i_otext", 1},
                           {"progf0", 1}});
    openDesignerByHand();
    ASSERT_TRUE(hand::click(d->knoppenscherm));
    ASSERT_TRUE(k->isVisible());
    ASSERT_TRUE(hand::click(k->gr[9]));   // screen 1
    // Point (5, 5) of the picture lies in button 1, as the picture test below also uses.
    ASSERT_TRUE(hand::clickAt(k->Image1, QPoint(5, 5)));
    ASSERT_EQ(knop->RecNo(), line(1, 1, 1, 1));
    ASSERT_TRUE(hand::click(k->pr_schak));
    // Twelve frames for locations 80 to 8B: the first four carry the line's values, the eight
    // after them carry 0000 with a 0 last byte.
    QByteArray want = hex("28F3 0000 8000 28F3 0279 8100 28F3 1122 8200 28F3 4200 8300");
    for (int loc = 0x84; loc <= 0x8B; ++loc)
        want += hex("28F3 0000") + QByteArray(1, char(loc)) + QByteArray(1, 0);
    EXPECT_EQ(sent().toHex(' '), want.toHex(' '));
}

// A button chosen on the screen's picture: its line 1 is the current, selected line of the grid
// and its five lines are all in view below it, whichever button of the screen it is.
TEST_F(TouchWindowsByHand, ButtonChosenOnThePictureShowsItsFiveLines)
{
    openDesignerByHand();
    ASSERT_TRUE(hand::click(d->knoppenscherm));
    ASSERT_TRUE(k->isVisible());
    ASSERT_TRUE(hand::click(k->gr[9]));   // screen 1
    struct Case {
        int button;
        QPoint at;   // a point of the button on the 240 x 128 picture
    };
    // Button 31 comes last again after button 60 in the bottom-right corner, so the grid has to
    // scroll back to a line it showed before.
    const Case cases[] = {{31, {10, 73}}, {1, {5, 5}}, {60, {230, 120}}, {31, {10, 73}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(hand::clickAt(k->Image1, c.at));
        ASSERT_EQ(knop->RecNo(), line(1, 1, c.button, 1));
        // Lets the grid finish its selection and scrolling before its geometry is read.
        QApplication::processEvents();
        QTableView* grid = k->DBGrid1;
        const QModelIndexList selected = grid->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        const int row = selected.first().row();
        const QRect view = grid->viewport()->rect();
        for (int r = 0; r < 5; ++r) {
            // Each of the five rows from the selected one must lie wholly inside the viewport, not
            // just start in it.
            const QRect cell = grid->visualRect(grid->model()->index(row + r, 0));
            EXPECT_TRUE(view.contains(cell)) << "line " << r + 1 << " of button " << c.button << " at " << cell.y()
                                             << " in a grid " << view.height() << " high";
            // Column 2 numbers the button's lines, 1 to 5.
            EXPECT_EQ(grid->model()->index(row + r, 2).data().toString().trimmed().toStdString(), std::to_string(r + 1));
        }
    }
}

TEST_F(TouchWindowsByHand, ClockActionFromTheButtonWindowIsStoredAndSent)
{
    // QFile::copy does not overwrite, so this assertion also fails if the project already holds
    // the file.
    ASSERT_TRUE(QFile::copy(testpaths::binary("/ascii.dbf"), m->programmamap + QStringLiteral("ascii.dbf")));
    Tklok_dom* c = forms().klok_dom;
    TTable* klok = c->Table1;
    creation::Request r;
    r.naam = QStringLiteral("Scherm");
    r.groep = 3;
    r.adres = 40;
    // Clock records for the touch screen "Scherm", group 3 and address 40, that the clock window
    // can choose from.
    klok->AppendRecords(creation::touchClock(r));
    // An output module, Lamp keuken at group 1 and address 10, for the address picker to list.
    out->Append();
    out->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Lamp keuken"));
    out->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
    out->FieldByName(QStringLiteral("Adres")).setAsInteger(10);
    out->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("XOT"));
    out->Post();
    openDesignerByHand();
    ASSERT_TRUE(hand::click(d->knoppenscherm));
    ASSERT_TRUE(hand::click(k->klokdbf));
    ASSERT_TRUE(c->isVisible());
    ASSERT_TRUE(hand::pick(c->zoekklok, QStringLiteral("Scherm")));
    ASSERT_TRUE(handRetype(c->zoekactie, QStringLiteral("2")));
    ASSERT_TRUE(hand::pick(c->weekdkeuze, QStringLiteral("Maandag")));
    ASSERT_TRUE(hand::pick(c->uur2, QStringLiteral("13")));
    ASSERT_TRUE(hand::pick(c->min2, QStringLiteral("5")));
    ASSERT_TRUE(hand::pick(c->sec2, QStringLiteral("30")));
    // The target through the address picker, from a double click on its field.
    ASSERT_TRUE(hand::doubleClick(c->uitgang2));
    Tkiesuitgang* p = forms().kiesuitgang;
    ASSERT_TRUE(hand::waitFor([p] { return p->isVisible(); }));
    ASSERT_TRUE(hand::click(p->Button18));   // "Alles"
    int row = -1;
    // The first entry that starts with group, address and name wins; row stays -1 when none does.
    for (int i = 0; i < p->uitgangenlijst->count() && row < 0; ++i)
        if (p->uitgangenlijst->item(i)->text().startsWith(QStringLiteral("1,  10,  Lamp keuken")))
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(hand::clickCell(p->uitgangenlijst, row));
    // The picker closes by itself after a click on an entry; processEvents then lets the choice
    // reach the clock window's fields.
    ASSERT_TRUE(hand::waitFor([p] { return !p->isVisible(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(c->uitgang2->text(), QStringLiteral("Lamp keuken"));
    ASSERT_EQ(c->ad2->text(), QStringLiteral("10"));
    ASSERT_TRUE(hand::pick(c->fct2, QStringLiteral("Toggle")));
    // A click toggles the box, so it is clicked only when it is not yet checked.
    if (!c->aan->isChecked()) {
        ASSERT_TRUE(hand::click(c->aan));
    }
    ASSERT_TRUE(hand::click(c->bewaren));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    QByteArray want;
    // The stored action goes out as 11 frames, each prefixed with 28F3.
    for (const char* x : {"DE05 8360", "0120 8460", "0A21 8560", "2C41 8863", "4D50 8963", "004B 8A63", "4555 8B63",
                          "4B45 8C63", "4E00 8D63", "0000 8E63", "0000 8F63"})
        want += hex("28F3") + hex(x);
    EXPECT_EQ(sent().toHex(' '), want.toHex(' '));
    int rec = 0;
    // Physical records are searched from 1 upward; rec stays 0 when no record names "Scherm" with
    // action 2.
    for (int i = 1; i <= klok->PhysicalCount() && !rec; ++i)
        if (value(klok, i, "domonaam") == QLatin1String("Scherm") && value(klok, i, "actienr").toInt() == 2)
            rec = i;
    ASSERT_GT(rec, 0);
    EXPECT_EQ(value(klok, rec, "actienaam"), QStringLiteral("Lamp keuken"));
    EXPECT_EQ(value(klok, rec, "uur"), QStringLiteral("13"));
}

TEST_F(TouchWindowsByHand, CopyFromTheDesignersMenuMakesTheNewTouchScreen)
{
    openDesignerByHand();
    ASSERT_TRUE(handMenuItem(d->MainMenu1, d->ouchscreenkopieren1));
    Tcopytouch* c = forms().copytouch;
    ASSERT_TRUE(hand::waitFor([c] { return c->isVisible(); }));
    ASSERT_TRUE(hand::pick(c->zoekprint, QStringLiteral("Scherm")));
    ASSERT_TRUE(handRetype(c->naammodule, QStringLiteral("Zolder")));
    ASSERT_TRUE(handRetype(c->groep, QStringLiteral("1")));
    ASSERT_TRUE(handRetype(c->adres, QStringLiteral("60")));
    ASSERT_TRUE(hand::click(c->Button1));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    int copied = 0;
    // Only records that are not deleted count, so leftovers of deleted lines do not inflate the
    // number.
    for (int i = 1; i <= knop->PhysicalCount(); ++i)
        if (!knop->isDeletedRecNo(i) && value(knop, i, "Naammodule") == QLatin1String("Zolder"))
            ++copied;
    // 4800 lines are expected for the copied touch screen.
    EXPECT_EQ(copied, 4800);
    bool row = false;
    for (int i = 1; i <= out->PhysicalCount(); ++i)
        row = row || (value(out, i, "Naammodule") == QLatin1String("Zolder") && value(out, i, "Groep") == "1" &&
                      value(out, i, "Adres") == "60");
    EXPECT_TRUE(row);
    EXPECT_TRUE(sent().isEmpty()) << "copying sends nothing";
}

TEST_F(TouchWindowsByHand, TableWindowAsksToRenameTheClickedTouchScreen)
{
    openDesignerByHand();
    ASSERT_TRUE(handMenuItem(d->MainMenu1, d->dbaseopenen));
    Ttoeg_scre_data* t = forms().toeg_scre_data;
    ASSERT_TRUE(hand::waitFor([t] { return t->isVisible(); }));
    // Grid row 2 is record 3: rows count from 0, record numbers from 1.
    ASSERT_TRUE(hand::clickCell(t->DBGrid1, 2, 0));
    ASSERT_EQ(graf->RecNo(), 3);
    ASSERT_TRUE(handMenuItem(t->MainMenu1, t->wijzignaam1));
    // The rename window is shown modally; the scripted ui records it in modalShown rather than
    // running its loop.
    ASSERT_TRUE(hand::waitFor([this] { return !ui->modalShown.isEmpty(); }));
    EXPECT_EQ(ui->modalShown.first(), forms().reprog_output);
    EXPECT_EQ(forms().reprog_output->oudenaam, QStringLiteral("Scherm"));
    EXPECT_EQ(forms().reprog_output->terugsoort, QStringLiteral("tschermen"));
}

TEST_F(TouchWindowsByHand, ThermostatDisplayChosenByClickCommandsItsOwnAddress)
{
    TDispTouch* t = forms().DispTouch;
    t->Show();   // as the start screen opens it
    ASSERT_TRUE(hand::pick(t->zoektc, QStringLiteral("Scherm")));
    ASSERT_TRUE(hand::click(t->disp[3]));
    ASSERT_EQ(t->Label1->text(), QStringLiteral("44"));
    // Discards what showing and choosing sent, so the check after the buttons sees only their own
    // frames.
    sent();
    for (QPushButton* b : {t->d1r2, t->d1plus, t->d1min})
        ASSERT_TRUE(hand::click(b));
    // One frame per button, in the order they were clicked.
    EXPECT_EQ(sent().toHex(' '), hex("09E0 2CD3 01E0 2CD3 02E0 2CD3").toHex(' '));
    ASSERT_TRUE(hand::click(t->activeer[2]));   // text screen 2, on the touch screen itself
    EXPECT_EQ(sent().toHex(' '), hex("04E0 28D3").toHex(' '));
}
