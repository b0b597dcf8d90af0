/*
 * Puts one module back to its factory values from a dialog, working on the outputs table of the
 * conf_lamp window. laadadressen fills the module list with rows whose version starts with a known
 * prefix. Choosing an entry finds that row again and fills the group, address, name and version
 * fields. Start checks those fields, finds the module's rows and asks twice for confirmation. In
 * one table change it then wipes the module's logic lines, push-button lines, flags and comments,
 * and only after that change stood does it send the erase telegrams, reload the parameter bytes
 * and optionally reboot the module.
 */
#include "logic/wislogica.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "inputs/proinp.h"
#include "logic/and_blok.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "logic/gate_rows.h"
#include "logic/or_blok.h"
#include "logic/programming_run.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"
#include "platform/ui.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

// Every module row read here comes from this table, which belongs to the conf_lamp window.
TTable* outputs()
{
    return forms().conf_lamp->Table1;
}

// A missing field gives -1, which at() turns into an empty string, so rows can still be compared
// but never match on that field.
int fieldIndex(TTable* t, const char* name)
{
    bool found = false;
    const TField f = t->FindField(QLatin1String(name), &found);
    return found ? f.index() : -1;
}

// Reads by physical record number, so the table's current record is not moved.
QString at(TTable* t, int recno, int field)
{
    return field < 0 ? QString() : t->valueAtRecNo(recno, field);
}

// The flag fields of a module row that StartClick clears; a name the table lacks is skipped there,
// so tables with fewer flag fields still work.
const char* const kFlags[16] = {"opstart", "master", "refresh", "invers", "reser1", "reser2", "reser3", "reser4",
                                "and",     "or",     "inp",     "cyclus", "klok",   "res1",   "res2",   "res3"};

} // namespace

// Built once on the first call and shared afterwards; the comparison with the version's first
// three characters is case-sensitive.
const QStringList& Twislogica::prefixes()
{
    static const QStringList p{QStringLiteral("XOT"), QStringLiteral("HOL"), QStringLiteral("Hol"), QStringLiteral("QOR"),
                               QStringLiteral("GUX"), QStringLiteral("ZIV"), QStringLiteral("QYD"), QStringLiteral("SOJ"),
                               QStringLiteral("YAB"), QStringLiteral("CEJ"), QStringLiteral("FEV"), QStringLiteral("FOY"),
                               QStringLiteral("JOQ"), QStringLiteral("HIW"), QStringLiteral("OXL"), QStringLiteral("GEZ"),
                               QStringLiteral("Y_1"), QStringLiteral("Y_2"), QStringLiteral("ulo"), QStringLiteral("qa_"),
                               QStringLiteral("gi_"), QStringLiteral("wu_"), QStringLiteral("ye_"), QStringLiteral("zu_"),
                               QStringLiteral("vu_"), QStringLiteral("yo_"), QStringLiteral("jo_"), QStringLiteral("ux_"),
                               QStringLiteral("oq_")};
    return p;
}

// Group and address are trimmed but name and version stay as stored, so nmChange must build the
// same text from the same raw fields to find the row again. Example: groep " 3", adres "12", naam
// "keuken" and version v give "3,  12,  keuken,  " followed by v.
QString Twislogica::listItem(const QString& groep, const QString& adres, const QString& naam, const QString& versie)
{
    const QString sep = QStringLiteral(",  ");
    return groep.trimmed() + sep + adres.trimmed() + sep + naam + sep + versie;
}

