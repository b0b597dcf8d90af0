#include "app/allforms.h"
#include "core/shared.h"
#include "platform/a11y.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <type_traits>

namespace vtl {

namespace {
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
    if (current())
        destroy();
    const QWidgetList before = QApplication::topLevelWidgets();
    // Every registry starts from a fresh shared state.
    Shared::reset();
    auto* f = new Forms;
    // The registry is current while the windows are created, so that a window's creation
    // may reach the windows created before it (the main window first of all).
    makeCurrent(f);
    auto make = [f](auto*& slot) {
        slot = new std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        f->windows.append(slot);
    };
    make(f->mainform);
    make(f->Proinp);
    make(f->conf_lamp);
    make(f->Conf_ir);
    make(f->proout);
    make(f->Config);
    make(f->Tijden);
    make(f->Toetsenpaneel);
    make(f->klok_dom);
    make(f->uitgang_soort);
    make(f->Domo_logica);
    make(f->reprog_output);
    make(f->display_mod);
    make(f->output4_scr);
    make(f->logic_commentaar);
    make(f->versie_ref);
    make(f->schermaanmaak);
    make(f->toeg_welkom);
    make(f->touch_screen_knop);
    make(f->display_muziek);
    make(f->dosier_opties);
    make(f->muz_keuze);
    make(f->dim_percent);
    make(f->or_blok);
    make(f->asci);
    make(f->klok_disp);
    make(f->uitgang_volg);
    make(f->db_sort);
    make(f->kort_lang);
    make(f->legedomo);
    make(f->touchkeuze);
    make(f->grafoutputs);
    make(f->confbm);
    make(f->confgrafoutput);
    make(f->backup);
    make(f->startcyclusscreen);
    make(f->aanm_ana);
    make(f->aanm_rol);
    make(f->and_blok);
    make(f->axis);
    make(f->axis60_dbf);
    make(f->mail);
    make(f->licht_cel);
    make(f->DispTouch);
    make(f->dimdata);
    make(f->inp_fct);
    make(f->Contact);
    make(f->toeg_scre_data);
    make(f->uitlees);
    make(f->FEV);
    make(f->PCTouch);
    make(f->migratie);
    make(f->readme);
    make(f->kiesuitgang);
    make(f->kies_lijst);
    make(f->verwijderadres);
    make(f->wislogica);
    make(f->HOL5T);
    make(f->Windsens);
    make(f->nuvo);
    make(f->ARTSND);
    make(f->kiesmisc);
    make(f->GUX);
    make(f->HAZ);
    make(f->menu1);
    make(f->QOR);
    make(f->QYD);
    make(f->copytouch);
    make(f->Testadaptor);
    make(f->testlijnen);
    make(f->Cyclus_info);
    make(f->zoekadres);
    make(f->Klavier);
    // The main window's timers start once every window exists: a message box shown while the
    // windows are created runs its own event loop, and a tick must not reach a half-built program.
    f->mainform->Timer1->start();
    f->mainform->Timer2->start();
    f->grafoutputs->Timer1->start();
    f->uitlees->Timer1->start();
    f->Klavier->Timer1->start();
    // Every window starts hidden except the bus monitor.
    f->Testadaptor->show();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w)) {
            g_windows.append(w);
            a11y::nameInnerGroups(w);
        }
    return f;
}

void Forms::destroy()
{
    Forms* f = current();
    if (!f)
        return;
    dropPendingPolish();
    g_windows.clear();
    // The windows stay reachable while they are destroyed (a destructor may look at another
    // window); each pointer is cleared right after its window is gone, in reverse order.
    auto kill = [f](auto*& w) {
        f->windows.removeOne(w);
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
    f->windows.clear();
    makeCurrent(nullptr);
    delete f;
    // The links and the rest of the shared state go with the registry.
    Shared::reset();
}

} // namespace vtl
