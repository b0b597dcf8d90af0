// TProinp: the switch patterns.
#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/forms.h"
#include "inputs/inp_fct.h"
#include "inputs/kort_lang.h"
#include "inputs/output4_scr.h"
#include "inputs/patterns.h"
#include "inputs/proinp.h"
#include "inputs/uitgang_volg.h"
#include "platform/ui.h"

#include <QScopeGuard>
#include <QToolButton>

namespace vtl {

void TProinp::connectPatterns()
{
    // Each entry pairs a button with the handler its click runs. The array is local, so each
    // connection below copies its member pointer into its own lambda and keeps it after
    // connectPatterns returns.
    const std::pair<QToolButton*, void (TProinp::*)()> buttons[] = {
        {vptoggle, &TProinp::vptoggleClick},       {vpschakelaar, &TProinp::vpschakelaarClick},
        {vptimer, &TProinp::vptimerClick},         {vpdimmer, &TProinp::vpdimmerClick},
        {vpuitgang, &TProinp::vpuitgangClick},     {vpmasterslave, &TProinp::vpmasterslaveClick},
        {vprolluik, &TProinp::vprolluikClick},     {vpmuziek, &TProinp::vpmuziekClick},
        {vpsfeer, &TProinp::vpsfeerClick},         {vpdimpercent, &TProinp::vpdimpercentClick},
        {vpset, &TProinp::vpsetClick},             {vpreset, &TProinp::vpresetClick},
        {vpdisptemp, &TProinp::vpdisptempClick},   {vpdispmuziek, &TProinp::vpdispmuziekClick},
        {vpuit4, &TProinp::vpuit4Click},           {vpvolguitgang, &TProinp::vpvolguitgangClick},
        {vptimervolguitgang, &TProinp::vptimervolguitgangClick},
        {rolgelijkop, &TProinp::rolgelijkopClick}, {rolgelijkaf, &TProinp::rolgelijkafClick},
        {SpeedButton1, &TProinp::SpeedButton1Click}, {miscrs, &TProinp::miscrsClick}};
    // The handler is called through the member pointer inside ui::guarded, the same wrapper the
    // switch-editing connections use.
    for (const auto& [b, fn] : buttons)
        connect(b, &QToolButton::clicked, this, [this, fn = fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    // "Kort drukken" / "Lang drukken" ask for the press time.
    pressTimeHook = [] {
        // Both hooks look the dialog up through forms() when they are called and do nothing while
        // it is absent, so they can be set before those dialogs exist.
        if (forms().kort_lang)
            forms().kort_lang->ShowModal();
    };
    // "Tijdsturing", "Pulsteller", "Herhaling" load the switch into the extended functions.
    extendedFunctionHook = [](const QString& item) {
        if (forms().inp_fct)
            forms().inp_fct->openFor(item);
    };
}

bool TProinp::applyPattern(const QString& handler)
{
    // An unknown handler name or a table that is not ready refuses the pattern with false before
    // anything is copied or written.
    const proinp::Pattern* p = proinp::pattern(handler);
    if (!p || !tableReady())
        return false;
    // The line the user stands on, read before takeUndoCopy moves the table to register 1 of its
    // switch.
    const int l = Table1->RecNo();
    const bool lineBased = p->kind == proinp::PatternKind::LineBased;
    // A line-based pattern must first fit from the current Register onward, as proinp::fits
    // judges; otherwise a warning is shown and nothing changes.
    if (lineBased && !proinp::fits(*p, Table1->FieldByName(QStringLiteral("Register")).AsInteger())) {
        ui::warning(QStringLiteral("Deze functie past niet in de rest van de schakelaar."), ui::Ok);
        return false;
    }
    // A refused write leaves nothing to undo: the undo copy of an earlier pattern stays, and the
    // undo is offered only once this pattern stands.
    const proinp::SwitchValues keptCopy = onthoudbuffer;
    const proinp::LinePlace keptPlace = onthoudPlace_;
    const int keptRecord = onthoudrecord;
    if (!takeUndoCopy())
        return false;
    bool written = false;
    // If anything before written = true returns or throws, the guard puts back the undo copy,
    // place and record that takeUndoCopy has just replaced.
    const auto keepEarlierUndo = qScopeGuard([&] {
        if (!written) {
            onthoudbuffer = keptCopy;
            onthoudPlace_ = keptPlace;
            onthoudrecord = keptRecord;
        }
    });
    // takeUndoCopy left the table on register 1, so a switch pattern starts there and a line
    // pattern starts at l. For example, with the cursor on record 12 of a switch that starts at
    // 10, a line pattern starts at 12 and a switch pattern at 10.
    const int from = lineBased ? l : Table1->RecNo();
    if (lineBased)
        terugrecord = l;
    proinp::applyPattern(*Table1, *p, from);
    written = true;
    // Only a line-based pattern enables the undo button; a switch pattern keeps the new undo copy
    // but leaves the button as it was.
    if (lineBased)
        ongedaanmaken->setEnabled(true);
    syncGrid();
    // The output chooser gets the pattern's own code and kind only after the pattern is written.
    forms().kiesuitgang->request(p->kiescode, QString::fromLatin1(p->kiessoort));
    return true;
}

void TProinp::vpuit4Click()
{
    // The undo copy comes first; if the switch cannot be copied, the output dialog does not open.
    if (!takeUndoCopy())
        return;
    forms().output4_scr->bindSwitch();
    forms().output4_scr->Show();
}

void TProinp::showFollowDialog(int volgcode)
{
    if (!takeUndoCopy())
        return;
    Tuitgang_volg* d = forms().uitgang_volg;
    // Widgets are found by object name, and a name the dialog lacks is skipped.
    auto show = [d](const char* name, bool on) {
        if (auto* w = d->findChild<QWidget*>(QLatin1String(name)))
            w->setVisible(on);
    };
    for (const char* n : {"Label1", "gr1", "ad1", "dr1", "Label2", "gr2", "ad2", "dr2"})
        show(n, true);
    // The time row appears only for volgcode 2; rows 1 and 2 are always shown and rows 3 to 5
    // always hidden.
    for (const char* n : {"Label3", "tijd", "tijdeenh", "tijdfunctie"})
        show(n, volgcode == 2);
    for (const char* n : {"gr3", "ad3", "dr3", "gr4", "ad4", "dr4", "gr5", "ad5", "dr5"})
        show(n, false);
    d->volgcode = volgcode;
    d->bindSwitch();
    d->Show();
}

void TProinp::vpvolguitgangClick()
{
    showFollowDialog(1);
}

void TProinp::vptimervolguitgangClick()
{
    // Variant 2 is the only one that shows the time fields.
    showFollowDialog(2);
}

} // namespace vtl
