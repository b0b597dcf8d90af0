// Every window of the touch screens in each state the installer brings it to by hand (a touch
// screen, a screen, a button on the picture, a module of a list chosen, F12, a view or a mode
// changed), on a laptop screen (1280x800 less a task bar) and on a 1280x1024 desktop: after each
// step every shown window fits the work area with a window manager's frame, no scroll area of a
// window (grids and lists excepted) shows a scroll bar, the window keeps the size it opened with
// and no control already shown moves.
#include "knop_lines_fixture.h"
#include "testpaths.h"

#include "app/grafoutputs.h"
#include "app/pctouch.h"
#include "core/vtlform.h"
#include "addresses/defaultlines.h"
#include "dbf/schemas.h"
#include "touch/copytouch.h"
#include "touch/klok_dom.h"
#include "touch/touchkeuze.h"
#include "touch/touch_radiogroup.h"
#include "userinput.h"
#include "windowfit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <map>

using namespace touchtest;

namespace {

// The fixture's three touch screens are given one, two and three screens' worth of buttons at
// addresses 20, 60 and 40 ("Scherm" comes from the base fixture). This lets each walk pick the
// first, middle and last name of a list. The fixture's state map and active window live for one
// test, so every size and place is judged against the first time it was seen in that test.
class TouchWindowStates : public ScreenWithButtonsFixture {
protected:
    // The base SetUp must run first, so that the project tables and forms exist before the extra
    // screens are appended.
    void SetUp() override
    {
        ScreenWithButtonsFixture::SetUp();
        // Three touch screens: the first, middle and last of each list.
        addTouchWithButtons(QStringLiteral("Afdak"), 1, 20);
        // The long name tests that a list or title holding it does not widen the window after it
        // opened.
        addTouchWithButtons(QStringLiteral("Zolder met een lange naam"), 2, 60);
        // The tables are returned to their first record, so each walk starts from the same current
        // screen.
        graf->First();
    }

    // A touch screen's clock actions, and a relay module with the clock option and its actions:
    // the clock window lists both kinds.
    void addClocks()
    {
        // The clock window needs ascii.dbf in the program folder. QFile::copy fails if the target
        // already exists, so the assertion also catches a file left behind by an earlier run in
        // the same folder.
        ASSERT_TRUE(QFile::copy(testpaths::binary("/ascii.dbf"), m->programmamap + QStringLiteral("ascii.dbf")));
        // The relay module below carries version "XOT_K", and clockActions receives this name list
        // with that entry filled in.
        m->versienamen[30] = QStringLiteral("XOT_K");
        TTable* klok = forms().klok_dom->Table1;
        // Each tuple repeats the name, group and address of one touch screen, so each touch clock
        // belongs to an existing screen.
        for (const auto& [naam, g, a] : {std::tuple{"Afdak", 1, 20}, std::tuple{"Scherm", 3, 40},
                                     std::tuple{"Zolder met een lange naam", 2, 60}}) {
            creation::Request r;
            r.naam = QString::fromLatin1(naam);
            r.groep = g;
            r.adres = a;
            klok->AppendRecords(creation::touchClock(r));
        }
        // A relay module row with the clock field set to 1, at group 4 and address 90, makes the
        // clock window list a fourth, non-touch clock named "Klok garage".
        out->Append();
        out->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Klok garage"));
        out->FieldByName(QStringLiteral("Groep")).setAsInteger(4);
        out->FieldByName(QStringLiteral("Adres")).setAsInteger(90);
        out->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("XOT_K"));
        out->FieldByName(QStringLiteral("klok")).setAsInteger(1);
        out->Post();
        const defaultlines::ModuleRow row{QStringLiteral("Klok garage"), QStringLiteral("kontakt"),
                                          QStringLiteral("XOT_K"), 4, 90};
        // The module's clock actions are appended to the same clock table as the touch clocks, so
        // the clock window's list holds both kinds.
        klok->AppendRecords(defaultlines::clockActions(row, m->versienamen));
    }