Twislogica::Twislogica(QWidget* parent) : VtlForm(QStringLiteral("Wis de informatie uit de module"), parent)
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    Afsluiten1 = MainMenu1->addMenu(QStringLiteral("Bestand"))->addAction(QStringLiteral("Afsluiten"));
    Help1 = MainMenu1->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Help"));
    connect(Afsluiten1, &QAction::triggered, this, [this] { Afsluiten1Click(); });

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems({QStringLiteral("Welkom,"),
                        QStringLiteral("In dit scherm kan je een bestaande module terugzetten naar de fabriekswaarden."),
                        QStringLiteral("Het huidige adres van de module blijft behouden, maar deinterne data,"),
                        QStringLiteral("zoals de parameters en andere instellingen worden gewist.")});
    a11y::name(ListBox1, QStringLiteral("Welkom"));
    screenfit::showAllLines(ListBox1);   // the installer reads the four lines whole
    top->addWidget(ListBox1);

    auto* g = new QGridLayout;
    auto* lnm = new QLabel(QStringLiteral("Module"), this);
    nm = new QComboBox(this);
    nm->setObjectName(QStringLiteral("nm"));
    a11y::buddy(lnm, nm);
    g->addWidget(lnm, 0, 0);
    g->addWidget(nm, 0, 1, 1, 3);
    // Adds a labelled line edit in the given grid row. The object name lets the control be found
    // by name, and the buddy pairing links the label to the edit for accessibility.
    auto edit = [this, g](QLineEdit*& e, const char* name, const QString& text, const QString& caption, int row) {
        auto* l = new QLabel(caption, this);
        e = new QLineEdit(text, this);
        e->setObjectName(QLatin1String(name));
        a11y::buddy(l, e);
        g->addWidget(l, row, 0);
        g->addWidget(e, row, 1);
    };
    edit(groep, "groep", QStringLiteral("0"), QStringLiteral("Groep"), 1);
    edit(adres, "adres", QStringLiteral("0"), QStringLiteral("Adres"), 2);
    edit(naam, "naam", QStringLiteral("naam"), QStringLiteral("Naam"), 3);
    edit(versie, "versie", QStringLiteral("versie"), QStringLiteral("Versie"), 4);
    // The version only ever comes from the chosen table row.
    versie->setReadOnly(true);
    top->addLayout(g);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setVisible(false);
    top->addWidget(Gauge1);
    laadadressen = new QPushButton(QStringLiteral("laadadressen"), this);
    laadadressen->setObjectName(QStringLiteral("laadadressen"));
    Start = new QPushButton(QStringLiteral("Start het wissen van de module"), this);
    Start->setObjectName(QStringLiteral("Start"));
    top->addWidget(laadadressen);
    top->addWidget(Start);
    connect(laadadressen, &QPushButton::clicked, this, [this] { ui::guarded([this] { laadadressenClick(); }); });
    connect(Start, &QPushButton::clicked, this, [this] { ui::guarded([this] { StartClick(); }); });
    // Index -1 arrives when the list is cleared or nothing is chosen; only a real choice fills the
    // fields.
    connect(nm, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            ui::guarded([this] { nmChange(); });
    });
}

// Children's signals are blocked so that tearing down the combo box and the edits runs none of the
// handlers against a half-destroyed form.
Twislogica::~Twislogica()
{
    for (QObject* c : findChildren<QObject*>())
        c->blockSignals(true);
}

// The list is rebuilt each time the window is activated, so it shows the table as it currently is.
void Twislogica::FormActivate()
{
    laadadressenClick();
    // None of these may show lines of a module that is being wiped.
    forms().and_blok->Close();
    forms().or_blok->Close();
    forms().Domo_logica->Close();
}

// Scans every physical record from 1 to PhysicalCount and skips deleted ones. A row is listed when
// its version has at least three characters and those characters are in prefixes().
void Twislogica::laadadressenClick()
{
    Tproout* p = forms().proout;
    TTable* o = outputs();
    if (!o->Active())
        o->Open();
    p->DBGrid1->setVisible(false);
    const int fNaam = fieldIndex(o, "naammodule"), fGroep = fieldIndex(o, "groep"), fAdres = fieldIndex(o, "adres"),
              fVersie = fieldIndex(o, "versie");
    QStringList items;
    const QStringList& pre = prefixes();
    for (int r = 1; r <= o->PhysicalCount(); ++r) {
        if (o->isDeletedRecNo(r))
            continue;
        const QString v = at(o, r, fVersie);
        if (v.size() >= 3 && pre.contains(v.left(3)))
            items << listItem(at(o, r, fGroep), at(o, r, fAdres), at(o, r, fNaam), v);
    }
    {
        // Without the blocker, filling the list would fire currentIndexChanged and run nmChange.
        // Index -1 leaves the fields as they are until the installer chooses an entry.
        const QSignalBlocker block(nm);
        nm->clear();
        nm->addItems(items);
        nm->setCurrentIndex(-1);
    }
    p->DBGrid1->setVisible(true);
}

void Twislogica::nmChange()
{
    const QString chosen = nm->currentText();
    if (chosen.isEmpty())
        return;
    Tproout* p = forms().proout;
    TTable* o = outputs();
    p->DBGrid1->setVisible(false);
    const int fNaam = fieldIndex(o, "naammodule"), fGroep = fieldIndex(o, "groep"), fAdres = fieldIndex(o, "adres"),
              fVersie = fieldIndex(o, "versie");
    int found = 0;
    // Every record is checked and found keeps the last match, so duplicate entries resolve to the
    // highest record number.
    for (int r = 1; r <= o->PhysicalCount(); ++r)
        if (!o->isDeletedRecNo(r) &&
            listItem(at(o, r, fGroep), at(o, r, fAdres), at(o, r, fNaam), at(o, r, fVersie)) == chosen)
            found = r;
    p->DBGrid1->setVisible(true);
    // If no row matches any more, the fields keep their previous contents.
    if (!found)
        return;
    adres->setText(at(o, found, fAdres).trimmed());
    groep->setText(at(o, found, fGroep).trimmed());
    naam->setText(at(o, found, fNaam));
    versie->setText(at(o, found, fVersie));
}

