/*
 * A five-step wizard that turns a free memory location of a module into an AND, OR or cycle
 * function. FormActivate lists the address table's undeleted records whose versie equals one of
 * versienamen 9..48 and that have none of the and/inp/or/cyclus flags set. Picking one in
 * zoeklegeChange binds the wizard to that record by number together with its name, group and
 * address. Every later step calls boundRow to recheck that binding before it writes flags, opens
 * the comment editor or sends the reset telegram. Each step reveals the next control, while hidden
 * controls keep their space. Annuleren clears the bound record's flags and texts and drops the
 * binding.
 */
#include "logic/legedomo.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "logic/gate_rows.h"
#include "logic/programming_run.h"
#include "platform/a11y.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"
#include "platform/fieldfit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

TTable* outputLines()
{
    return forms().conf_lamp->Table1;
}

QString textAt(TTable* t, int recno, const char* name)
{
    bool found = false;
    const TField f = t->FindField(QLatin1String(name), &found);
    return found ? t->valueAtRecNo(recno, f.index()) : QString();
}

} // namespace

QString Tlegedomo::entry(const QString& naam, const QString& groep, const QString& adres)
{
    // For example, "Lamp", " 2" and "020" give "Lamp   2,20"; a group that is not a number gives
    // 0. The combo entries and the lookup in zoeklegeChange both use this format, so a chosen text
    // is found only if both sides build it the same way.
    return naam + QStringLiteral("   ") + QString::number(groep.trimmed().toInt()) + QLatin1Char(',') +
           QString::number(adres.trimmed().toInt());
}

