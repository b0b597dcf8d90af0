// The module windows in every state the installer brings them in by hand, on a laptop's work
// area (1280x800 less a task bar) and on a 1280x1024 desktop: as they open, with the first,
// middle and last module of their list chosen, with the parameters that show groups ticked, with
// F12, the Help menu's factory and test items and their test panels. In each state the window
// with a window manager's frame fits the work area, no scroll area of the window shows a scroll
// bar (lists and grids scroll inside themselves), and the window keeps the size it opened with
// and every control the place it had when it was first seen: a choice never resizes the window
// or moves a control from under the pointer.
#include "qor_fixture.h"

#include "moduledialogs/axis.h"
#include "moduledialogs/dim_data.h"
#include "moduledialogs/fev_licht.h"
#include "moduledialogs/gux.h"
#include "moduledialogs/haz.h"
#include "moduledialogs/hol_5t.h"
#include "moduledialogs/temp_qyd.h"
#include "moduledialogs/wind_sens.h"
#include "userinput.h"
#include "windowfit.h"

#include <QAction>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <vector>

using namespace vtl;
using namespace vtl::moduledialogs;

namespace {

// A step of the installer's hand and the name of the state it brings the window in.
struct Step {
    // Name of the state this step brings the window in; walk attaches it to every assertion
    // message of the step and passes it to windowfit::report.
    QString state;
    // Performs the step on the window; a failure result stops the walk through ASSERT_TRUE, so
    // later steps of that window are not taken.
    std::function<::testing::AssertionResult()> act;
};

// Each window method seeds its modules through the fixture, builds a list of Steps with pick,
// click, key and menu, and hands it to walk, which opens the window and checks the opened state
// and then every step's state.
class DlgStatesFit : public qortest::QorFixture {
protected:
    // No scroll area of the window (grids and lists are no scroll areas) shows a scroll bar.
    static ::testing::AssertionResult noScrollBar(const QWidget* w)
    {
        // findChildren searches the whole widget tree, so nested scroll areas count too. A hidden
        // area is skipped even if its bars are flagged visible. The first offending area ends the
        // check, and a vertical bar is reported when both bars show.
        for (const QScrollArea* a : w->findChildren<QScrollArea*>())
            if (a->isVisible() && (a->verticalScrollBar()->isVisible() || a->horizontalScrollBar()->isVisible()))
                return ::testing::AssertionFailure()
                       << w->windowTitle().toStdString() << ": " << windowfit::describeWidget(a).toStdString()
                       << " shows a " << (a->verticalScrollBar()->isVisible() ? "vertical" : "sideways")
                       << " scroll bar (content " << (a->widget() ? a->widget()->width() : 0) << "x"
                       << (a->widget() ? a->widget()->height() : 0) << ", view " << a->viewport()->width() << "x"
                       << a->viewport()->height() << ")";
        return ::testing::AssertionSuccess();
    }

    // The window with a window manager's frame (at least 8x36, where the platform reports less)
    // fits the work area of its screen.
    static ::testing::AssertionResult withFrame(const QWidget* w)
    {
        // The result of frameFits is passed on unchanged when it fails, so its own message wins
        // over the size comparison below.
        if (auto ok = windowfit::frameFits(w); !ok)
            return ok;
        const QSize area = windowfit::workArea(w);
        // The comparison is strictly greater-than, so a window whose width plus kFrameWidth equals
        // the work area's width still fits; one pixel more fails.
        if (w->width() + windowfit::kFrameWidth > area.width() || w->height() + windowfit::kFrameHeight > area.height())
            return ::testing::AssertionFailure() << w->windowTitle().toStdString() << " is " << w->width() << "x"
                                                 << w->height() << ", with a frame of " << windowfit::kFrameWidth << "x"
                                                 << windowfit::kFrameHeight << " larger than the work area "
                                                 << area.width() << "x" << area.height();
        return ::testing::AssertionSuccess();
    }

