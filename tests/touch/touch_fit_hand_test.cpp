// The touch-screen windows in the states the installer brings them to, on a laptop screen
// (1280x800 less a task bar) and on a 1280x1024 desktop: the frame fits the work area, the
// content scrolls up and down only, and the controls the installer needs lie in view and are
// reached by a click where they are drawn.
#include "knop_lines_fixture.h"
#include "testpaths.h"

#include "addresses/kiesuitgang.h"
#include "touch/klok_dom.h"
#include "userinput.h"
#include "windowfit.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <iostream>

using namespace touchtest;

namespace {

class TouchFitHand : public ScreenWithButtonsFixture {
protected:
    // The button window from the designer, screen 1 chosen and its first button clicked in the
    // picture: the editing area with the button's lines, the presets and the programming.
    void openButtonWindowOnAButton()
    {
        openDesignerByHand();
        ASSERT_TRUE(hand::click(d->knoppenscherm));
        ASSERT_TRUE(hand::waitFor([this] { return k->isVisible(); }));
        ASSERT_TRUE(hand::click(k->gr[9]));   // screen 1
        ASSERT_TRUE(hand::clickAt(k->Image1, QPoint(5, 5)));
        ASSERT_TRUE(hand::waitFor([this] { return k->GroupBox1->isVisible(); }));
    }