    // Checks every shown window of the program after a step of the installer.
    void inState(const QString& state)
    {
        // Pending events are processed first, so resizes and layouts queued by the last click are
        // applied before anything is measured.
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only program windows (VtlForm) that are visible are checked. Message boxes, popups
            // and hidden forms are skipped.
            auto* window = qobject_cast<VtlForm*>(w);
            if (!window || !window->isVisible())
                continue;
            // The window is allowed to settle before its frame, size and control places are read.
            windowfit::settled(window);
            const std::string where = window->windowTitle().toStdString() + " (" + state.toStdString() + ")";
            EXPECT_TRUE(windowfit::frameFits(window)) << where;
            EXPECT_TRUE(noScrollBar(window)) << where;
            // operator[] creates an empty entry the first time a window is seen. Its size is then
            // invalid, which takes the else branch and records the opening size.
            Seen& s = seen_[window];
            const auto now = windowfit::placesOf(window);
            if (s.size.isValid()) {
                // Every later state must keep the window exactly as large as it opened. Closing
                // and reopening the same form keeps its entry, so the reopened window is held to
                // the first size too.
                EXPECT_EQ(window->size(), s.size) << where << ": the window was " << s.size.width() << "x"
                                                  << s.size.height() << " as it opened";
                // Only controls recorded in an earlier state are compared; a control that appears
                // later is not a move.
                EXPECT_TRUE(windowfit::nothingMoved(s.places, now)) << where;
            } else {
                s.size = window->size();
            }
            // Newly visible controls are added, and controls already recorded keep their first
            // place. A later step therefore cannot reset the reference a control is compared
            // against.
            for (auto it = now.begin(); it != now.end(); ++it)
                if (!s.places.contains(it.key()))
                    s.places.insert(it.key(), it.value());
            // Only the window the walk is working on is reported, even though every shown window
            // is checked.
            if (window == active_)
                windowfit::report(window, state);
        }
    }

    // The window is shown and active, and is the one the next steps report on.
    void on(QWidget* window, const QString& state)
    {
        // on() waits for the window to become visible, since some forms are shown by a queued
        // event after the click that opens them.
        ASSERT_TRUE(hand::waitFor([window] { return window->isVisible(); }));
        ASSERT_TRUE(hand::activate(window));
        // active_ stays set until the next on(), so every following inState reports this window.
        active_ = window;
        inState(state);
    }

    // No scroll area of the window shows a scroll bar (grids and lists scroll inside themselves).
    static ::testing::AssertionResult noScrollBar(const QWidget* window)
    {
        // findChildren<QScrollArea*> finds only QScrollArea and its subclasses. Table views and
        // list widgets derive from QAbstractScrollArea but not from QScrollArea, which is how
        // grids and lists are left out.
        for (const QScrollArea* a : window->findChildren<QScrollArea*>()) {
            if (!a->isVisible())
                continue;
            // The failure message gives the content height against the viewport height. An area
            // with no content widget is shown as 0 px.
            if (a->verticalScrollBar()->isVisible() || a->horizontalScrollBar()->isVisible())
                return ::testing::AssertionFailure()
                       << windowfit::describeWidget(a).toStdString() << " shows a scroll bar (content "
                       << (a->widget() ? a->widget()->height() : 0) << " px high in a view of "
                       << a->viewport()->height() << ")";
        }
        return ::testing::AssertionSuccess();
    }

    // Each control must be fully in view without scrolling in its window. An expectation is used
    // rather than an assertion, so one control out of view does not stop the walk.
    static void inView(std::initializer_list<QWidget*> controls)
    {
        for (QWidget* w : controls)
            EXPECT_TRUE(windowfit::inViewUnscrolled(w));
    }

    static ::testing::AssertionResult clickTab(QTabWidget* tabs, int index)
    {
        QTabBar* bar = tabs->tabBar();
        // The tab is clicked at the centre of its rectangle on the tab bar, as the installer
        // would, rather than being set by index. This makes any layout change caused by the click
        // go through inState.
        return hand::clickAt(bar, bar->tabRect(index).center());
    }

    // The walk on this screen, and on the other screen in a child program.
    static void onBothScreens(const std::function<void()>& walk)
    {
        // The second screen size is checked by runOnScreen, which is expected to succeed. The walk
        // itself always runs on the current screen.
        if (!windowfit::screenIs(1280, 984)) {
            EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        }
        // Fatal assertions inside walk only return from the walk, so any failures are still
        // counted against the test.
        walk();
    }

    // ---- the designer, and the windows it opens -----------------------------------------------------

    void designerWalk()
    {
        d->Show();
        // The designer opens on the fixture's current screen, "Scherm", before the three names are
        // picked.
        on(d, QStringLiteral("geopend"));
        for (const char* naam : {"Afdak", "Scherm", "Zolder met een lange naam"}) {
            ASSERT_TRUE(hand::pick(d->zoekprint, QString::fromLatin1(naam)));
            inState(QStringLiteral("touchscreen %1 gekozen").arg(QString::fromLatin1(naam)));
        }
        ASSERT_TRUE(hand::click(d->plus1));
        inState(QStringLiteral("scherm +1"));
        // Every tab of the page control is clicked once in order, so each page's layout is checked
        // against the sizes recorded on the first.
        for (int tab = 0; tab < d->PageControl1->count(); ++tab) {
            ASSERT_TRUE(clickTab(d->PageControl1, tab));
            inState(QStringLiteral("blad %1").arg(d->PageControl1->tabText(tab)));
        }
        // Tab index 2 holds the sensor position buttons. The position chooser for sensor 1 must
        // leave the save buttons and the eighth sensor's controls in view.
        ASSERT_TRUE(clickTab(d->PageControl1, 2));
        ASSERT_TRUE(hand::click(d->zs[1]));
        inState(QStringLiteral("positie van sensor 1 kiezen"));
        inView({d->bewarensens, d->bewaren, d->prog_scherm, d->knoppenscherm, d->zs[8], d->sd[8]});

        // The table of the screens, from the menu.
        ASSERT_TRUE(hand::menuItem(d->MainMenu1, d->dbaseopenen));
        on(forms().toeg_scre_data, QStringLiteral("geopend"));
        const int rows = forms().toeg_scre_data->gridModel->rowCount();
        // The first, middle and last row of the screens table are clicked, to catch a grid that
        // grows or a row that scrolls the window.
        for (int row : {0, rows / 2, rows - 1}) {
            ASSERT_TRUE(hand::clickCell(forms().toeg_scre_data->DBGrid1, row, 0));
            inState(QStringLiteral("rij %1").arg(row + 1));
        }
        // The table window is closed so it does not count as a shown window in the designer's
        // later states.
        forms().toeg_scre_data->Close();

        // The text screens, from the designer's button.
        ASSERT_TRUE(hand::activate(d));
        ASSERT_TRUE(hand::click(d->tekstscherm));
        Ttoeg_welkom* t = forms().toeg_welkom;
        on(t, QStringLiteral("geopend"));
        for (const char* naam : {"Afdak", "Zolder met een lange naam", "Scherm"}) {
            ASSERT_TRUE(hand::pick(t->zoekprint, QString::fromLatin1(naam)));
            inState(QStringLiteral("touchscreen %1 gekozen").arg(QString::fromLatin1(naam)));
        }
        ASSERT_TRUE(hand::click(t->plus1));
        inState(QStringLiteral("tekstscherm +1"));
        ASSERT_TRUE(hand::retype(t->lijn[16], QString(30, QLatin1Char('W'))));
        inState(QStringLiteral("lijn 16 vol getypt"));
        // Eight pixels are allowed for the line edit's frame and margins around the text's advance
        // width.
        EXPECT_GE(t->lijn[16]->width(), t->lijn[16]->fontMetrics().horizontalAdvance(t->lijn[16]->text()) + 8)
            << "a line of the text screen is as wide as its 30 characters";
        inView({t->bewaren, t->proglijn, t->progscherm, t->test, t->lijn[16]});
        t->Close();

        // The copy of a touch screen, from the menu.
        ASSERT_TRUE(hand::activate(d));
        ASSERT_TRUE(hand::menuItem(d->MainMenu1, d->ouchscreenkopieren1));
        Tcopytouch* c = forms().copytouch;
        on(c, QStringLiteral("geopend"));
        for (const char* naam : {"Afdak", "Zolder met een lange naam", "Scherm"}) {
            ASSERT_TRUE(hand::pick(c->zoekprint, QString::fromLatin1(naam)));
            inState(QStringLiteral("touchscreen %1 gekozen").arg(QString::fromLatin1(naam)));
        }
        inView({c->Button1, c->naammodule, c->adres});
        c->Close();
    }

    // ---- the button window ---------------------------------------------------------------------------

    void buttonWindowWalk()
    {
        d->Show();
        ASSERT_TRUE(hand::pick(d->zoekprint, QStringLiteral("Scherm")));
        ASSERT_TRUE(hand::click(d->knoppenscherm));
        on(k, QStringLiteral("geopend"));
        for (const char* naam : {"Afdak", "Zolder met een lange naam", "Scherm"}) {
            ASSERT_TRUE(hand::pick(k->zoekprint, QString::fromLatin1(naam)));
            inState(QStringLiteral("touchscreen %1 gekozen").arg(QString::fromLatin1(naam)));
        }
        // Index 9 of the screen buttons selects screen 1.
        ASSERT_TRUE(hand::click(k->gr[9]));   // screen 1
        inState(QStringLiteral("scherm 1 gekozen"));
        // The first button, one in the middle and the last one of the picture.
        for (const QPoint at : {QPoint(5, 5), QPoint(130, 70), QPoint(230, 120)}) {
            ASSERT_TRUE(hand::clickAt(k->Image1, at));
            // The button's group box becomes visible only after a button is chosen, and its
            // appearance must not move controls seen before.
            ASSERT_TRUE(hand::waitFor([this] { return k->GroupBox1->isVisible(); }));
            inState(QStringLiteral("knop %1 gekozen").arg(k->knopnr->text()));
            // Everything the installer needs for each line of the button at once.
            inView({k->DBGrid1, k->Image1, k->GroupBoxTestUitgang, k->rtoggle, k->rset, k->rreset, k->progbox,
                    k->pr_schak, k->pr_130, k->pr_3160, k->wisregister, k->wisschakelaar, k->vptoggle, k->miscrs,
                    k->SpeedButton2, k->Button1, k->gr[8], k->activeer[24], k->klokdbf, k->esc});
            // Six default row heights cover a button's five lines and the line above them.
            EXPECT_GE(k->DBGrid1->viewport()->height(), 6 * k->DBGrid1->verticalHeader()->defaultSectionSize())
                << "a button's five lines and the one above it are in view";
        }
        ASSERT_TRUE(hand::clickAt(k->Image1, QPoint(5, 5)));
        // F12 must show the module box; the assertion checks that the key took effect before the
        // new state is judged.
        ASSERT_TRUE(hand::key(Qt::Key_F12));
        ASSERT_TRUE(k->modulbox->isVisible());
        inState(QStringLiteral("F12"));
        // The kinds of a line: each shows its own choices in the same place.
        ASSERT_TRUE(hand::click(k->schermknop));
        inState(QStringLiteral("schermknop"));
        ASSERT_TRUE(hand::click(k->tekstknop));
        inState(QStringLiteral("code getal"));
        ASSERT_TRUE(hand::click(k->moduleknop));
        ASSERT_TRUE(k->asci->isVisible());
        inState(QStringLiteral("moduleknop"));
        inView({k->asci, k->pr_schak, k->wisregister, k->rtoggle});
        ASSERT_TRUE(hand::click(k->drukknop));
        inState(QStringLiteral("drukknop"));
        // A cell's choice lists.
        const int row = k->gridModel->rowOfRecNo(knop->RecNo());
        // Column 6 is the Functie cell, and its choice list fctkeuze must open there.
        ASSERT_TRUE(hand::clickCell(k->DBGrid1, row, 6, true));   // Functie
        ASSERT_TRUE(k->fctkeuze->isVisible());
        inState(QStringLiteral("functielijst open"));
        ASSERT_TRUE(hand::clickCell(k->fctkeuze, 2));
        inState(QStringLiteral("functie gekozen"));
        ASSERT_TRUE(hand::clickCell(k->DBGrid1, row, 7, true));   // Flank
        ASSERT_TRUE(k->uitgangfct->isVisible());
        inState(QStringLiteral("flanklijst open"));
        ASSERT_TRUE(hand::clickCell(k->uitgangfct, 0));
        inState(QStringLiteral("flank gekozen"));

        // The screen chooser of the navigation, then the value chooser of a screen button.
        ASSERT_TRUE(hand::click(k->Button1));
        Ttouchkeuze* kz = forms().touchkeuze;
        on(kz, QStringLiteral("navigatie"));
        kz->Close();
        ASSERT_TRUE(hand::activate(k));
        ASSERT_TRUE(hand::click(k->schermknop));
        // Item 2 of the screen chooser opens the touch-choice window with its waiting-time field,
        // the second state this window is judged in.
        ASSERT_TRUE(hand::click(k->schermkeuze->item(2)));
        on(kz, QStringLiteral("wachttijd van een grafisch scherm"));
        inView({kz->ok2, kz->wachttijd});
        kz->Close();
    }

    // ---- the clock window ------------------------------------------------------------------------------

    void clockWindowWalk()
    {
        addClocks();
        // An ASSERT inside addClocks only returns from addClocks. This check stops the walk when
        // the clock rows could not be set up.
        if (HasFatalFailure())
            return;
        d->Show();
        ASSERT_TRUE(hand::pick(d->zoekprint, QStringLiteral("Scherm")));
        ASSERT_TRUE(hand::click(d->knoppenscherm));
        ASSERT_TRUE(hand::waitFor([this] { return k->isVisible(); }));
        ASSERT_TRUE(hand::click(k->klokdbf));
        Tklok_dom* c = forms().klok_dom;
        on(c, QStringLiteral("geopend"));
        QStringList names;
        for (int i = 0; i < c->zoekklok->count(); ++i)
            names << c->zoekklok->itemText(i);
        // Three touch clocks and the relay clock give four names.
        ASSERT_EQ(names.size(), 4) << names.join(QLatin1Char('|')).toStdString();
        // The first, middle and last of the list; a touch-screen clock and a relay clock.
        for (const QString& naam : {names.first(), names.at(names.size() / 2), names.last(),
                                    QStringLiteral("Klok garage"), QStringLiteral("Scherm")}) {
            ASSERT_TRUE(hand::pick(c->zoekklok, naam));
            // Choosing a clock must raise no message box; one would show the clock data was not
            // found or not readable.
            ASSERT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
            // The relay clock shows its module version. Every touch clock is expected to show the
            // touch screen's version string.
            EXPECT_EQ(c->zoekversie->text(), naam == QLatin1String("Klok garage") ? QStringLiteral("XOT_K")
                                                                                : QStringLiteral("ye_1.40"));
            inState(QStringLiteral("klok %1 gekozen").arg(naam));
            inView({c->zoekklok, c->uitgang2, c->bewaren, c->wisactie, c->koudereset});
        }
        // F12 reveals the programming controls, which must fit without moving the ones already
        // shown.
        ASSERT_TRUE(hand::key(Qt::Key_F12));
        inState(QStringLiteral("F12"));
        inView({c->progactietc, c->progmodtc, c->prog_actie, c->pm_text});
        ASSERT_TRUE(hand::menuItem(c->MainMenu1, c->klassiekeklokinstelling1));
        inState(QStringLiteral("klassieke weergave"));
        ASSERT_TRUE(hand::menuItem(c->MainMenu1, c->Databaseweergave1));
        inState(QStringLiteral("databaseweergave"));
        inView({c->DBGrid1, c->wislijn, c->vptoggle, c->Prog_klok, c->jaar1});
        // The database view must show at least eight rows without scrolling the window.
        EXPECT_GE(c->DBGrid1->viewport()->height(), 8 * c->DBGrid1->verticalHeader()->defaultSectionSize());
        ASSERT_TRUE(hand::pick(c->zoekklok, QStringLiteral("Klok garage")));
        ASSERT_EQ(c->zoekversie->text(), QStringLiteral("XOT_K"));
        inState(QStringLiteral("databaseweergave, relaisklok"));
        // Column 9 is ACTFCTNAAM; opening its function list on the relay clock's first row is
        // checked like the button window's.
        ASSERT_TRUE(hand::clickCell(c->DBGrid1, 0, 9, true));   // ACTFCTNAAM
        ASSERT_TRUE(c->fctkeuze->isVisible());
        inState(QStringLiteral("functielijst open"));
        ASSERT_TRUE(hand::clickCell(c->fctkeuze, 1));
        inState(QStringLiteral("functie gekozen"));
        ASSERT_TRUE(hand::menuItem(c->MainMenu1, c->Enduserklokinstelling1));
        inState(QStringLiteral("enduser klokinstelling"));
        ASSERT_TRUE(hand::menuItem(c->MainMenu1, c->Actieweergave1));
        inState(QStringLiteral("actieweergave"));
        inView({c->uitgang2, c->bewaren, c->tijdnaarmodule, c->Button1});
    }

    // ---- the thermostat displays of a touch screen -----------------------------------------------

    void displayWindowWalk()
    {
        TDispTouch* t = forms().DispTouch;
        // The display window is shown directly, as the start screen does, instead of through the
        // designer.
        t->Show();   // as the start screen opens it
        on(t, QStringLiteral("geopend"));
        for (const char* naam : {"Afdak", "Zolder met een lange naam", "Scherm"}) {
            ASSERT_TRUE(hand::pick(t->zoektc, QString::fromLatin1(naam)));
            inState(QStringLiteral("touchscreen %1 gekozen").arg(QString::fromLatin1(naam)));
        }
        // Displays 1, 4 and 8 are the first, a middle and the last choice, taken from the 1-based
        // disp array.
        for (int disp : {1, 4, 8}) {
            ASSERT_TRUE(hand::click(t->disp[size_t(disp)]));
            inState(QStringLiteral("display %1 gekozen").arg(disp));
        }
        // The first display's location switch is clicked twice, and the expert-mode menu item
        // twice. Each toggles, so the walk ends in the state it began with.
        ASSERT_TRUE(hand::click(t->d1s1));
        inState(QStringLiteral("eigen locatie"));
        ASSERT_TRUE(hand::menuItem(t->MainMenu1, t->Expertmodeaan));
        inState(QStringLiteral("expertmodus"));
        inView({t->bewaren, t->d1r2, t->activeer[24], t->aanmaken, t->Button1, t->d1knop});
        ASSERT_TRUE(hand::click(t->d1s1));
        inState(QStringLiteral("standaardlocatie"));
        ASSERT_TRUE(hand::menuItem(t->MainMenu1, t->Expertmodeaan));
        inState(QStringLiteral("expertmodus uit"));
    }

    // ---- the PC touch panel ------------------------------------------------------------------------------

    void panelWalk()
    {
        Tgrafoutputs* g = forms().grafoutputs;
        // An empty graftree table is written and opened, so the panel's rooms come only from the
        // three rows appended here.
        ASSERT_TRUE(writeEmptyTable(schemaGraftree(), projectFile(QStringLiteral("graftree.dbf"))));
        m->tabelopenen(g->Table2);
        for (const char* room : {"Keuken", "Living", "Bureau"}) {
            g->Table2->Append();
            g->Table2->FieldByName(QStringLiteral("Verdiep")).setAsString(QString::fromLatin1(room));
            g->Table2->Post();
        }
        // Table1 may already be open from the fixture, and it is opened only if not.
        if (!g->Table1->Active())
            m->tabelopenen(g->Table1);
        // Twelve toggle buttons, all in "Living", give the panel one room with many buttons.
        // "Keuken" and "Bureau" stay empty.
        for (int i = 1; i <= 12; ++i) {
            g->Table1->Append();
            const std::pair<const char*, QString> fields[] = {
                {"naam", QStringLiteral("x%1").arg(i)}, {"kamer", QStringLiteral("Living")},
                {"adres", QString::number(i)}, {"groep", QStringLiteral("1")}, {"fct", QStringLiteral("Toggle")},
                {"width", QStringLiteral("40")}, {"height", QStringLiteral("30")}, {"left", QStringLiteral("10")},
                {"top", QStringLiteral("10")}, {"onoff", QStringLiteral("0")}};
            for (const auto& [f, v] : fields)
                g->Table1->FieldByName(QString::fromLatin1(f)).setAsString(v);
            g->Table1->Post();
        }
        TPCTouch* p = forms().PCTouch;
        p->Show();
        on(p, QStringLiteral("geopend"));
        // Each room's navigation button is clicked, and every room's state is checked against the
        // sizes recorded when the panel opened.
        for (QPushButton* b : p->navButtons()) {
            ASSERT_TRUE(hand::click(b));
            inState(QStringLiteral("kamer %1").arg(b->property("caption").toString()));
        }
        // The last room clicked, "Bureau", holds no buttons, so the panel must show an empty room
        // without shrinking.
        ASSERT_EQ(p->controlButtons().size(), 0);   // Bureau has no buttons
        inView({p->navButtons().first(), p->navButtons().last()});
    }

    // The reference for one window: the size it opened with and the first place seen for each of
    // its controls.
    struct Seen {
        QSize size;
        QHash<const QWidget*, QRect> places;
    };
    // The map is keyed by window pointer, so a form that is closed and shown again is compared
    // with its first opening.
    std::map<QWidget*, Seen> seen_;
    QWidget* active_ = nullptr;
};

// The designer walk also opens the screens table, the text screens and the copy window, and checks
// each one.
TEST_F(TouchWindowStates, DesignerAndTheWindowsItOpensKeepTheirPlaces)
{
    onBothScreens([this] { designerWalk(); });
}

// One button of each screen is chosen, and every line operation must be in view together with the
// five lines.
TEST_F(TouchWindowStates, ButtonWindowShowsAButtonsLinesWithEveryOperationAtOnce)
{
    onBothScreens([this] { buttonWindowWalk(); });
}

// Clock rows are added first. The window must open at the size that fits its largest view, because
// no later view may resize it.
TEST_F(TouchWindowStates, ClockWindowIsSizedForItsLargestStateAsItOpens)
{
    onBothScreens([this] { clockWindowWalk(); });
}

// The display window is walked through three touch screens, three displays and expert mode on and
// off.
TEST_F(TouchWindowStates, DisplayWindowIsSizedForItsLargestStateAsItOpens)
{
    onBothScreens([this] { displayWindowWalk(); });
}

// The panel's rooms and buttons are created in its own tables before it is shown.
TEST_F(TouchWindowStates, PanelShowsNoScrollBarForTheRoomsItHolds)
{
    onBothScreens([this] { panelWalk(); });
}

} // namespace