Tlegedomo::Tlegedomo(QWidget* parent) : VtlForm(QStringLiteral("legedomo"), parent)
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    Afsluiten1 = MainMenu1->addMenu(QStringLiteral("Bestand"))->addAction(QStringLiteral("Afsluiten  Alt+F4"));
    Help1 = MainMenu1->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Help"));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 is set on an action added to the window itself, as well as shown in the Help menu.
    addAction(Help1);
    connect(Afsluiten1, &QAction::triggered, this, [this] { Close(); });
    connect(Help1, &QAction::triggered, this, [this] { ui::guarded([this] { Help1Click(); }); });

    auto step = [this, top](QLabel*& l, int n) {
        l = new QLabel(QStringLiteral("Stap %1").arg(n), this);
        l->setObjectName(QStringLiteral("stap%1").arg(n));
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        top->addWidget(l);
    };
    step(stap1, 1);
    for (const char* line : {"Kies een geheugenplaats waar je", "een logicafunctie wil plaatsen",
                             "LET OP: achter de naam van de ", "locatie staat het adres ervan",
                             "Dit wil zeggen dat deze geheugenplaats", "dit zelfde adres niet kan aansturen",
                             "Anders gezegd als je de geheugeplaats", "in module 2.20 gebruikt, kan deze functie",
                             "Adres 2.20 niet aansturen"})
        top->addWidget(new QLabel(QString::fromLatin1(line), this));
    auto* lz = new QLabel(QStringLiteral("Module"), this);
    zoeklege = new QComboBox(this);
    zoeklege->setObjectName(QStringLiteral("zoeklege"));
    // The box is editable; typed text is looked up only when it equals an entry exactly.
    makeEditable(zoeklege);
    // As wide as its longest entry: a name as long as the address table holds, group and address.
    zoeklege->setMinimumWidth(fieldfit::boxNeeded(
        zoeklege, fieldfit::ofChars(zoeklege, 35) + zoeklege->fontMetrics().horizontalAdvance(QStringLiteral("   15,255"))));
    a11y::buddy(lz, zoeklege);
    auto* hz = new QHBoxLayout;
    hz->addWidget(lz);
    hz->addWidget(zoeklege, 1);
    top->addLayout(hz);
    auto* hc = new QHBoxLayout;
    hc->addWidget(new QLabel(QStringLiteral("Er zijn momenteel nog"), this));
    aantal = new QLabel(QStringLiteral("0"), this);
    aantal->setObjectName(QStringLiteral("aantal"));
    // Room for four digits, so a changed count does not shift the line.
    aantal->setMinimumWidth(aantal->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    hc->addWidget(aantal);
    hc->addWidget(new QLabel(QStringLiteral("plaatsen beschikbaar"), this));
    hc->addStretch(1);
    top->addLayout(hc);

    auto* g = new QGridLayout;
    // Each value has its line and its width (a name as long as the address table holds it)
    // before a module is chosen: the module's values move nothing.
    auto shown = [this, g](QLabel*& l, const char* name, const QString& caption, int row, int chars) {
        auto* c = new QLabel(caption, this);
        l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumSize(fieldfit::ofChars(l, chars), l->fontMetrics().height());
        c->setBuddy(l);
        g->addWidget(c, row, 0);
        g->addWidget(l, row, 1);
    };
    shown(naammodule, "naammodule", QStringLiteral("Module"), 0, 35);
    shown(naamkontak, "naamkontak", QStringLiteral("Naam"), 1, 35);
    shown(groep, "groep", QStringLiteral("Groep"), 2, 3);
    shown(adres, "adres", QStringLiteral("Adres"), 3, 3);
    shown(versie, "versie", QStringLiteral("Versie"), 4, 10);
    top->addLayout(g);

    step(stap2, 2);
    GroupBox2 = new QGroupBox(QStringLiteral("Kies hieronder de functie de je wenst te gebruiken"), this);
    auto* hb = new QHBoxLayout(GroupBox2);
    auto box = [this, hb](QCheckBox*& b, const char* name, const QString& caption) {
        b = new QCheckBox(caption, GroupBox2);
        b->setObjectName(QLatin1String(name));
        hb->addWidget(b);
    };
    box(cor, "cor", QStringLiteral("Or"));
    box(cand, "cand", QStringLiteral("And"));
    box(ccyc, "ccyc", QStringLiteral("Cyc"));
    box(cinp, "cinp", QStringLiteral("Inp"));
    cinp->setEnabled(false);
    annuleren = new QPushButton(QStringLiteral("Annuleren"), GroupBox2);
    hb->addWidget(annuleren);
    top->addWidget(GroupBox2);
    step(stap3, 3);
    commentaarlijn = new QPushButton(QStringLiteral("Commentaar invoegen"), this);
    top->addWidget(commentaarlijn);
    step(stap4, 4);
    zenden = new QPushButton(QStringLiteral("Doorzenden naar de module"), this);
    top->addWidget(zenden);
    step(stap5, 5);
    SpeedButton1 = new QPushButton(QStringLiteral("Terugkeren naar het logica scherm"), this);
    top->addWidget(SpeedButton1);
    top->addStretch(1);
    // The steps come one after the other in places kept for them: a step that appears moves
    // nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{stap2, stap3, stap4, stap5, GroupBox2, commentaarlijn, zenden}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    auto on = [this](QPushButton* b, void (Tlegedomo::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(annuleren, &Tlegedomo::annulerenClick);
    on(commentaarlijn, &Tlegedomo::commentaarlijnClick);
    on(zenden, &Tlegedomo::zendenClick);
    on(SpeedButton1, &Tlegedomo::SpeedButton1Click);
    // Only checking a box acts; unchecking by a click does nothing. setUseBoxes blocks signals, so
    // its own changes do not trigger these handlers.
    auto onBox = [this](QCheckBox* b, void (Tlegedomo::*h)()) {
        connect(b, &QCheckBox::toggled, this, [this, h](bool c) {
            if (c)
                ui::guarded([this, h] { (this->*h)(); });
        });
    };
    onBox(cor, &Tlegedomo::corClick);
    onBox(cand, &Tlegedomo::candClick);
    onBox(ccyc, &Tlegedomo::ccycClick);
    // Both picking from the list and pressing Return after typed text run the same lookup.
    connect(zoeklege, &QComboBox::activated, this, [this] { ui::guarded([this] { zoeklegeChange(); }); });
    connect(zoeklege->lineEdit(), &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { zoeklegeChange(); }); });
}

Tlegedomo::~Tlegedomo()
{
    // Controls that go down with the window signal nothing to a half-destroyed wizard.
    for (QObject* c : findChildren<QObject*>())
        c->blockSignals(true);
}

void Tlegedomo::setUseBoxes(QCheckBox* on)
{
    // Makes the four boxes exclusive: only on ends up checked, and nullptr clears all of them.
    // Signals are blocked so no useClick starts from here.
    for (QCheckBox* b : {cor, cand, ccyc, cinp}) {
        const QSignalBlocker block(b);
        b->setChecked(b == on);
    }
}

