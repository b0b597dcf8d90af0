// Where the re-address window returns after a change: one step per caller tag, on the window that
// asked for the change, with the module's new name, address and group.
#include "modules/reprog_output.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "audio/artsnd.h"
#include "audio/display_muziek.h"
#include "audio/nuvoconfig.h"
#include "displays/display_mod.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/proinp.h"
#include "logic/and_blok.h"
#include "logic/domo_logica.h"
#include "logic/or_blok.h"
#include "moduledialogs/dim_data.h"
#include "moduledialogs/fev_licht.h"
#include "moduledialogs/qor.h"
#include "moduledialogs/wind_sens.h"
#include "modules/readdress.h"
#include "touch/klok_dom.h"
#include "touch/schermaanmaak.h"
#include "touch/touch_screen_knop.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>

namespace vtl {

using readdress::plain;

namespace {

QString fieldAt(TTable* t, int rec, const char* name)
{
    bool found = false;
    const TField f = t->FindField(QLatin1String(name), &found);
    return found ? t->valueAtRecNo(rec, f.index()) : QString();
}

// The first live record of `t` for which `pred` holds; 0 when none (the table stays where it is).
template <typename Pred>
int firstRecordWhere(TTable* t, Pred pred)
{
    if (!t || !t->Active())
        return 0;
    const int n = t->PhysicalCount();
    for (int rec = 1; rec <= n; ++rec)
        if (!t->isDeletedRecNo(rec) && pred(rec))
            return rec;
    return 0;
}

// Puts `t` on `rec` and moves `span` lines on and back, so that a grid shows the lines around it.
void landOn(TTable* t, int rec, int span)
{
    t->setRecNo(rec);
    t->MoveBy(span);
    t->MoveBy(-span);
    t->setRecNo(rec);
}

// The address database on the module's row; the full step loads the row into the window.
void outputsRow(const ReturnTarget& to)
{
    Forms& f = forms();
    TTable* out = f.conf_lamp->Table1;
    const int rec = firstRecordWhere(out, [&](int r) {
        return fieldAt(out, r, "Naammodule") == to.naam && plain(fieldAt(out, r, "Groep")) == to.groep &&
               plain(fieldAt(out, r, "Adres")) == to.adres;
    });
    if (rec) {
        if (to.shortStep)
            out->setRecNo(rec);
        else
            landOn(out, rec, 10);
        // The address database returns to its remembered record when it is shown.
        f.proout->terugrecord = rec;
    }
    f.proout->DBGrid1->setVisible(true);
    f.proout->Show();
    if (rec && !to.shortStep)
        f.proout->helplijnladenClick();
}

// The push-button window on the board's first line, its selector on the board.
void inputsBoard(const ReturnTarget& to)
{
    TProinp* w = forms().Proinp;
    const QString key = to.adres + QLatin1Char(',') + to.naam;
    w->zoekprint->setEditText(key);
    TTable* t = w->Table1;
    const int rec = firstRecordWhere(t, [&](int r) {
        return plain(fieldAt(t, r, "Printnumme")) + QLatin1Char(',') + fieldAt(t, r, "Naammodule") == key;
    });
    if (rec)
        landOn(t, rec, 18);
}

// The line the caller stood on, by its record number.
void inputsLine(const ReturnTarget& to)
{
    TTable* t = forms().Proinp->Table1;
    if (t->Active() && !t->isDeletedRecNo(to.terugoffset))
        t->setRecNo(to.terugoffset);
}

void logicLine(const ReturnTarget& to)
{
    TTable* t = forms().Domo_logica->Table1;
    if (t->Active() && !t->isDeletedRecNo(to.terugoffset))
        t->setRecNo(to.terugoffset);
}

// The infrared window on the receiver's first line.
void irReceiver(const ReturnTarget& to)
{
    TConf_ir* w = forms().Conf_ir;
    w->Zoek_ir->setEditText(to.naam);
    TTable* t = w->Table1;
    const int rec = firstRecordWhere(t, [&](int r) { return fieldAt(t, r, "Naammodule") == to.naam; });
    if (rec)
        landOn(t, rec, 16);
}

// A module window that selects its module by name (zoekprint), address and group.
template <typename W>
void selectModule(W* w, QLineEdit* adres, QLineEdit* groep, const ReturnTarget& to)
{
    {
        const QSignalBlocker block(w->zoekprint);
        w->zoekprint->setEditText(to.naam);
    }
    adres->setText(to.adres);
    groep->setText(to.groep);
    w->zoekprintChange();
    w->Show();
}

void dimmer(const ReturnTarget& to)
{
    Tdimdata* w = forms().dimdata;
    selectModule(w, w->adnr, w->grnr, to);
}

template <auto window>
void sensor(const ReturnTarget& to)
{
    auto* w = forms().*window;
    selectModule(w, w->tc_adr, w->tc_grp, to);
}

// The input module window selects "address,name".
void inputModule(const ReturnTarget& to)
{
    TQOR* w = forms().QOR;
    w->selectModule(to.adres + QLatin1Char(',') + to.naam);
    w->Show();
}

// The audio gateways: "…1" comes from the gateway's own module, which is looked up again.
template <auto window, bool gateway>
void audioGateway(const ReturnTarget& to)
{
    TAudioGateway* w = forms().*window;
    w->readdressReturn(gateway, to.naam, to.adres, to.groep);
}

template <auto window>
void gateEditor(const ReturnTarget&)
{
    GateEditor* e = forms().*window;
    e->kiesfctChange();
    e->Show();
}

template <auto window>
void show(const ReturnTarget&)
{
    (forms().*window)->Show();
}

} // namespace

const QList<ReturnStep>& returnSteps()
{
    using F = Forms;
    // tag, also after "15-program1"/"15-program2", step (nullptr: none)
    static const QList<ReturnStep> steps = {
        {"outputs", true, outputsRow},
        {"inputs", true, inputsBoard},
        {"inputsactie", false, inputsLine},
        {"ir", true, irReceiver},
        {"dimmer", false, dimmer},
        {"fev", false, sensor<&F::FEV>},
        {"joq", false, sensor<&F::Windsens>},
        {"qor", false, inputModule},
        {"ufr1", false, audioGateway<&F::ARTSND, true>},
        {"ufr", false, audioGateway<&F::ARTSND, false>},
        {"oxl1", false, audioGateway<&F::nuvo, true>},
        {"oxl", false, audioGateway<&F::nuvo, false>},
        {"andfct", false, gateEditor<&F::and_blok>},
        {"orfct", false, gateEditor<&F::or_blok>},
        {"logicactie", false, logicLine},
        {"logic", true, show<&F::Domo_logica>},
        {"t_disp", true, show<&F::display_mod>},
        {"t_sens", false, show<&F::display_mod>},
        {"kdisp", false, show<&F::klok_disp>},
        {"kdom", false, show<&F::klok_dom>},
        {"schermaanm", false, show<&F::schermaanmaak>},
        {"tsknop", false, show<&F::touch_screen_knop>},
        {"mdisp", true, show<&F::display_muziek>},
        {"mmod", true, show<&F::display_muziek>},
        {"haz", false, nullptr},
        {"gux", false, nullptr},
        {"bm", false, nullptr},
        {"tschermen", false, nullptr},
    };
    return steps;
}

void Treprog_output::returnStep(bool shortStep)
{
    const ReturnTarget to{omschrijving->text(), plain(new_adres->text()), plain(New_groep->text()), terugoffset,
                          shortStep};
    for (const ReturnStep& s : returnSteps()) {
        if (terugsoort != QLatin1String(s.tag))
            continue;
        if (s.run && (!shortStep || s.shortStep))
            s.run(to);
        return;
    }
}

} // namespace vtl
