/*
 * Fills a cycle's lines in the logic window's table one click per line. FormShow lists the address
 * table's undeleted records whose versie passes logic::inSeriesList. A click maps the chosen text
 * back to a record by rebuilding each record's seriesItem text. Only when kiescode is 1 and the
 * current cycle line passes its check does the click write that module's name, group and address,
 * plus the chosen function for a step, and then advance. The side buttons either mark the current
 * line as a data line or call the logic window's own handlers. The address grid in proout is
 * hidden while records are scanned and shown again afterwards.
 */
#include "logic/kies_lijst.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/table.h"
#include "logic/cycle_entry.h"
#include "logic/cyclus_info.h"
#include "logic/domo_logica.h"
#include "logic/logic_lines.h"
#include "logic/startcyclusscreen.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

QString text(TTable* t, int recno, const char* name)
{
    // A table without the named field reads as empty text instead of failing.
    bool found = false;
    const TField f = t->FindField(QLatin1String(name), &found);
    return found ? t->valueAtRecNo(recno, f.index()) : QString();
}

TTable* lines()
{
    return forms().Domo_logica->Table1;
}

bool cycleLineOk()
{
    TTable* t = lines();
    // A closed or empty table is checked as record 0. On an error the user sees it, and the caller
    // must stop.
    const QString err = logic::cycleLineError(*t, t->Active() && !t->IsEmpty() ? t->RecNo() : 0);
    if (!err.isEmpty())
        ui::warning(err, ui::Ok);
    return err.isEmpty();
}

} // namespace