    // Opens the window by `open`, then takes each step: every state is checked against the
    // window as it opened (size) and as it was first seen (each control's place).
    void walk(QWidget* w, const std::function<::testing::AssertionResult()>& open, const std::vector<Step>& steps)
    {
        // ASSERT_TRUE inside a void method only returns from walk, so a failed opening skips this
        // window's states; everyWindow stops the whole run through HasFatalFailure.
        ASSERT_TRUE(open());
        ASSERT_TRUE(hand::waitFor([w] { return w->isVisible(); }));
        // Messages raised while opening the window are dropped before the first state is checked.
        ui->messages.clear();
        // Pending events run before the opened size and the places are recorded, so the references
        // hold the laid-out window rather than a half-built one.
        QCoreApplication::processEvents();
        // Every later state, the maximised ones included, must keep exactly this size.
        const QSize opened = w->size();
        // Reference place of each control, keyed by widget; it only grows, because an entry is
        // written the first time its control is seen.
        QHash<const QWidget*, QRect> seen = windowfit::placesOf(w);
        auto check = [&](const QString& state) {
            QCoreApplication::processEvents();
            // Records the window under the state's name before the assertions run.
            windowfit::report(w, state);
            // A maximised window is as large as the window manager makes it.
            if (!w->isMaximized()) {
                // The frame check is skipped for a maximised window, but the size, scroll bar and
                // place checks below still apply.
                EXPECT_TRUE(withFrame(w)) << state.toStdString();
            }
            EXPECT_TRUE(noScrollBar(w)) << state.toStdString();
            EXPECT_EQ(w->size(), opened) << w->windowTitle().toStdString() << ", " << state.toStdString();
            const QHash<const QWidget*, QRect> now = windowfit::placesOf(w);
            // Every control already in seen must sit where it was first recorded; controls new in
            // this state are not compared yet.
            EXPECT_TRUE(windowfit::nothingMoved(seen, now)) << w->windowTitle().toStdString() << ", "
                                                             << state.toStdString();
            // Controls that appear for the first time, such as a test panel shown by F12, get
            // their place recorded here. From the next step on they must not move, and an entry
            // already in seen is never overwritten.
            for (auto it = now.begin(); it != now.end(); ++it)
                if (!seen.contains(it.key()))
                    seen.insert(it.key(), it.value());
        };
        // The state right after opening, before any step, is checked under the name "geopend".
        check(QStringLiteral("geopend"));
        for (const Step& s : steps) {
            // The window is activated before each step so clicks and keys reach it and not the
            // main window left active by opening.
            ASSERT_TRUE(hand::activate(w)) << s.state.toStdString();
            ASSERT_TRUE(s.act()) << s.state.toStdString();
            check(s.state);
        }
        // The window is hidden only after all its steps succeed, so the next window walked starts
        // without it showing.
        w->hide();
    }

    ::testing::AssertionResult fromMain(QPushButton* button)
    {
        // The main window is activated first because the button sits on it; if activation fails,
        // that result is returned and nothing is clicked.
        if (auto ok = hand::activate(m); !ok)
            return ok;
        return hand::click(button);
    }

    // The state is named after the item, e.g. "module \"QYD eerste\"". The list and item are
    // copied into the lambda because it runs later, inside walk.
    static Step pick(QComboBox* list, const QString& item)
    {
        return {QStringLiteral("module \"%1\"").arg(item), [list, item] { return hand::pick(list, item); }};
    }
    static Step click(QWidget* control, const QString& state)
    {
        return {state, [control] { return hand::click(control); }};
    }
    // No widget is given; the key goes wherever hand::key sends it, and walk activates the window
    // just before.
    static Step key(Qt::Key k, Qt::KeyboardModifiers mods, const QString& state)
    {
        return {state, [k, mods] { return hand::key(k, mods); }};
    }
    static Step menu(QMenuBar* bar, QAction* item)
    {
        // The state name is read from the action's text when the step is built, not when it runs.
        return {QStringLiteral("menu \"%1\"").arg(item->text()), [bar, item] { return hand::menuItem(bar, item); }};
    }

