// The windows of push buttons, light cells, IR receivers, keypads and motion detectors on a
// laptop's screen (1280x800 less a task bar) and on a desktop's 1280x1024: each opened, then
// taken by hand through its states (the first, middle and last module of its list, a row of its
// grid clicked, F12, an address list opened and a choice made from it). In every state the
// window shows no scroll bar of its own, fits the work area with its frame, and keeps the size
// and the places of its controls that it opened with.
#include "window_states.h"

#include "inputs/confbm.h"
#include "inputs/conf_ir.h"
#include "inputs/dim_percent.h"
#include "inputs/inp_fct.h"
#include "inputs/klavier.h"
#include "inputs/kort_lang.h"
#include "inputs/licht_cel.h"
#include "inputs/output4_scr.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "inputs/uitgang_volg.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace inputstest {
namespace {

using namespace vtl;
using windowstates::Walk;

struct WindowWalk {
    const char* name;
    void (*walk)();
};

void lichtCel()
{
    Tlicht_cel* w = forms().licht_cel;
    Walk walk(w);
    walk.open();
    walk.modules(w->zoekprint);
    walk.state(QStringLiteral("F12"), [] { return hand::key(Qt::Key_F12); });
    walk.addressList(QStringLiteral("o2"), [w] { return hand::doubleClick(w->o[1]); }, w->uitgangenlijst);
    walk.state(QStringLiteral("meetpunt 5-8"),
               [w] { return hand::clickAt(w->tabs->tabBar(), w->tabs->tabBar()->tabRect(1).center()); });
}

void proinp()
{
    TProinp* w = forms().Proinp;
    Walk walk(w);
    walk.open();
    walk.modules(w->zoekprint, w->zoekprintlijst);
    walk.state(QStringLiteral("print met lijnen"), [w] { return hand::clickCell(w->zoekprintlijst, 0); });
    walk.rows(w->dbgrid1);
    walk.state(QStringLiteral("F12"), [] { return hand::key(Qt::Key_F12); });
    walk.state(QStringLiteral("lijst van de functies"), [w] {
        return hand::clickCell(w->dbgrid1, 0, TProinp::ColFunctie, true);
    });
    walk.state(QStringLiteral("functie gekozen"), [w] { return hand::clickCell(w->fctkeuze, 0); });
    walk.state(QStringLiteral("lijst van de momenten"), [w] {
        return hand::clickCell(w->dbgrid1, 0, TProinp::ColMoment, true);
    });
    walk.state(QStringLiteral("moment gekozen"), [w] { return hand::clickCell(w->Uitgangfct, 0); });
    walk.addressList(QStringLiteral("de uitgang van lijn 1"),
                     [w] { return hand::clickCell(w->dbgrid1, 0, TProinp::ColUitgang, true); },
                     forms().kiesuitgang->uitgangenlijst);
}

void confIr()
{
    TConf_ir* w = forms().Conf_ir;
    Walk walk(w);
    walk.open();
    walk.modules(w->Zoek_ir);
}

void toetsenpaneel()
{
    TToetsenpaneel* w = forms().Toetsenpaneel;
    Walk walk(w);
    walk.open();
    walk.modules(w->zoekprint);
}

void klavier()
{
    TKlavier* w = forms().Klavier;
    Walk walk(w);
    walk.open();
    walk.modules(w->zoekprint);
}

void confbm()
{
    Tconfbm* w = forms().confbm;
    Walk walk(w);
    walk.open();
    walk.modules(w->zoekprint);
}

void output4()
{
    Toutput4_scr* w = forms().output4_scr;
    Walk walk(w);
    walk.open();
    walk.addressList(QStringLiteral("start"), [w] { return hand::doubleClick(w->start); },
                     forms().kiesuitgang->uitgangenlijst);
}

void uitgangVolg()
{
    Tuitgang_volg* w = forms().uitgang_volg;
    Walk walk(w);
    walk.open();
    walk.addressList(QStringLiteral("dr1"), [w] { return hand::doubleClick(w->dr[0]); },
                     forms().kiesuitgang->uitgangenlijst);
}

void opened(QWidget* w)
{
    Walk walk(w);
    walk.open();
}

const WindowWalk kWalks[] = {
    {"Lichtcel", &lichtCel},
    {"Drukknoppendatabase", &proinp},
    {"IrAdressen", &confIr},
    {"Toetsenpaneel", &toetsenpaneel},
    {"Klavier", &klavier},
    {"Bewegingsmelder", &confbm},
    {"TweeUitgangen", &output4},
    {"UitgangVolgtUitgang", &uitgangVolg},
    {"UitgebreideFuncties", [] { opened(forms().inp_fct); }},
    {"KortLang", [] { opened(forms().kort_lang); }},
    {"PercentageSelector", [] { opened(forms().dim_percent); }},
};

class InputWindowStates : public windowstates::WindowStates, public ::testing::WithParamInterface<WindowWalk> {};

TEST_P(InputWindowStates, NoScrollBarAndNothingMovesInAnyStateOnALaptopAndADesktopScreen)
{
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
    }
    GetParam().walk();
}

INSTANTIATE_TEST_SUITE_P(Windows, InputWindowStates, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<WindowWalk>& info) { return std::string(info.param.name); });

} // namespace
} // namespace inputstest