void Twislogica::StartClick()
{
    // The module is checked before the first question: a wipe goes to one known module only.
    const auto g = logic::plainNumber(groep->text(), 15);
    const auto a = logic::plainNumber(adres->text(), 255);
    if (!g) {
        ui::warning(QStringLiteral("De groep (\"%1\") moet een getal van 0 tot 15 zijn.\nEr werd niets gewist.")
                        .arg(groep->text()),
                    ui::Ok);
        return;
    }
    // Address 255 is refused on its own even though it parses, because it would reach every module
    // of the group.
    if (!a || *a == 255) {
        ui::warning(QStringLiteral("Het adres (\"%1\") moet een getal van 0 tot 254 zijn (adres 255 zou elke module "
                                   "van de groep wissen).\nEr werd niets gewist.")
                        .arg(adres->text()),
                    ui::Ok);
        return;
    }
    const QString name = naam->text();
    // Rows are matched on the parsed numbers written back as text against the trimmed table
    // fields; for example, group 3 matches a stored " 3".
    const QString gt = QString::number(*g), atx = QString::number(*a);
    Tproout* p = forms().proout;
    TTable* o = outputs();
    if (!o->Active())
        o->Open();
    const int fNaam = fieldIndex(o, "naammodule"), fGroep = fieldIndex(o, "groep"), fAdres = fieldIndex(o, "adres"),
              fVersie = fieldIndex(o, "versie");
    // All rows with this name, group and address are collected, and every later step loops over
    // all of them.
    std::vector<int> rows;
    for (int r = 1; r <= o->PhysicalCount(); ++r)
        if (!o->isDeletedRecNo(r) && at(o, r, fNaam) == name && at(o, r, fGroep).trimmed() == gt &&
            at(o, r, fAdres).trimmed() == atx)
            rows.push_back(r);
    if (rows.empty()) {
        ui::warning(QStringLiteral("De module %1, %2, %3 staat niet in de adressendatabase.\nEr werd niets gewist.")
                        .arg(gt, atx, name),
                    ui::Ok);
        return;
    }
    // A running programming pass is checked only after the module is known and before either
    // confirmation.
    if (logic::ProgrammingRun::busy()) {
        ui::warning(logic::ProgrammingRun::busyMessage(), ui::Ok);
        return;
    }
    // Two confirmations are needed; a No to either one returns before anything is changed or sent.
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?\nAlle gegevens zullen uit de database EN uit de module "
                                   "gewist worden!\nDe gegevens kunnen NIET teruggezet worden."),
                    ui::Yes | ui::No) != ui::Yes)
        return;
    if (ui::warning(QStringLiteral("Alle gegevens worden gewist. Database EN module van module ") + groep->text() +
                        QStringLiteral(", ") + adres->text() + QStringLiteral(", ") + name +
                        QStringLiteral(" worden leeggemaakt!"),
                    ui::Yes | ui::No) != ui::Yes)
        return;

    Gauge1->setRange(0, 127);
    Gauge1->setValue(1);
    Gauge1->setVisible(true);
    Gauge1->setValue(2);

    // Logic lines: an address on a line below 19 means an AND or OR function the module still runs.
    // The lines of both tables and the module's row (flags and comments) are wiped as one change:
    // all of them, or none after a failure or a crash. The project is changed whether or not the
    // module receives the telegrams, so nothing is sent unless the change stood.
    TDomo_logica* d = forms().Domo_logica;
    TTable* t = d->Table1;
    int functions = 0;
    // Each table is opened only if its file exists. A table left closed is skipped inside the
    // change, so that part is simply not wiped.
    if (!t->Active() && QFileInfo::exists(t->filePath()))
        t->Open();
    // Push-button lines; a project without inputs.dbf has none.
    TTable* in = forms().Proinp->Table1;
    if (!in->Active() && QFileInfo::exists(in->filePath()))
        in->Open();
    p->DBGrid1->setVisible(false);
    // runAsOne returns an error text; an empty text means the whole change stood.
    const QString failed = TableTransaction::runAsOne({t, in, o}, [&](TableTransaction& change) {
        if (t->Active()) {
            const int fNr = fieldIndex(t, "actienr"), fAct = fieldIndex(t, "actadres");
            // The locator gives the module's lines in the logic table by group, address and name.
            const std::vector<int> host = d->locator->hostLines(*g, *a, name);
            const QList<int> lines(host.begin(), host.end());
            change.protectRecords(t, lines);
            for (int r : lines) {
                // The line is examined before it is wiped. One with actienr below 19 and a nonzero
                // actadres counts as a function; for example, actienr "7" with actadres "12"
                // counts, while actienr "19" does not.
                if (at(t, r, fNr).trimmed().toInt() < 19 && at(t, r, fAct).trimmed().toInt() != 0)
                    ++functions;
                // The Domo_logica wipe handler works on the current record, so each line is made
                // current first and then posted.
                t->setRecNo(r);
                d->veeglnunsafeClick();
                t->Post();
            }
        }
        if (in->Active()) {
            // The inputs table holds the same three keys under different field names.
            const int fN = fieldIndex(in, "Naammodule"), fG = fieldIndex(in, "Printgroep"), fA = fieldIndex(in, "Printnumme");
            QList<int> buttonLines;
            for (int r = 1; r <= in->PhysicalCount(); ++r)
                if (!in->isDeletedRecNo(r) && at(in, r, fN) == name && at(in, r, fG).trimmed() == gt &&
                    at(in, r, fA).trimmed() == atx)
                    buttonLines << r;
            change.protectRecords(in, buttonLines);
            for (int r : buttonLines) {
                in->setRecNo(r);
                forms().Proinp->veeglijnClick();
                in->Post();
            }
        }
        // The module's row: flags and comments.
        change.protectRecords(o, QList<int>(rows.begin(), rows.end()));
        for (int r : rows) {
            o->setRecNo(r);
            o->Edit();
            // A version starting with "Y_1" keeps its other flags: only and, or and cyclus are
            // zeroed and res2 is set to 1. Every other module has all of its present flags zeroed.
            const bool relay = at(o, r, fVersie).startsWith(QLatin1String("Y_1"));
            for (const char* f : kFlags) {
                if (!o->hasField(QLatin1String(f)))
                    continue;
                const QLatin1String n(f);
                if (!relay)
                    o->FieldByName(n).setAsInteger(0);
                else if (n == QLatin1String("and") || n == QLatin1String("or") || n == QLatin1String("cyclus"))
                    o->FieldByName(n).setAsInteger(0);
                else if (n == QLatin1String("res2"))
                    o->FieldByName(n).setAsInteger(1);
            }
            // The five comment fields rubriek1 to rubriek5 each get "-".
            for (int k = 1; k <= 5; ++k)
                o->FieldByName(QStringLiteral("rubriek%1").arg(k)).setAsString(QStringLiteral("-"));
            o->Post();
        }
    });
    p->DBGrid1->setVisible(true);
    if (!failed.isEmpty()) {
        // A table left in an edit by the failed write is cancelled so that no half-done record
        // remains pending.
        for (TTable* x : {t, in, o})
            if (x->Active())
                x->Cancel();   // an edit the failed write left pending goes with the change
        Gauge1->setVisible(false);
        ui::warning(failed + QStringLiteral("\nEr werd niets gewist."), ui::Ok);
        return;
    }

    // Memory cells 2..127, three telegrams each.
    const QByteArray erase = bus::ModuleErase(*a, *g);
    for (int cell = 0; cell < 126; ++cell) {
        const QByteArray b = erase.mid(cell * 6, 6);
        // The first failed send stops the loop. The table change has already been written and
        // stays.
        if (!logic::ProgrammingRun::sendTelegrams({b.left(2), b.mid(2, 2), b.mid(4, 2)}, false))
            break;
        Gauge1->setValue(Gauge1->value() + 1);
    }

    // The module's row, as stored above: its parameter bytes.
    p->DBGrid1->setVisible(false);
    // The proout handlers act on the current record, so each module row is made current before its
    // parameter bytes are loaded and sent.
    for (int r : rows) {
        o->setRecNo(r);
        p->helplijnladenClick();
        p->prog_param15Click();
    }
    p->DBGrid1->setVisible(true);

    // A reboot is offered only when at least one function line was counted during the wipe; a Yes
    // cold-resets every matching row.
    if (functions > 0 &&
        ui::warning(QStringLiteral("In de module die net gewist werd is een AND of een OR functie teruggevonden.\n"
                                   "Er moet een Reboot van de module uitgevoerd worden om de module te wissen.\n"
                                   "Mogen wij dit nu voor u doen?\n"
                                   "Zoniet, weet dan dat de module tijdelijk de oude functie nog uitvoert."),
                    ui::Yes | ui::No) == ui::Yes) {
        p->DBGrid1->setVisible(false);
        for (int r : rows) {
            o->setRecNo(r);
            p->cold_resetClick();
        }
        p->DBGrid1->setVisible(true);
    }
    Gauge1->setVisible(false);
    p->DBGrid1->setVisible(true);
}

} // namespace vtl