    // Three modules of a kind: without parameters, with every parameter that shows a group, and
    // one without its block of lines.
    void threeModules(const QString& code, const QString& version, int lines, const Values& params)
    {
        // All three rows share 7 and differ only in the second number (11, 12, 13). Only the first
        // two also get a block, the second with one entry set and `params` on its outputs row; the
        // third has no block, which is the "zonder lijnen" case.
        outputsRow(code + QStringLiteral(" eerste"), 7, 11, version);
        block(code + QStringLiteral(" eerste"), 7, 11, code, version, {}, lines);
        outputsRow(code + QStringLiteral(" met alle parameters"), 7, 12, version, params);
        block(code + QStringLiteral(" met alle parameters"), 7, 12, code, version, {{2, {255, 15}}}, lines);
        outputsRow(code + QStringLiteral(" zonder lijnen"), 7, 13, version);
    }
    // Returns one pick per module, in the order threeModules adds them, so the window sees the
    // first, middle and last module of its list.
    std::vector<Step> modules(QComboBox* list, const QString& code)
    {
        return {pick(list, code + QStringLiteral(" eerste")), pick(list, code + QStringLiteral(" met alle parameters")),
                pick(list, code + QStringLiteral(" zonder lijnen"))};
    }
    // `a` is taken by value, so the caller's lists are left as they are; b's steps follow a's.
    static std::vector<Step> then(std::vector<Step> a, const std::vector<Step>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    void temperatureSensor()
    {
        TQYD* w = forms().QYD;
        threeModules(QStringLiteral("QYD"), QStringLiteral("QYD_1"), 39, {{"opstart", 1}, {"master", 1}, {"invers", 1}});
        // After modules the last pick is "QYD zonder lijnen", so the all-parameters module is
        // picked again before its parameter and line controls are clicked.
        walk(w, [this] { return fromMain(m->Button18); },   // "Vantrel QYD"
             then(modules(w->zoekprint, QStringLiteral("QYD")),
                           {pick(w->zoekprint, QStringLiteral("QYD met alle parameters")),
                            click(w->ev, QStringLiteral("extra vermogen")), click(w->param2, QStringLiteral("minuten")),
                            click(w->param0, QStringLiteral("zonder alarmen")),
                            click(w->param3, QStringLiteral("zonder negatief adres")),
                            click(w->s1n[5], QStringLiteral("lijn 5 gekozen")),
                            key(Qt::Key_F12, {}, QStringLiteral("F12"))}));
    }
    // Same pattern as the temperature sensor: after the three picks the all-parameters module is
    // chosen again before its controls are clicked. The window opens through two labels of the
    // start menu instead of a main window button.
    void windSensor()
    {
        TWindsens* w = forms().Windsens;
        threeModules(QStringLiteral("JOQ"), QStringLiteral("JOQ_11"), 15, {{"opstart", 1}, {"master", 1}, {"reser4", 1}});
        walk(w, [this] { return openFromStartMenu(m->Label3, m->Label18); },
             then(modules(w->zoekprint, QStringLiteral("JOQ")),
                           {pick(w->zoekprint, QStringLiteral("JOQ met alle parameters")),
                            click(w->CheckBox1, QStringLiteral("test de and functie")),
                            click(w->s1n[2], QStringLiteral("lijn 2 gekozen")),
                            click(w->param7, QStringLiteral("meetwaardes niet continu")),
                            click(w->param0, QStringLiteral("zonder automatisch openen")),
                            key(Qt::Key_Q, Qt::ControlModifier, QStringLiteral("fabrieksprogrammatie")),
                            key(Qt::Key_F12, {}, QStringLiteral("F12"))}));
    }
    // Shared by the GUX and HAZ windows, which differ only in code, version, start menu entry and
    // parameters; both get 14 as the `lines` argument of threeModules.
    void motionWindow(MotionWindow* w, const QString& code, const QString& version, QLabel* entry, const Values& params)
    {
        threeModules(code, version, 14, params);
        walk(w, [this, entry] { return openFromStartMenu(m->Label3, entry); },
             then(modules(w->zoekprint, code),
                           {pick(w->zoekprint, code + QStringLiteral(" met alle parameters")),
                            click(w->CheckBox1, QStringLiteral("test de and functie")),
                            click(w->param2, QStringLiteral("tijd in minuten")),
                            click(w->s1n[6], QStringLiteral("lijn 6 gekozen")),
                            key(Qt::Key_Q, Qt::ControlModifier, QStringLiteral("fabrieksprogrammatie")),
                            click(w->param0, QStringLiteral("zonder and functie")),
                            key(Qt::Key_F12, {}, QStringLiteral("F12"))}));
    }
    // After the three picks, "FEV eerste" is chosen again before set points 8 and 1 are clicked;
    // only "opstart" is set on its all-parameters row.
    void lightSensor()
    {
        TFEV* w = forms().FEV;
        threeModules(QStringLiteral("FEV"), QStringLiteral("FEV_21"), 126, {{"opstart", 1}});
        walk(w, [this] { return openFromStartMenu(m->Label3, m->Label15); },
             then(modules(w->zoekprint, QStringLiteral("FEV")),
                           {pick(w->zoekprint, QStringLiteral("FEV eerste")), click(w->set8, QStringLiteral("setpunt 8")),
                            click(w->Set1, QStringLiteral("setpunt 1")),
                            key(Qt::Key_Q, Qt::ControlModifier, QStringLiteral("fabrieksprogrammatie")),
                            key(Qt::Key_F12, {}, QStringLiteral("F12"))}));
    }
    // Besides keys and clicks, this window also takes a menu step, and Ctrl+A is walked as its own
    // state.
    void dimmer()
    {
        THOL5T* w = forms().HOL5T;
        threeModules(QStringLiteral("HOL5T"), QStringLiteral("HOL5T_12"), 9,
                     {{"opstart", 1}, {"master", 1}, {"reser2", 1}});
        walk(w, [this] { return openFromStartMenu(m->Label3, m->Label14); },
             then(modules(w->zoekprint, QStringLiteral("HOL5T")),
                           {pick(w->zoekprint, QStringLiteral("HOL5T met alle parameters")),
                            menu(w->menuBar, w->Sferenmanueelinstellen1),
                            key(Qt::Key_Q, Qt::ControlModifier, QStringLiteral("fabrieksprogrammatie")),
                            key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("productietestinstellingen")),
                            click(w->param5, QStringLiteral("sferen niet gebruiken")),
                            click(w->param2, QStringLiteral("zonder relais stuuradres")),
                            key(Qt::Key_F12, {}, QStringLiteral("F12"))}));
    }
    // The three rows get no block and share 3 and 15. Each version string is both the version and
    // the suffix of the module's name, so "ulo_150" is picked as "Dimmer ulo_150".
    void dimmerData()
    {
        Tdimdata* w = forms().dimdata;
        // Only these two-rows-per-window seeds differ between windows; the walk itself is shared.
        for (const char* v : {"ulo_150", "ulo_160", "ulo_1.5"})
            outputsRow(QStringLiteral("Dimmer %1").arg(QLatin1String(v)), 3, 15, QString::fromLatin1(v));
        walk(w, [this] { return openFromStartMenu(m->Label4, m->Label22); },
             {pick(w->zoekprint, QStringLiteral("Dimmer ulo_150")), pick(w->zoekprint, QStringLiteral("Dimmer ulo_160")),
              pick(w->zoekprint, QStringLiteral("Dimmer ulo_1.5")), click(w->CheckBox3, QStringLiteral("kort drukken")),
              key(Qt::Key_F12, {}, QStringLiteral("F12"))});
    }
    // Uses q and its grid and labels directly. "9,Ingang hal" is picked again at the end of the
    // list, so going back to an earlier module is checked too. The cell click on row 4 of the
    // ColFlank column is the only step written out without a helper.
    void inputModule()
    {
        walk(q, [this] { return fromMain(m->Button12); },   // "Vantrel QOR"
             {pick(q->zoekprint, QStringLiteral("9,Ingang hal")), pick(q->zoekprint, QStringLiteral("10,Ingang keuken")),
              pick(q->zoekprint, QStringLiteral("30,Leeg")), pick(q->zoekprint, QStringLiteral("9,Ingang hal")),
              click(q->hs7, QStringLiteral("hulpknop 7")), click(q->sch2, QStringLiteral("drukknop 2")),
              click(q->uitlezenLabel, QStringLiteral("uitlezen")), click(q->meerTestLabel, QStringLiteral("meer testopties")),
              click(q->testblokLabel, QStringLiteral("testopties blokkeer adres")),
              {QStringLiteral("flanken open"), [this] { return hand::clickCell(q->grid, 4, TQOR::ColFlank, true); }},
              key(Qt::Key_F12, {}, QStringLiteral("F12 (expertmode)")),
              key(Qt::Key_Q, Qt::ControlModifier, QStringLiteral("fabrieksprogrammatie"))});
    }
    void axisTable()
    {
        Taxis* w = forms().axis;
        // The axis table file is written empty first, so the grid holds exactly the two records
        // appended below.
        ASSERT_TRUE(writeEmptyTable(schemaAxis(), projectFile(QStringLiteral("axis.dbf"))));
        TTable* t = w->Table1;
        m->tabelopenen(t);
        // Two records, channel 3 and channel 130, both for print 20 of "Axis"; each is posted
        // before the next Append.
        for (int kan : {3, 130}) {
            t->Append();
            t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Axis"));
            t->FieldByName(QStringLiteral("Printnumme")).setAsString(QStringLiteral("20"));
            t->FieldByName(QStringLiteral("EVENT")).setAsString(QStringLiteral("Inbraak zone %1").arg(kan));
            t->FieldByName(QStringLiteral("KanNr")).setAsInteger(kan);
            t->Post();
        }
        // The table cursor goes back to the first record before the window opens, so the grid
        // starts on it.
        t->First();
        // Opens the function list of row 1 in the ColFunctie column as its own state, then F12.
        walk(w, [this] { return openFromStartMenu(m->Label4, m->Label20); },
             {{QStringLiteral("functielijst open"), [w] { return hand::clickCell(w->DBGrid1, 1, Taxis::ColFunctie, true); }},
              key(Qt::Key_F12, {}, QStringLiteral("F12"))});
    }

