// The logic window and the windows it opens on a laptop's screen (1280x800 less a task bar) and
// on a desktop's 1280x1024, over a project with a module of every version: each opened, then
// taken by hand through its states. "Database Logische functies": the first, middle and last
// module of a search list, rows of its grid clicked, F12, the extended search, an AND function
// found with and without "Grafisch", the wait time panel, the function chooser. In every state
// the window shows no scroll bar of its own, fits the work area with its frame, and keeps the
// size and the places of its controls that it opened with.
#include "../inputs/window_states.h"

#include "logic/and_blok.h"
#include "logic/cyclus_info.h"
#include "logic/domo_logica.h"
#include "logic/kies_lijst.h"
#include "logic/legedomo.h"
#include "logic/or_blok.h"
#include "logic/startcyclusscreen.h"
#include "logic/tijden.h"
#include "logic/wislogica.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace logictest {
namespace {

using namespace vtl;
using windowstates::Walk;

struct LogicWalk {
    const char* name;
    void (*walk)();
};

void domoLogica()
{
    TDomo_logica* w = forms().Domo_logica;
    Walk walk(w);
    walk.open();
    walk.rows(w->domodata);
    walk.state(QStringLiteral("F12"), [] { return hand::key(Qt::Key_F12); });
    walk.state(QStringLiteral("uitgebreid zoeken"), [w] { return hand::click(w->meer); });
    walk.state(QStringLiteral("Andfunctie"), [w] { return hand::click(w->RadioButton7); });
    // With "Grafisch" the AND editor opens on the function; the logic window stays as it was.
    walk.state(QStringLiteral("Andfunctie grafisch gezocht"),
               [w] { return hand::pick(w->zoekand, w->zoekand->itemText(0)); });
    walk.state(QStringLiteral("Grafisch uit"), [w] { return hand::click(w->andgraf); });
    walk.state(QStringLiteral("Andfunctie gezocht"),
               [w] { return hand::pick(w->zoekand, w->zoekand->itemText(w->zoekand->count() - 1)); });
    walk.state(QStringLiteral("Dimmer"), [w] { return hand::click(w->Radiobutton6); });
    walk.modules(w->zoekdimmer);
    walk.state(QStringLiteral("Lichtsensor"), [w] { return hand::click(w->RadioButton1); });
    walk.modules(w->Zoeklichtsens);
    walk.state(QStringLiteral("Cyclus"), [w] { return hand::click(w->RadioButton9); });
    walk.modules(w->Zoekcyclus);
    // The search left the cycle's start line current: its wait time can be filled in.
    walk.state(QStringLiteral("Wacht tijd"), [w] { return hand::click(w->tijd); });
    walk.state(QStringLiteral("wachttijd geannuleerd"), [w] { return hand::click(w->BitBtn1); });
    walk.state(QStringLiteral("keuze van de functie"), [w] {
        const int row = w->domodata->currentIndex().row();
        return hand::clickCell(w->domodata, row, 4, true);
    });
    walk.state(QStringLiteral("functie gekozen"), [w] { return hand::clickCell(w->fctkeuze, 0); });
}

void gate(GateEditor* w)
{
    Walk walk(w);
    walk.open();
    walk.modules(w->kiesfct);
}

void legeDomo()
{
    Tlegedomo* w = forms().legedomo;
    Walk walk(w);
    walk.open();
    walk.modules(w->zoeklege);
}

void opened(QWidget* w)
{
    Walk walk(w);
    walk.open();
}

const LogicWalk kWalks[] = {
    {"DatabaseLogischeFuncties", &domoLogica},
    {"And", [] { gate(forms().and_blok); }},
    {"Or", [] { gate(forms().or_blok); }},
    {"NieuweLogica", &legeDomo},
    {"Timer", [] { opened(forms().Tijden); }},
    {"CyclusInfo", [] { opened(forms().Cyclus_info); }},
    {"SnelInvoeren", [] { opened(forms().kies_lijst); }},
    {"WisLogica", [] { opened(forms().wislogica); }},
    {"StartadresVanDeCyclus", [] { opened(forms().startcyclusscreen); }},
};

class LogicWindowStates : public windowstates::WindowStates, public ::testing::WithParamInterface<LogicWalk> {};

TEST_P(LogicWindowStates, NoScrollBarAndNothingMovesInAnyStateOnALaptopAndADesktopScreen)
{
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
    }
    GetParam().walk();
}

INSTANTIATE_TEST_SUITE_P(Windows, LogicWindowStates, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<LogicWalk>& info) { return std::string(info.param.name); });

} // namespace
} // namespace logictest