Tkies_lijst::Tkies_lijst(QWidget* parent) : VtlForm(QStringLiteral("Snel invoeren reeks in cyclus"), parent)
{
    // Every button handler runs inside ui::guarded. The list's row is taken from the item before
    // the guarded call.
    auto* top = new QHBoxLayout(this);
    uitgangenlijst = new QListWidget(this);
    uitgangenlijst->setObjectName(QStringLiteral("uitgangenlijst"));
    a11y::name(uitgangenlijst, QStringLiteral("Adressen"));
    top->addWidget(uitgangenlijst, 1);
    GroupBox1 = new QGroupBox(QStringLiteral("Reeks"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* v = new QVBoxLayout(GroupBox1);
    fct = new QGroupBox(QStringLiteral("Functie"), GroupBox1);
    auto* fv = new QVBoxLayout(fct);
    setfct = new QRadioButton(QStringLiteral("Set"), fct);
    resetfct = new QRadioButton(QStringLiteral("Reset"), fct);
    togglefct = new QRadioButton(QStringLiteral("Toggle"), fct);
    for (QRadioButton* r : {setfct, resetfct, togglefct})
        fv->addWidget(r);
    v->addWidget(fct);
    auto button = [this, v](QPushButton*& b, const QString& caption, const QString& hint, void (Tkies_lijst::*h)()) {
        b = new QPushButton(caption, GroupBox1);
        // Button1 gets an empty hint and so has no tooltip.
        if (!hint.isEmpty())
            b->setToolTip(hint);
        v->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    button(tijddata, QStringLiteral("Tijd/data"), QStringLiteral("Voeg een INTERNE WACHTTIJD of een DATAWAARDE in"),
           &Tkies_lijst::tijddataClick);
    button(legelijn, QStringLiteral("Lege lijn"), QStringLiteral("Voeg een lege lijn in de reeks toe"),
           &Tkies_lijst::legelijnClick);
    button(tdisp, QStringLiteral("Temp Disp"), QStringLiteral("Voeg een Temperatuurdisplay in"), &Tkies_lijst::tdispClick);
    button(mdisp, QStringLiteral("Muziek Disp"), QStringLiteral("Voeg een muziekdisplay in"), &Tkies_lijst::mdispClick);
    button(wislijn, QStringLiteral("Wis lijn"), QStringLiteral("Wis de geselecteerde lijn"), &Tkies_lijst::wislijnClick);
    button(Button1, QStringLiteral("Wachttijd"), QString(), &Tkies_lijst::Button1Click);
    top->addWidget(GroupBox1);
    // The series box starts hidden; the constructor only builds it.
    GroupBox1->setVisible(false);
    connect(uitgangenlijst, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = uitgangenlijst->row(item);
        ui::guarded([this, row] { uitgangenlijstClick(row); });
    });
}

void Tkies_lijst::showEvent(QShowEvent* e)
{
    // The base class runs first, then FormShow, so the list is rebuilt every time the window is
    // shown.
    VtlForm::showEvent(e);
    ui::guarded([this] { FormShow(); });
}

void Tkies_lijst::FormActivate()
{
    // Takes the main window's height when one is set, keeps its own width, and moves to the top
    // edge.
    if (QWidget* m = shared().mainWindow)
        resize(width(), m->height());
    move(x(), 0);
}

void Tkies_lijst::FormShow()
{
    TTable* o = forms().conf_lamp->Table1;
    Tproout* p = forms().proout;
    // The list is cleared before the table check, so a closed address table leaves it empty.
    uitgangenlijst->clear();
    if (!o->Active())
        return;
    p->DBGrid1->setVisible(false);
    QStringList items;
    for (int r = 1; r <= o->PhysicalCount(); ++r) {
        if (o->isDeletedRecNo(r))
            continue;
        const QString v = text(o, r, "versie");
        if (logic::inSeriesList(v))
            items << logic::seriesItem(text(o, r, "groep"), text(o, r, "adres"), text(o, r, "naammodule"), v);
    }
    uitgangenlijst->addItems(items);
    p->DBGrid1->setVisible(true);
}

void Tkies_lijst::uitgangenlijstClick(int row)
{
    // Guards against a row that no longer exists in the list.
    if (row < 0 || row >= uitgangenlijst->count())
        return;
    const QString chosen = uitgangenlijst->item(row)->text();
    TTable* o = forms().conf_lamp->Table1;
    Tproout* p = forms().proout;
    int found = 0;
    p->DBGrid1->setVisible(false);
    // The loop does not stop at a match, so when two records build the same text the last one is
    // used.
    for (int r = 1; r <= o->PhysicalCount(); ++r)
        if (!o->isDeletedRecNo(r) && logic::seriesItem(text(o, r, "groep"), text(o, r, "adres"), text(o, r, "naammodule"),
                                                       text(o, r, "versie")) == chosen)
            found = r;
    p->DBGrid1->setVisible(true);
    // The lookup and this warning happen for every caller, even when kiescode is not 1 and nothing
    // would be written.
    if (!found) {
        ui::warning(QStringLiteral("\"%1\" staat niet meer in de adressendatabase; er werd niets ingevuld.").arg(chosen),
                    ui::Ok);
        return;
    }
    if (kiescode != 1)
        return;
    if (!cycleLineOk())
        return;
    TTable* t = lines();
    const bool startLine = logic::readLine(*t, t->RecNo())->actienr == 20;
    t->Edit();
    t->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
    t->FieldByName(QStringLiteral("actuitgang")).setAsString(text(o, found, "naammodule"));
    // Group and address are stored as integers after trimming; text that is not a number becomes
    // 0.
    t->FieldByName(QStringLiteral("actGroep")).setAsInteger(text(o, found, "groep").trimmed().toInt());
    t->FieldByName(QStringLiteral("actadres")).setAsInteger(text(o, found, "adres").trimmed().toInt());
    // The start line keeps its mode (once or repeating); a step takes the chosen function.
    if (!startLine) {
        const QPair<QRadioButton*, QPair<const char*, int>> functions[] = {
            {setfct, {"Set", 4}}, {resetfct, {"Reset", 2}}, {togglefct, {"Toggle", 3}}};
        // When no radio button is checked, the line keeps its earlier Functie and fcttext.
        for (const auto& [b, f] : functions)
            if (b->isChecked()) {
                t->FieldByName(QStringLiteral("Functie")).setAsString(QLatin1String(f.first));
                t->FieldByName(QStringLiteral("fcttext")).setAsInteger(f.second);
            }
    }
    // Moves to the following line, so the next click fills that one.
    t->Next();
    const int here = t->RecNo();
    const auto now = logic::readLine(*t, here);
    // On Yes this window closes and the cursor goes back to the line just filled. The start-cycle
    // screen is then bound to that line and opened.
    if (now && now->actienr == 21 &&
        ui::warning(QStringLiteral("Hier hoort het startadres!\nWil u dit nu invoeren?"), ui::Yes | ui::No) == ui::Yes) {
        Close();
        t->Prior();
        forms().startcyclusscreen->bindCurrentLine();
        forms().startcyclusscreen->Show();
    }
    // Read again because the Prior above may have moved the cursor.
    const auto cur = logic::readLine(*t, t->RecNo());
    if (cur && cur->actienr == 52) {
        ui::warning(QStringLiteral("Hier kan geen adres meer ingevoerd worden!"), ui::Yes);
        Close();
    }
    // Posts only while the table is still in edit state after the moves above.
    if (t->state() == TTable::dsEdit)
        t->Post();
}

// Marks the current line active as a Data line with code 15, then opens Cyclus_info. The line
// itself is not posted here.
void Tkies_lijst::tijddataClick()
{
    if (!cycleLineOk())
        return;
    TTable* t = lines();
    t->Edit();
    t->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
    t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Data"));
    t->FieldByName(QStringLiteral("fcttext")).setAsInteger(15);
    forms().Cyclus_info->Show();
}

void Tkies_lijst::legelijnClick()
{
    // A closed or empty table does nothing.
    TTable* t = lines();
    if (t->Active() && !t->IsEmpty())
        t->Next();
}

// These four buttons call the logic window's handlers directly, with no cycle-line check of their
// own.
void Tkies_lijst::tdispClick()
{
    forms().Domo_logica->tdispbClick();
}

void Tkies_lijst::mdispClick()
{
    forms().Domo_logica->mdispbClick();
}

void Tkies_lijst::wislijnClick()
{
    forms().Domo_logica->veeglijnClick();
}

void Tkies_lijst::Button1Click()
{
    forms().Domo_logica->tijdClick();
}

} // namespace vtl
