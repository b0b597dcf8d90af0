/*
 * Creates a pair of relay modules for roller-shutter control, one named for "Open" and one for
 * "Dicht". The user picks a group, a description, the first module's direction, address and
 * version. The second module's group follows the first and its address follows as the first plus
 * one, and both names come from the description and the direction. okClick checks the four numbers
 * and both versions, and looks up each address and group in conf_lamp's table. It then appends
 * each free module, with its register lines, in one TableTransaction, each row naming its
 * partner's address and group.
 */
#include "modules/aanm_rol.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/room.h"
#include "dbf/transaction.h"
#include "logic/domo_logica.h"
#include "modules/readdress.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"
#include "platform/combo.h"
#include "platform/updown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

bool relayVersion(const QString& v)
{
    // Accepts a version text starting with Y_2, Y_1 or XOT. Every entry FormActivate offers starts
    // with "Y_1.", while typed text in the editable boxes is checked as it stands.
    return v.startsWith(QLatin1String("Y_2")) || v.startsWith(QLatin1String("Y_1")) || v.startsWith(QLatin1String("XOT"));
}

} // namespace

Taanm_rol::Taanm_rol(QWidget* parent) : VtlForm(QStringLiteral("Aanmaken Relaismodule voor rolluiksturing"), parent)
{
    auto* lay = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Algemene info"), this);
    auto* form = new QFormLayout(box);
    auto row = [&](const QString& label, QWidget* w, QLayout* field = nullptr) {
        auto* l = new QLabel(label, box);
        a11y::buddy(l, w);
        if (field)
            form->addRow(l, field);
        else
            form->addRow(l, w);
    };
    // The item index equals the group number 0–15. Index 2 matches gr1's and gr2's starting text
    // "2".
    Groep = new QComboBox(box);
    for (int g = 0; g <= 15; ++g)
        Groep->addItem(QString::number(g));
    Groep->setCurrentIndex(2);
    Groep->setToolTip(QStringLiteral("Geef de groep voor de aan te maken modules"));
    row(QStringLiteral("1. Geef een groep voor de nieuwe modules"), Groep);
    loc_naam = new QLineEdit(QStringLiteral("locatie"), box);
    row(QStringLiteral("2. Geef een korte omschrijving voor beide modules (bv 'Keuken voor')"), loc_naam);
    form->addRow(new QLabel(QStringLiteral("3. Selecteer de richting van de eerste module"), box));
    open = new QCheckBox(QStringLiteral("Open"), box);
    dicht = new QCheckBox(QStringLiteral("Dicht"), box);
    form->addRow(open, dicht);

    form->addRow(new QLabel(QStringLiteral("4. Geef een adres en versie voor de eerste module"), box));
    naam1 = new QLineEdit(QStringLiteral("naam1"), box);
    gr1 = new QLineEdit(QStringLiteral("2"), box);
    ad1 = new QLineEdit(QStringLiteral("1"), box);
    vb1 = new QComboBox(box);
    makeEditable(vb1);
    // The names come from names() and the group from Groep, so the user cannot type into these
    // fields.
    naam1->setEnabled(false);
    gr1->setEnabled(false);
    row(QStringLiteral("Naam eerste module"), naam1);
    row(QStringLiteral("Groep eerste module"), gr1);
    // The arrows beside the address step it by 2, from pair to pair; the field is the one place
    // that shows the number, and a number typed past the arrows' range stays as typed (refused by
    // "Aanmaken").
    auto* adres1 = new QHBoxLayout;
    adres1->addWidget(ad1);
    row(QStringLiteral("Adres eerste module"), ad1, adres1);
    // Starting at 1 and stepping by 2, the arrows give 1, 3, 5 and so on, and ad1Change puts the
    // second module on the next number, for example 3 and 4.
    UpDown1 = new UpDown(ad1, 1, 219, 1, box);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setIncrement(2);
    adres1->addWidget(UpDown1);
    row(QStringLiteral("Versie eerste module"), vb1);

    form->addRow(new QLabel(QStringLiteral("5. De tweede module wordt in principe automatisch aangevuld"), box));
    naam2 = new QLineEdit(QStringLiteral("naam2"), box);
    gr2 = new QLineEdit(QStringLiteral("2"), box);
    ad2 = new QLineEdit(QStringLiteral("2"), box);
    vb2 = new QComboBox(box);
    makeEditable(vb2);
    naam2->setEnabled(false);
    gr2->setEnabled(false);
    row(QStringLiteral("Naam tweede module"), naam2);
    row(QStringLiteral("Groep tweede module"), gr2);
    row(QStringLiteral("Adres tweede module"), ad2);
    row(QStringLiteral("Versie tweede module"), vb2);
    // ad1 gets no digit limit; okClick refuses it when it is not a whole number from 0 to 255.
    numfield::digits(ad2, 0, 255);
    numfield::digits(gr1, 0, 15);
    numfield::digits(gr2, 0, 15);
    lay->addWidget(box);

    ok = new QPushButton(QStringLiteral("Aanmaken"), this);
    ok->setToolTip(QStringLiteral("Zet nieuwe gegevens in de database"));
    lay->addWidget(ok);
    // The two messages of a refused number take turns in one place, and the window opens with
    // the room of a message and of the progress: "Aanmaken" never resizes it.
    auto* fault = new QGridLayout;
    lay->addLayout(fault);
    pnum_tegroot = new QLineEdit(QStringLiteral("Adres te groot"), this);
    pgroep_tegroot = new QLineEdit(QStringLiteral("Groep te groot"), this);
    for (QLineEdit* e : {pnum_tegroot, pgroep_tegroot}) {
        e->setReadOnly(true);
        e->setVisible(false);
        a11y::name(e, QStringLiteral("Foutmelding"));
        // Both notes share cell 0, 0, and showRefusal shows at most one of them.
        fault->addWidget(e, 0, 0);
    }
    waiting = new QProgressBar(this);
    waiting->setVisible(false);
    a11y::name(waiting, QStringLiteral("Voortgang"));
    lay->addWidget(waiting);
    room::keep({pnum_tegroot, pgroep_tegroot, waiting});

    // Wraps a member handler in ui::guarded for use as a slot.
    auto guard = [this](void (Taanm_rol::*h)()) { return [this, h] { ui::guarded([this, h] { (this->*h)(); }); }; };
    connect(Groep, qOverload<int>(&QComboBox::currentIndexChanged), this, guard(&Taanm_rol::GroepChange));
    connect(gr1, &QLineEdit::textChanged, this, guard(&Taanm_rol::gr1Change));
    connect(ad1, &QLineEdit::textChanged, this, guard(&Taanm_rol::ad1Change));
    connect(open, &QCheckBox::clicked, this, guard(&Taanm_rol::openClick));
    connect(dicht, &QCheckBox::clicked, this, guard(&Taanm_rol::dichtClick));
    connect(ok, &QPushButton::clicked, this, guard(&Taanm_rol::okClick));
}

