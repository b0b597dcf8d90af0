#include "app/forms.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "addresses/zoekadres.h"
#include "app/config.h"
#include "app/grafoutputs.h"
#include "app/mail.h"
#include "app/menu1.h"
#include "app/migratie.h"
#include "app/readme.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "app/versie_ref.h"
#include "audio/display_muziek.h"
#include "displays/asci.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/domo_logica.h"
#include "moduledialogs/axis.h"
#include "moduledialogs/qor.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_screen_knop.h"

#include <QWidget>

namespace vtl {

namespace {
Forms* g_current = nullptr;
Forms g_empty;  // what forms() gives when no registry exists: every window null
} // namespace

Forms* Forms::create()
{
    if (g_current)
        destroy();
    auto* f = new Forms;
    // The registry is current while the windows are created, so that a window's creation
    // may reach the windows created before it (the main window first of all).
    g_current = f;
    f->mainform = new Tmainform;
    f->Proinp = new TProinp;
    f->conf_lamp = new Tconf_lamp;
    f->Conf_ir = new TConf_ir;
    f->proout = new Tproout;
    f->Config = new TConfig;
    f->Toetsenpaneel = new TToetsenpaneel;
    f->klok_dom = new Tklok_dom;
    f->Domo_logica = new TDomo_logica;
    f->versie_ref = new Tversie_ref;
    f->touch_screen_knop = new Ttouch_screen_knop;
    f->display_muziek = new Tdisplay_muziek;
    f->asci = new Tasci;
    f->klok_disp = new Tklok_disp;
    f->grafoutputs = new Tgrafoutputs;
    f->axis = new Taxis;
    f->mail = new Tmail;
    f->DispTouch = new TDispTouch;
    f->toeg_scre_data = new Ttoeg_scre_data;
    f->migratie = new Tmigratie;
    f->readme = new Treadme;
    f->menu1 = new Tmenu1;
    f->QOR = new TQOR;
    f->Testadaptor = new TTestadaptor;
    f->zoekadres = new Tzoekadres;
    // Every window starts hidden except the bus monitor.
    f->Testadaptor->show();
    return f;
}

void Forms::destroy()
{
    Forms* f = g_current;
    if (!f)
        return;
    // The windows stay reachable while they are destroyed (a destructor may look at another
    // window); each pointer is cleared right after its window is gone, in reverse order.
    auto kill = [](auto*& w) {
        delete w;
        w = nullptr;
    };
    kill(f->zoekadres);
    kill(f->Testadaptor);
    kill(f->QOR);
    kill(f->menu1);
    kill(f->readme);
    kill(f->migratie);
    kill(f->toeg_scre_data);
    kill(f->DispTouch);
    kill(f->mail);
    kill(f->axis);
    kill(f->grafoutputs);
    kill(f->klok_disp);
    kill(f->asci);
    kill(f->display_muziek);
    kill(f->touch_screen_knop);
    kill(f->versie_ref);
    kill(f->Domo_logica);
    kill(f->klok_dom);
    kill(f->Toetsenpaneel);
    kill(f->Config);
    kill(f->proout);
    kill(f->Conf_ir);
    kill(f->conf_lamp);
    kill(f->Proinp);
    kill(f->mainform);
    g_current = nullptr;
    delete f;
}

Forms& forms()
{
    return g_current ? *g_current : g_empty;
}

} // namespace vtl