void Tlegedomo::FormActivate()
{
    Tproout* p = forms().proout;
    TTable* o = outputLines();
    // The address table is opened when it is closed.
    if (!o->Active())
        o->Open();
    const auto& names = shared().versienamen;
    QStringList items;
    p->DBGrid1->setVisible(false);
    for (int r = 1; r <= o->PhysicalCount(); ++r) {
        if (o->isDeletedRecNo(r))
            continue;
        const QString v = textAt(o, r, "versie");
        bool listed = false;
        // A record is listed only when its versie equals one of versienamen entries 9 through 48.
        for (int i = 9; i <= 48 && !listed; ++i)
            listed = names[size_t(i)] == v;
        if (!listed)
            continue;
        bool free = true;
        // A flag counts as set only when its trimmed text is "1"; any other value leaves the
        // record free.
        for (const char* f : {"and", "inp", "or", "cyclus"})
            free = free && textAt(o, r, f).trimmed() != QLatin1String("1");
        if (free)
            items << entry(textAt(o, r, "naammodule"), textAt(o, r, "groep"), textAt(o, r, "adres"));
    }
    p->DBGrid1->setVisible(true);
    {
        // Filled with signals blocked and no current entry, so refilling never starts a lookup.
        const QSignalBlocker block(zoeklege);
        zoeklege->clear();
        zoeklege->addItems(items);
        zoeklege->setCurrentIndex(-1);
        zoeklege->setEditText(QString());
    }
    aantal->setText(QString::number(items.size()));
    setUseBoxes(nullptr);
    // Steps 2 to 5 are hidden again, so each activation restarts the wizard at step 1.
    for (QWidget* w : std::initializer_list<QWidget*>{stap2, stap3, stap4, stap5, GroupBox2, commentaarlijn, zenden})
        w->setVisible(false);
}

void Tlegedomo::zoeklegeChange()
{
    TTable* o = outputLines();
    if (!o->Active())
        o->Open();
    // The cursor goes to the first record even when the box is empty.
    o->First();
    const QString chosen = zoeklege->currentText();
    if (chosen.isEmpty())
        return;
    int found = 0;
    // Stops at the first matching record.
    for (int r = 1; r <= o->PhysicalCount() && !found; ++r)
        if (!o->isDeletedRecNo(r) && entry(textAt(o, r, "naammodule"), textAt(o, r, "groep"), textAt(o, r, "adres")) == chosen)
            found = r;
    // When nothing matches, the earlier binding and the shown steps stay as they were.
    if (!found) {
        ui::warning(QStringLiteral("De module \"%1\" werd niet gevonden in de adressendatabase.").arg(chosen), ui::Ok);
        return;
    }
    o->setRecNo(found);
    // recno_ together with the untrimmed name, group and address is what boundRow compares against
    // later.
    recno_ = found;
    naam_ = textAt(o, found, "naammodule");
    groep_ = textAt(o, found, "groep");
    adres_ = textAt(o, found, "adres");
    naammodule->setText(naam_);
    naamkontak->setText(textAt(o, found, "naamkontak"));
    groep->setText(groep_.trimmed());
    adres->setText(adres_.trimmed());
    versie->setText(textAt(o, found, "versie"));
    stap2->setVisible(true);
    GroupBox2->setVisible(true);
    forms().proout->terugrecord = found;
}

int Tlegedomo::boundRow(bool tell) const
{
    TTable* o = outputLines();
    // The binding holds only while the record still exists, is not deleted, and still has the same
    // untrimmed name, group and address. If the record was edited elsewhere in the meantime, 0 is
    // returned.
    const bool ok = recno_ > 0 && o->Active() && recno_ <= o->PhysicalCount() && !o->isDeletedRecNo(recno_) &&
                    textAt(o, recno_, "naammodule") == naam_ && textAt(o, recno_, "groep") == groep_ &&
                    textAt(o, recno_, "adres") == adres_;
    if (!ok && tell)
        ui::warning(QStringLiteral("Kies eerst een module in de lijst (stap 1)."), ui::Ok);
    return ok ? recno_ : 0;
}

void Tlegedomo::useClick(QCheckBox* box, int andFlag, int orFlag, int cycFlag)
{
    // On a failed binding the clicked box is unchecked quietly, and no flag is written.
    const int r = boundRow(true);
    if (!r) {
        const QSignalBlocker block(box);
        box->setChecked(false);
        return;
    }
    setUseBoxes(box);
    TTable* o = outputLines();
    o->setRecNo(r);
    o->Edit();
    // Exactly one of and, or and cyclus gets the caller's 1. inp and klok are cleared, and the
    // same values are mirrored on proout's parameter boxes 9 to 13.
    o->FieldByName(QStringLiteral("and")).setAsInteger(andFlag);
    o->FieldByName(QStringLiteral("or")).setAsInteger(orFlag);
    o->FieldByName(QStringLiteral("inp")).setAsInteger(0);
    o->FieldByName(QStringLiteral("cyclus")).setAsInteger(cycFlag);
    o->FieldByName(QStringLiteral("klok")).setAsInteger(0);
    o->Post();
    Tproout* p = forms().proout;
    p->parameter9->setChecked(andFlag == 1);
    p->parameter10->setChecked(orFlag == 1);
    p->parameter11->setChecked(false);
    p->parameter12->setChecked(cycFlag == 1);
    p->parameter13->setChecked(false);
    commentaarlijn->setVisible(true);
    stap3->setVisible(true);
    // The send button is hidden again because the choice changed.
    zenden->setVisible(false);
}