void Taanm_rol::FormActivate()
{
    // Both lists are refilled each time the form activates with Y_1.120 to Y_1.140, 21 entries,
    // and preset to Y_1.133. The direction boxes are unticked, but the names are left as they
    // were.
    QStringList versions;
    for (int n = 120; n <= 140; ++n)
        versions << QStringLiteral("Y_1.%1").arg(n);
    for (QComboBox* vb : {vb1, vb2}) {
        vb->clear();
        vb->addItems(versions);
        vb->setCurrentText(QStringLiteral("Y_1.133"));
    }
    open->setChecked(false);
    dicht->setChecked(false);
}

void Taanm_rol::GroepChange()
{
    gr1->setText(QString::number(Groep->currentIndex()));
}

void Taanm_rol::gr1Change()
{
    gr2->setText(gr1->text());
}

void Taanm_rol::ad1Change()
{
    // Text that is not a number leaves ad2 unchanged. For example, 5 gives 6, and 255 gives 256,
    // which okClick refuses.
    if (const auto a = readdress::wholeNumber(ad1->text()))
        ad2->setText(QString::number(*a + 1));
}

void Taanm_rol::names()
{
    // A description "Keuken voor" with Open ticked gives "Keuken voor Open" and "Keuken voor
    // Dicht"; with Dicht ticked, the two are swapped. With neither ticked, the names stay as they
    // are.
    const QString loc = loc_naam->text() + QLatin1Char(' ');
    if (open->isChecked()) {
        naam1->setText(loc + open->text());
        naam2->setText(loc + dicht->text());
    } else if (dicht->isChecked()) {
        naam1->setText(loc + dicht->text());
        naam2->setText(loc + open->text());
    }
}

