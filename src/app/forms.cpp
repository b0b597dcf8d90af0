#include "app/forms.h"
#include "app/allforms.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace vtl {

namespace {
Forms* g_current = nullptr;
Forms g_empty;  // what forms() gives when no registry exists: every window null
// The top-level windows that came with the current registry.
QList<QPointer<QWidget>> g_windows;

// Qt posts a polish request to every new control; a window that was never shown keeps them
// pending until the event loop runs. Deleting an object drops its pending events by a search
// through the whole queue, which makes deleting thousands of controls with a request each
// quadratic. The polish requests are dropped in one pass instead; a control outside the
// windows that still waits for its polish gets its request back. Nothing else pending is
// touched (queued calls of the windows are dropped by their deletion as before).
void dropPendingPolish()
{
    QSet<QWidget*> windows;
    for (const QPointer<QWidget>& w : std::as_const(g_windows))
        if (w)
            windows.insert(w);
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget* w : all) {
        if (w->testAttribute(Qt::WA_WState_Polished))
            continue;
        bool inWindow = false;
        for (QWidget* p = w; p && !inWindow; p = p->parentWidget())
            inWindow = windows.contains(p);
        if (!inWindow)
            QCoreApplication::postEvent(w, new QEvent(QEvent::PolishRequest));
    }
}
} // namespace

Forms* Forms::create()
{
    if (g_current)
        destroy();
    const QWidgetList before = QApplication::topLevelWidgets();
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
    f->Tijden = new TTijden;
    f->Toetsenpaneel = new TToetsenpaneel;
    f->klok_dom = new Tklok_dom;
    f->uitgang_soort = new Tuitgang_soort;
    f->Domo_logica = new TDomo_logica;
    f->reprog_output = new Treprog_output;
    f->display_mod = new Tdisplay_mod;
    f->output4_scr = new Toutput4_scr;
    f->logic_commentaar = new Tlogic_commentaar;
    f->versie_ref = new Tversie_ref;
    f->schermaanmaak = new Tschermaanmaak;
    f->toeg_welkom = new Ttoeg_welkom;
    f->touch_screen_knop = new Ttouch_screen_knop;
    f->display_muziek = new Tdisplay_muziek;
    f->dosier_opties = new Tdosier_opties;
    f->muz_keuze = new Tmuz_keuze;
    f->dim_percent = new Tdim_percent;
    f->or_blok = new Tor_blok;
    f->asci = new Tasci;
    f->klok_disp = new Tklok_disp;
    f->uitgang_volg = new Tuitgang_volg;
    f->db_sort = new Tdb_sort;
    f->kort_lang = new Tkort_lang;
    f->legedomo = new Tlegedomo;
    f->touchkeuze = new Ttouchkeuze;
    f->grafoutputs = new Tgrafoutputs;
    f->confbm = new Tconfbm;
    f->confgrafoutput = new Tconfgrafoutput;
    f->backup = new Tbackup;
    f->startcyclusscreen = new Tstartcyclusscreen;
    f->aanm_ana = new Taanm_ana;
    f->aanm_rol = new Taanm_rol;
    f->and_blok = new Tand_blok;
    f->axis = new Taxis;
    f->axis60_dbf = new Taxis60_dbf;
    f->mail = new Tmail;
    f->licht_cel = new Tlicht_cel;
    f->DispTouch = new TDispTouch;
    f->dimdata = new Tdimdata;
    f->inp_fct = new Tinp_fct;
    f->Contact = new TContact;
    f->toeg_scre_data = new Ttoeg_scre_data;
    f->uitlees = new Tuitlees;
    f->FEV = new TFEV;
    f->PCTouch = new TPCTouch;
    f->migratie = new Tmigratie;
    f->readme = new Treadme;
    f->kiesuitgang = new Tkiesuitgang;
    f->kies_lijst = new Tkies_lijst;
    f->verwijderadres = new Tverwijderadres;
    f->wislogica = new Twislogica;
    f->HOL5T = new THOL5T;
    f->Windsens = new TWindsens;
    f->nuvo = new Tnuvo;
    f->ARTSND = new TARTSND;
    f->kiesmisc = new Tkiesmisc;
    f->GUX = new TGUX;
    f->HAZ = new THAZ;
    f->menu1 = new Tmenu1;
    f->QOR = new TQOR;
    f->QYD = new TQYD;
    f->copytouch = new Tcopytouch;
    f->Testadaptor = new TTestadaptor;
    f->testlijnen = new Ttestlijnen;
    f->Cyclus_info = new TCyclus_info;
    f->zoekadres = new Tzoekadres;
    f->Klavier = new TKlavier;
    // Every window starts hidden except the bus monitor.
    f->Testadaptor->show();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w))
            g_windows.append(w);
    return f;
}

void Forms::destroy()
{
    Forms* f = g_current;
    if (!f)
        return;
    dropPendingPolish();
    g_windows.clear();
    // The windows stay reachable while they are destroyed (a destructor may look at another
    // window); each pointer is cleared right after its window is gone, in reverse order.
    auto kill = [](auto*& w) {
        delete w;
        w = nullptr;
    };
    kill(f->Klavier);
    kill(f->zoekadres);
    kill(f->Cyclus_info);
    kill(f->testlijnen);
    kill(f->Testadaptor);
    kill(f->copytouch);
    kill(f->QYD);
    kill(f->QOR);
    kill(f->menu1);
    kill(f->HAZ);
    kill(f->GUX);
    kill(f->kiesmisc);
    kill(f->ARTSND);
    kill(f->nuvo);
    kill(f->Windsens);
    kill(f->HOL5T);
    kill(f->wislogica);
    kill(f->verwijderadres);
    kill(f->kies_lijst);
    kill(f->kiesuitgang);
    kill(f->readme);
    kill(f->migratie);
    kill(f->PCTouch);
    kill(f->FEV);
    kill(f->uitlees);
    kill(f->toeg_scre_data);
    kill(f->Contact);
    kill(f->inp_fct);
    kill(f->dimdata);
    kill(f->DispTouch);
    kill(f->licht_cel);
    kill(f->mail);
    kill(f->axis60_dbf);
    kill(f->axis);
    kill(f->and_blok);
    kill(f->aanm_rol);
    kill(f->aanm_ana);
    kill(f->startcyclusscreen);
    kill(f->backup);
    kill(f->confgrafoutput);
    kill(f->confbm);
    kill(f->grafoutputs);
    kill(f->touchkeuze);
    kill(f->legedomo);
    kill(f->kort_lang);
    kill(f->db_sort);
    kill(f->uitgang_volg);
    kill(f->klok_disp);
    kill(f->asci);
    kill(f->or_blok);
    kill(f->dim_percent);
    kill(f->muz_keuze);
    kill(f->dosier_opties);
    kill(f->display_muziek);
    kill(f->touch_screen_knop);
    kill(f->toeg_welkom);
    kill(f->schermaanmaak);
    kill(f->versie_ref);
    kill(f->logic_commentaar);
    kill(f->output4_scr);
    kill(f->display_mod);
    kill(f->reprog_output);
    kill(f->Domo_logica);
    kill(f->uitgang_soort);
    kill(f->klok_dom);
    kill(f->Toetsenpaneel);
    kill(f->Tijden);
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
