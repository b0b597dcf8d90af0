// Standard buttons of the button window: the display key line, the four standard display sets,
// the keys of the clock screen, and the address database's status list.
#include "addresses/proout.h"
#include "core/forms.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "platform/ui.h"
#include "touch/touch_screen_knop.h"
#include "touch/touch_standard.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace vtl {

namespace {

void setFields(TTable* t, const std::vector<std::pair<QString, QVariant>>& fields)
{
    for (const auto& [name, v] : fields) {
        if (v.typeId() == QMetaType::Int)
            t->FieldByName(name).setAsInteger(v.toInt());
        else
            t->FieldByName(name).setAsString(v.toString());
    }
}

// The current line and the edits `make` plans for its touch screen and screen, or a message and
// nullopt. The touch screen and the screen come from the line itself: the thermostat-display
// window positions the table without choosing the touch screen in the button window.
template <class MakePlan>
std::optional<std::pair<touch::ButtonLine, std::vector<touch::LineEdit>>> planAtCurrentLine(TTable* t, MakePlan make)
{
    std::optional<touch::ButtonLine> l;
    if (t->Active() && !t->IsEmpty()) {
        if (t->state() != TTable::dsBrowse)
            t->Post();
        l = touch::readButtonLine(*t, t->RecNo());
    }
    if (!l) {
        ui::error(QStringLiteral("Er is geen knoplijn gekozen.\nEr werd niets gewijzigd."));
        return std::nullopt;
    }
    try {
        const int first = touch::firstLineChecked(*t, *l);
        if (!first)
            throw touch::RunError(QStringLiteral("De huidige lijn staat niet op haar plaats in knop_touch.dbf.\n"
                                                 "Er werd niets gewijzigd."));
        return std::make_pair(*l, make(touch::ownerOf(*l), first, l->schermnr));
    } catch (const touch::RunError& e) {
        ui::error(e.message());
        return std::nullopt;
    }
}

} // namespace

void Ttouch_screen_knop::buildStandardControls(QMenu* bewerken)
{
    Standaardklokknoppen1 = bewerken->addAction(QStringLiteral("Standaard klok knoppen"));
    standdisplb = bewerken->addAction(QStringLiteral("Standaard displayknoppen Links Boven"));
    standdisprb = bewerken->addAction(QStringLiteral("Standaard displayknoppen Rechts Boven"));
    standdisplo = bewerken->addAction(QStringLiteral("Standaard displayknoppen Links Onder"));
    standdispro = bewerken->addAction(QStringLiteral("Standaard displayknoppen Rechts Onder"));
    for (QAction* a : {standdisplb, standdisprb, standdisplo, standdispro})
        a->setVisible(false);   // expert mode
    dispk = new QPushButton(QStringLiteral("dispk"), this);
    systeemstatus = new QPushButton(QStringLiteral("Systeemstatus"), this);
    dispk->setVisible(false);
    systeemstatus->setVisible(false);

    auto onAct = [this](QAction* a, void (Ttouch_screen_knop::*h)()) {
        connect(a, &QAction::triggered, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    onAct(Standaardklokknoppen1, &Ttouch_screen_knop::standaardklokknoppenClick);
    onAct(standdisplb, &Ttouch_screen_knop::standdisplbClick);
    onAct(standdisprb, &Ttouch_screen_knop::standdisprbClick);
    onAct(standdisplo, &Ttouch_screen_knop::standdisploClick);
    onAct(standdispro, &Ttouch_screen_knop::standdisproClick);
    connect(dispk, &QPushButton::clicked, this, [this] { ui::guarded([this] { dispkClick(); }); });
    connect(systeemstatus, &QPushButton::clicked, this, [this] { ui::guarded([this] { systeemstatusClick(); }); });
}

bool Ttouch_screen_knop::applyEdits(const std::vector<touch::LineEdit>& edits)
{
    // The lines of one edit are one change: all of them stand, or none (also after a crash).
    QList<int> recnos;
    for (const touch::LineEdit& e : edits)
        recnos << e.recno;
    const QString failed = TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
        change.protectRecords(Table1, recnos);
        for (const touch::LineEdit& e : edits) {
            Table1->setRecNo(e.recno);
            if (e.clear)
                veeglnunsafeClick();
            if (!e.fields.empty()) {
                Table1->Edit();
                setFields(Table1, e.fields);
                Table1->Post();
            }
        }
        if (Table1->state() == TTable::dsEdit)
            Table1->Post();   // a cleared line is part of the change
    });
    if (failed.isEmpty())
        return true;
    Table1->Cancel();   // an edit the failed write left pending goes with the change
    ui::error(failed + QStringLiteral("\nEr werd niets gewijzigd."));
    return false;
}

void Ttouch_screen_knop::dispkClick()
{
    if (!chosenLine())
        return;
    veeglnunsafeClick();
    Table1->Edit();
    setFields(Table1, touch::displayKeyFields(dispnummer));
    // Left open: the next move stores it.
}

void Ttouch_screen_knop::standardDisplay(int saveButton)
{
    const auto p = planAtCurrentLine(Table1, [&](const touch::TouchOwner& o, int first, int screen) {
        return touch::standardDisplayPlan(*Table1, o, first, screen, saveButton, dispnummer);
    });
    if (!p)
        return;
    DBGrid1->setVisible(false);
    applyEdits(p->second);
    DBGrid1->setVisible(true);
}

void Ttouch_screen_knop::standdisplbClick()
{
    standardDisplay(14);
}

void Ttouch_screen_knop::standdisprbClick()
{
    standardDisplay(20);
}

void Ttouch_screen_knop::standdisploClick()
{
    standardDisplay(44);
}

void Ttouch_screen_knop::standdisproClick()
{
    standardDisplay(50);
}

void Ttouch_screen_knop::standaardklokknoppenClick()
{
    const auto p = planAtCurrentLine(Table1, [&](const touch::TouchOwner& o, int first, int screen) {
        return touch::standardClockPlan(*Table1, o, first, screen);
    });
    if (!p)
        return;
    const touch::ButtonLine& l = p->first;
    if (ui::warning(QStringLiteral("Wil u standaardknoppen voor het klokscherm\nprogrammeren op het huidige schermn. "
                                   "Dit is %1")
                        .arg(l.schermnr),
                    ui::Yes | ui::No) != ui::Yes)
        return;
    DBGrid1->setVisible(false);
    if (!applyEdits(p->second)) {
        DBGrid1->setVisible(true);
        return;
    }
    const touch::TouchOwner o = touch::ownerOf(l);
    Table1->setRecNo(touch::lineRecNo(*Table1, touch::firstLineChecked(*Table1, l), o, l.schermnr, 1, 1));
    DBGrid1->setVisible(true);
    // The keys are written as the module button kind writes them, which leaves that kind chosen.
    setKindControls(4);
}

void Ttouch_screen_knop::systeemstatusClick()
{
    Tproout* p = forms().proout;
    if (!p)
        return;
    p->Show();
    p->statuslijstClick();
}

} // namespace vtl