    void everyWindow()
    {
        // Pointers to the parameterless window methods; the two motion windows need arguments and
        // are called after the loop.
        for (void (DlgStatesFit::*open)() :
             {&DlgStatesFit::temperatureSensor, &DlgStatesFit::windSensor, &DlgStatesFit::lightSensor,
              &DlgStatesFit::dimmer, &DlgStatesFit::dimmerData, &DlgStatesFit::inputModule,
              &DlgStatesFit::axisTable}) {
            (this->*open)();
            // An ASSERT inside a window method only ends that method, so the run stops here after
            // the first fatal failure instead of walking further windows.
            if (HasFatalFailure())
                return;
        }
        motionWindow(forms().GUX, QStringLiteral("GUX"), QStringLiteral("GUX_31"), m->Label16,
                     {{"opstart", 1}, {"master", 1}, {"refresh", 1}});
        motionWindow(forms().HAZ, QStringLiteral("HAZ"), QStringLiteral("HAZ_191"), m->Label17,
                     {{"opstart", 1}, {"master", 1}, {"refresh", 1}, {"invers", 1}});
    }
};

// Walks every window on the screen the test runs on.
TEST_F(DlgStatesFit, EveryStateFitsALaptopScreenWithoutScrollBarsAndMovesNothing)
{
    everyWindow();
}

TEST_F(DlgStatesFit, EveryStateFitsADesktopScreenWithoutScrollBarsAndMovesNothing)
{
    // Unless the screen is 1280x984, this test only expects runOnScreen(1280, 984) to succeed and
    // returns. everyWindow runs here only when the screen already has that size.
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        return;
    }
    everyWindow();
}

} // namespace