void Taanm_rol::openClick()
{
    // clicked fires only on the user's click, so unticking Dicht here through setChecked does not
    // run dichtClick. Ticking Open keeps the two boxes exclusive; unticking it clears both names.
    if (open->isChecked()) {
        dicht->setChecked(false);
        names();
    } else {
        naam1->clear();
        naam2->clear();
    }
}

void Taanm_rol::dichtClick()
{
    // This mirrors openClick with the roles of the two boxes swapped.
    if (dicht->isChecked()) {
        open->setChecked(false);
        names();
    } else {
        naam1->clear();
        naam2->clear();
    }
}

bool Taanm_rol::placeFree(int adres, int groep, QLineEdit* naam)
{
    TTable* t = forms().conf_lamp->Table1;
    bool free = true;
    const int n = t->PhysicalCount();
    // The range is at least 1, so an empty table still gives a valid range.
    waiting->setRange(0, std::max(1, n));
    const int fa = t->FieldByName(QStringLiteral("Adres")).index();
    const int fg = t->FieldByName(QStringLiteral("Groep")).index();
    const int fn = t->FieldByName(QStringLiteral("Naammodule")).index();
    // Every physical record is scanned, skipping deleted ones, and the address and group texts go
    // through readdress::plain before they are compared. Every match writes its module name into
    // naam and shows a warning, so a place used twice warns twice.
    for (int rec = 1; rec <= n; ++rec) {
        waiting->setValue(rec);
        if (t->isDeletedRecNo(rec))
            continue;
        if (readdress::plain(t->valueAtRecNo(rec, fa)) == QString::number(adres) &&
            readdress::plain(t->valueAtRecNo(rec, fg)) == QString::number(groep)) {
            naam->setText(t->valueAtRecNo(rec, fn));
            ui::messageDlg(QStringLiteral("Adres is reeds in gebruik."), ui::Kind::Warning, ui::Ok);
            free = false;
        }
    }
    return free;
}

bool Taanm_rol::writeModule(const QString& naam, int groep, int adres, const QString& versie, int partnerAdres,
                            int partnerGroep)
{
    TTable* t = forms().conf_lamp->Table1;
    // Must run inside the transaction okClick opens, so that a rollback removes this row as well.
    t->Append();
    auto set = [&](const char* f, const QString& v) { t->FieldByName(QLatin1String(f)).setAsString(v); };
    set("Naammodule", naam);
    set("Groep", QString::number(groep));
    set("Adres", QString::number(adres));
    set("Versie", versie);
    for (const char* f : {"opstart", "invers", "res2"})
        set(f, QStringLiteral("1"));
    for (const char* f : {"master", "refresh", "reser1", "reser2", "reser3", "reser4", "and", "or", "cyclus", "inp", "klok",
                          "res1", "res3"})
        set(f, QStringLiteral("0"));
    // The bare picture name that every window looks up in the project's pictures.
    set("rubriek8", QStringLiteral("rolluik.bmp"));
    set("rubriek9", QString::number(partnerAdres));
    set("rubriek10", QString::number(partnerGroep));
    t->Post();
    // Its register lines, with outputs.dbf on the new row.
    return forms().proout->Aanmakendomologica1Click();
}

void Taanm_rol::showRefusal(QLineEdit* note, QLineEdit* field)
{
    // Only the window's own colour turns red: edits, lists and buttons keep their base and
    // button colours, and the labels' dark text reads on the red. An empty palette gives a
    // control its plain colours again.
    QPalette window;
    // Passing a null note restores the plain look and hides both messages. For example, address
    // 300 in ad1 shows "Adres te groot" and turns ad1 yellow while the other three fields return
    // to normal.
    if (note)
        window.setColor(QPalette::Window, Qt::red);
    setPalette(window);
    setAutoFillBackground(note != nullptr);
    pnum_tegroot->setVisible(note && note == pnum_tegroot);
    pgroep_tegroot->setVisible(note && note == pgroep_tegroot);
    for (QLineEdit* e : {ad1, gr1, ad2, gr2}) {
        QPalette edit;
        if (e == field)
            edit.setColor(QPalette::Base, Qt::yellow);
        e->setPalette(edit);
    }
}