void Tlegedomo::corClick()
{
    // Arguments run in the order and, or, cyclus: this sets only or.
    useClick(cor, 0, 1, 0);
}

void Tlegedomo::candClick()
{
    useClick(cand, 1, 0, 0);
}

void Tlegedomo::ccycClick()
{
    useClick(ccyc, 0, 0, 1);
}

void Tlegedomo::commentaarlijnClick()
{
    const int r = boundRow(true);
    if (!r)
        return;
    stap4->setVisible(true);
    Tproout* p = forms().proout;
    // The address table is moved to the bound record first, so the two proout calls act on it.
    outputLines()->setRecNo(r);
    p->helplijnladenClick();
    p->comentClick();
}

void Tlegedomo::zendenClick()
{
    const int r = boundRow(true);
    if (!r)
        return;
    TTable* o = outputLines();
    const auto g = logic::plainNumber(textAt(o, r, "groep"), 15);
    const auto a = logic::plainNumber(textAt(o, r, "adres"), 254);
    // Group must be 0..15 and address 0..254, so both fit a byte.
    if (!g || !a) {
        ui::warning(QStringLiteral("De module heeft een ongeldige groep (0 tot 15) of een ongeldig adres (0 tot 254).\n"
                                   "Er werd niets verzonden."),
                    ui::Ok);
        return;
    }
    // The module's stored flags, whatever row the address database shows now.
    Tproout* p = forms().proout;
    // The order of these proout and shared calls is kept before the send.
    o->setRecNo(r);
    p->helplijnladenClick();
    shared().MonleegClick();
    p->prog_param15Click();
    QByteArray reset;
    reset.append(char(uint8_t(*a)));
    // The address comes first, then 0x10 plus the group; group 2 with address 20 gives the bytes
    // 20 and 0x12.
    reset.append(char(uint8_t(0x10 + *g)));
    logic::ProgrammingRun::sendTelegrams({reset}, false);
    // Step 5 appears, and the send controls hide so the telegram is not sent twice.
    stap5->setVisible(true);
    stap4->setVisible(false);
    zenden->setVisible(false);
}

void Tlegedomo::annulerenClick()
{
    // The boxes are cleared even when no record is bound.
    setUseBoxes(nullptr);
    if (const int r = boundRow(false)) {
        TTable* o = outputLines();
        o->setRecNo(r);
        o->Edit();
        // Clears the four use flags but not klok, and clears naamkontak and the four rubriek
        // texts.
        for (const char* f : {"and", "or", "inp", "cyclus"})
            o->FieldByName(QLatin1String(f)).setAsInteger(0);
        for (const char* f : {"naamkontak", "rubriek1", "rubriek2", "rubriek3", "rubriek4"})
            o->FieldByName(QLatin1String(f)).setAsString(QString());
        o->Post();
        Tproout* p = forms().proout;
        for (QCheckBox* b : {p->parameter9, p->parameter10, p->parameter11, p->parameter12})
            b->setChecked(false);
    }
    commentaarlijn->setVisible(false);
    // While still bound, the record's cleared values are read back into the labels. This must
    // happen before the combo text is cleared, because zoeklegeChange looks the record up by that
    // text; step 2 is then hidden again below.
    if (boundRow(false))
        zoeklegeChange();
    stap2->setVisible(false);
    GroupBox2->setVisible(false);
    const QSignalBlocker block(zoeklege);
    zoeklege->setCurrentIndex(-1);
    zoeklege->setEditText(QString());
    // Drops the binding last, after zoeklegeChange may have set it again.
    recno_ = 0;
}

void Tlegedomo::SpeedButton1Click()
{
    Close();
    // Help lines are reloaded in the logic window before it is shown.
    forms().Domo_logica->help_ladenClick();
    forms().Domo_logica->Show();
}

void Tlegedomo::Help1Click()
{
    // The page path is appended to handleidingmap with backslash separators.
    shell::open(shared().handleidingmap + QStringLiteral("\\hoofdstuk10\\10.3.2_aanmaken_logische_functies.htm"));
}

} // namespace vtl