    // A function chosen for the button's first line from the list that its cell opens: nothing in
    // the window moves while the list is open or after the choice.
    void functionPickedInPlace()
    {
        const auto before = windowfit::placesOf(k);
        const int row = DBGridRowOfCurrent();
        ASSERT_GE(row, 0);
        ASSERT_TRUE(hand::clickCell(k->DBGrid1, row, 6, true));   // Functie
        ASSERT_TRUE(hand::waitFor([this] { return k->fctkeuze->isVisible(); }));
        EXPECT_TRUE(windowfit::nothingMoved(before, windowfit::placesOf(k)));
        EXPECT_TRUE(windowfit::inViewUnscrolled(k->fctkeuze));
        ASSERT_TRUE(hand::clickCell(k->fctkeuze, 1));
        ASSERT_TRUE(hand::waitFor([this] { return !k->fctkeuze->isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(windowfit::nothingMoved(before, windowfit::placesOf(k)));
        EXPECT_EQ(value(knop, knop->RecNo(), "Functie"), k->fctkeuze->item(1)->text());
    }
    int DBGridRowOfCurrent() const { return k->gridModel->rowOfRecNo(knop->RecNo()); }

    // The rows of the grid that are wholly in view.
    static int gridRowsInView(const QTableView* grid)
    {
        const int rowHeight = grid->verticalHeader()->defaultSectionSize();
        return rowHeight > 0 ? grid->viewport()->height() / rowHeight : 0;
    }

    // The clock window from the button window, with the touch screen's clock picked.
    Tklok_dom* openClockWindow()
    {
        EXPECT_TRUE(QFile::copy(testpaths::binary("/ascii.dbf"), m->programmamap + QStringLiteral("ascii.dbf")));
        Tklok_dom* c = forms().klok_dom;
        creation::Request r;
        r.naam = QStringLiteral("Scherm");
        r.groep = 3;
        r.adres = 40;
        c->Table1->AppendRecords(creation::touchClock(r));
        out->Append();
        out->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Lamp keuken"));
        out->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
        out->FieldByName(QStringLiteral("Adres")).setAsInteger(10);
        out->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("XOT"));
        out->Post();
        openDesignerByHand();
        if (HasFatalFailure())
            return nullptr;
        EXPECT_TRUE(hand::click(d->knoppenscherm));
        EXPECT_TRUE(hand::click(k->klokdbf));
        EXPECT_TRUE(hand::waitFor([c] { return c->isVisible(); }));
        EXPECT_TRUE(windowfit::frameFits(c));
        EXPECT_TRUE(hand::pick(c->zoekklok, QStringLiteral("Scherm")));
        return c;
    }

    void clockWindowFitsInBothViews()
    {
        Tklok_dom* c = openClockWindow();
        ASSERT_TRUE(c);
        ASSERT_FALSE(HasFailure());
        // The action view: the target field is double-clicked to pick a target.
        EXPECT_TRUE(windowfit::frameFits(c));
        for (QWidget* w : std::initializer_list<QWidget*>{c->weekdkeuze, c->uur2, c->min2, c->sec2, c->dag2, c->maand2,
                                                          c->zoekactie, c->uitgang2, c->fct2, c->aan, c->bewaren,
                                                          c->wisactie, c->tijdnaarmodule, c->Button1})
            EXPECT_TRUE(windowfit::inViewUnscrolled(w));
        windowfit::report(c, QStringLiteral("actieweergave"));
        // The classic view: the day, month and year are typed.
        ASSERT_TRUE(hand::menuItem(c->MainMenu1, c->klassiekeklokinstelling1));
        ASSERT_TRUE(hand::waitFor([c] { return c->GroupBox1->isVisible(); }));
        EXPECT_TRUE(windowfit::frameFits(c));
        for (QWidget* w : std::initializer_list<QWidget*>{c->sec1, c->min1, c->uur1, c->dag1, c->datum1, c->maand1,
                                                          c->jaar1, c->Zet_klok, c->Prog_klok, c->tijd_en_datum,
                                                          c->uitgang2, c->bewaren})
            EXPECT_TRUE(windowfit::inViewUnscrolled(w));
        ASSERT_TRUE(hand::retype(c->jaar1, QStringLiteral("2031")));
        EXPECT_EQ(c->jaar1->text(), QStringLiteral("2031"));
        windowfit::report(c, QStringLiteral("klassieke weergave"));
        // The database view with the classic clock settings.
        ASSERT_TRUE(hand::menuItem(c->MainMenu1, c->Databaseweergave1));
        ASSERT_TRUE(hand::waitFor([c] { return c->DBGrid1->isVisible(); }));
        EXPECT_TRUE(windowfit::frameFits(c));
        for (QWidget* w : std::initializer_list<QWidget*>{c->DBGrid1, c->wislijn, c->jaar1, c->Prog_klok})
            EXPECT_TRUE(windowfit::inViewUnscrolled(w));
        windowfit::report(c, QStringLiteral("databaseweergave"));
        // A cell's choice list opens and is chosen from: nothing moves meanwhile.
        const auto inDatabaseView = windowfit::placesOf(c);
        ASSERT_TRUE(hand::clickCell(c->DBGrid1, 0, 9, true));   // ACTFCTNAAM
        ASSERT_TRUE(hand::waitFor([c] { return c->fctkeuze->isVisible(); }));
        EXPECT_TRUE(windowfit::nothingMoved(inDatabaseView, windowfit::placesOf(c)));
        EXPECT_TRUE(windowfit::inViewUnscrolled(c->fctkeuze));
        ASSERT_TRUE(hand::clickCell(c->fctkeuze, 1));
        ASSERT_TRUE(hand::waitFor([c] { return !c->fctkeuze->isVisible(); }));
        EXPECT_TRUE(windowfit::nothingMoved(inDatabaseView, windowfit::placesOf(c)));
        // Back to the actions: the target is picked by a double click on its field.
        ASSERT_TRUE(hand::menuItem(c->MainMenu1, c->Actieweergave1));
        ASSERT_TRUE(hand::waitFor([c] { return c->uitgang2->isVisible(); }));
        EXPECT_TRUE(windowfit::frameFits(c));
        EXPECT_TRUE(windowfit::inViewUnscrolled(c->uitgang2));
        windowfit::report(c, QStringLiteral("actieweergave terug"));
        // The target through the address picker: nothing in the window moves while it is open
        // or after the pick.
        const auto beforePick = windowfit::placesOf(c);
        ASSERT_TRUE(hand::doubleClick(c->uitgang2));
        Tkiesuitgang* p = forms().kiesuitgang;
        ASSERT_TRUE(hand::waitFor([p] { return p->isVisible(); }));
        windowfit::settled(p);
        ASSERT_TRUE(hand::waitFor([p] { return !p->Button18->visibleRegion().isEmpty(); }));
        EXPECT_TRUE(windowfit::nothingMoved(beforePick, windowfit::placesOf(c)));
        ASSERT_TRUE(hand::click(p->Button18));   // "Alles"
        int row = -1;
        for (int i = 0; i < p->uitgangenlijst->count() && row < 0; ++i)
            if (p->uitgangenlijst->item(i)->text().startsWith(QStringLiteral("1,  10,  Lamp keuken")))
                row = i;
        ASSERT_GE(row, 0);
        ASSERT_TRUE(hand::clickCell(p->uitgangenlijst, row));
        ASSERT_TRUE(hand::waitFor([p] { return !p->isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(c->uitgang2->text(), QStringLiteral("Lamp keuken"));
        EXPECT_TRUE(windowfit::nothingMoved(beforePick, windowfit::placesOf(c)));
        EXPECT_TRUE(windowfit::frameFits(c));
    }
};

TEST_F(TouchFitHand, ClockWindowFitsALaptopScreenInEachView)
{
    clockWindowFitsInBothViews();
}

TEST_F(TouchFitHand, ClockWindowFitsALargeScreenInEachView)
{
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        return;
    }
    clockWindowFitsInBothViews();
}

// On a 1280x1024 desktop the button window uses the room: a button's five lines in the grid, the
// presets and the programming buttons in view without scrolling.
TEST_F(TouchFitHand, ButtonWindowUsesTheRoomOfALargeScreen)
{
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        return;
    }
    openButtonWindowOnAButton();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(windowfit::frameFits(k));
    EXPECT_TRUE(windowfit::noSidewaysBar(k));
    EXPECT_GE(gridRowsInView(k->DBGrid1), 5);
    for (QWidget* w : std::initializer_list<QWidget*>{k->DBGrid1, k->vptoggle, k->vpschakelaar, k->vpdimmer, k->pr_schak,
                                                      k->pr_130, k->Image1})
        EXPECT_TRUE(windowfit::inViewUnscrolled(w));
    windowfit::report(k, QStringLiteral("knop gekozen"));
    functionPickedInPlace();
    const QByteArray before = sent();
    ASSERT_TRUE(hand::click(k->pr_schak));
    EXPECT_NE(sent(), before);
}

// On a laptop screen the window fits, scrolls up and down only, and still shows a button's lines.
TEST_F(TouchFitHand, ButtonWindowFitsALaptopScreenWithAButtonsLinesInView)
{
    openButtonWindowOnAButton();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(windowfit::frameFits(k));
    EXPECT_TRUE(windowfit::noSidewaysBar(k));
    EXPECT_GE(gridRowsInView(k->DBGrid1), 5);
    windowfit::report(k, QStringLiteral("knop gekozen"));
    functionPickedInPlace();
    ASSERT_TRUE(hand::click(k->pr_schak));
    EXPECT_FALSE(sent().isEmpty());
}

// The designer scrolls up and down only and keeps "Bewaren" of the sensors in view.
TEST_F(TouchFitHand, DesignerKeepsItsStoreButtonInViewOnBothScreens)
{
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
    }
    openDesignerByHand();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(windowfit::frameFits(d));
    EXPECT_TRUE(windowfit::noSidewaysBar(d));
    EXPECT_TRUE(windowfit::inViewUnscrolled(d->bewarensens));
    windowfit::report(d, QStringLiteral("touchscreen gekozen"));
    ASSERT_TRUE(hand::click(d->bewarensens));
    EXPECT_TRUE(windowfit::noSidewaysBar(d));
}

} // namespace