void Taanm_rol::okClick()
{
    const auto a1 = readdress::wholeNumber(ad1->text()), g1 = readdress::wholeNumber(gr1->text());
    const auto a2 = readdress::wholeNumber(ad2->text()), g2 = readdress::wholeNumber(gr2->text());
    auto fail = [&](bool adres, QLineEdit* field) { showRefusal(adres ? pnum_tegroot : pgroep_tegroot, field); };
    bool bad = true;
    // Fields are checked in the order ad1, gr1, ad2, gr2, and only the first refused field is
    // marked.
    if (!a1 || *a1 > 255 || *a1 < 0)
        fail(true, ad1);
    else if (!g1 || *g1 > 15 || *g1 < 0)
        fail(false, gr1);
    else if (!a2 || *a2 > 255 || *a2 < 0)
        fail(true, ad2);
    else if (!g2 || *g2 > 15 || *g2 < 0)
        fail(false, gr2);
    else
        bad = false;
    if (!bad) {
        showRefusal(nullptr, nullptr);
        waiting->setValue(0);
        waiting->setVisible(true);
        // A wrong first version writes nothing. The progress bar stays visible, and the direction
        // boxes are still reset at the end.
        if (!relayVersion(vb1->currentText())) {
            ui::warning(QStringLiteral("Er is een foutieve versie geselecteerd"), ui::Ok);
        } else {
            // Both places are looked at first; the pair is then written as one change, so that
            // both modules and their lines stand, or none (also after a crash).
            const bool first = placeFree(*a1, *g1, naam1);
            bool second = false;
            if (!relayVersion(vb2->currentText())) {
                ui::warning(QStringLiteral("Er is een foutieve versie geselecteerd"), ui::Ok);
            } else if (first && *a2 == *a1 && *g2 == *g1) {
                // The first module takes the place.
                naam2->setText(naam1->text());
                ui::messageDlg(QStringLiteral("Adres is reeds in gebruik."), ui::Kind::Warning, ui::Ok);
            } else {
                second = placeFree(*a2, *g2, naam2);
            }
            // The pair is attempted when at least one place is free; only the free module is
            // written. Its partner fields still name the other module's address and group.
            if (first || second) {
                TableTransaction change;
                change.add(forms().conf_lamp->Table1);
                change.add(forms().Domo_logica->Table1);
                // Two rows and two relay blocks at most.
                change.expectAppend(forms().conf_lamp->Table1, 2);
                change.expectAppend(forms().Domo_logica->Table1, 2 * 52);
                try {
                    change.begin();
                    // A creator that fails has said why; the pair is then not written.
                    if ((!first || writeModule(naam1->text(), *g1, *a1, vb1->currentText(), *a2, *g2)) &&
                        (!second || writeModule(naam2->text(), *g2, *a2, vb2->currentText(), *a1, *g1)))
                        change.commit();
                    else
                        change.rollback();
                } catch (const DbfError& e) {
                    // A fault during the rollback itself is ignored, so the warning about the
                    // original error is still shown.
                    try {
                        change.rollback();
                    } catch (const DbfError&) {
                    }
                    ui::warning(e.message() + QStringLiteral("\nEr werd niets aangemaakt."), ui::Ok);
                }
                // The address memory is refreshed after every attempt, whether it was committed,
                // rolled back or failed.
                forms().proout->adresgeheugenBijwerken();
            }
        }
    }
    // This runs after every outcome, refusals included. The names are cleared only when a box was
    // ticked, because setChecked does not fire clicked, so openClick and dichtClick will not clear
    // them here.
    const bool wasTicked = open->isChecked() || dicht->isChecked();
    open->setChecked(false);
    dicht->setChecked(false);
    if (wasTicked) {
        naam1->clear();
        naam2->clear();
    }
}

} // namespace vtl
