/*
 * Lets the user pick a module or help address and deletes it from the project tables. The list
 * comes from the conf_lamp form's table, filtered on version prefixes, and a choice from it fills
 * the name, address, group and version edits. On confirmation, zoekactieadresClick checks the
 * numbers and uses the wissen helpers to find the lines in other tables that target the module.
 * After asking about those lines, it plans their clearing and the removal of the module's own rows
 * into one TableChangeSet. That set is applied in a single call; a DbfError is reported as nothing
 * having changed, and success refreshes the output grid and closes the form.
 */
#include "modules/verwijderadres.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/tablechange.h"
#include "modules/readdress.h"
#include "modules/wislijnen.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/paths.h"
#include "platform/screenfit.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

// A record is listed when its Versie starts with any of these, compared case-sensitively, so "HOL"
// and "Hol" are both needed. Matching stops at the first prefix that fits, so a record is added at
// most once.
const char* const kPrefixes[] = {"XOT", "Hul", "HOL", "Hol", "QOR", "GUX", "ZIV", "QYD", "SOJ", "YAB",
                                 "CEJ", "FEV", "FOY", "JOQ", "HIW", "OXL", "GEZ", "Y_1", "Y_2", "ulo",
                                 "qa_", "gi_", "wu_", "ye_", "zu_", "vu_", "yo_", "jo_", "ux_", "oq_"};

// Builds the list text of one record: group, address, name and version joined by a comma and two
// spaces, with plain applied to group and address. A field the table lacks gives an empty part.
// nm1Change rebuilds this text to find the chosen record again, so both must produce the same
// string.
QString entryOf(TTable* t, int rec)
{
    auto v = [&](const char* f) {
        bool found = false;
        const TField fld = t->FindField(QLatin1String(f), &found);
        return found ? t->valueAtRecNo(rec, fld.index()) : QString();
    };
    const QString sep = QStringLiteral(",  ");
    return readdress::plain(v("Groep")) + sep + readdress::plain(v("Adres")) + sep + v("Naammodule") + sep + v("Versie");
}

} // namespace

Tverwijderadres::Tverwijderadres(QWidget* parent) : VtlForm(QStringLiteral("Verwijder een module/adres"), parent)
{
    auto* lay = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    QMenu* bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = bestand->addAction(QStringLiteral("Afsluiten"));
    Afsluiten1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(Afsluiten1, &QAction::triggered, this, [this] { ui::guarded([this] { Afsluiten1Click(); }); });
    QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = help->addAction(QStringLiteral("Help"));
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    connect(Help2, &QAction::triggered, this, [this] { ui::guarded([this] { Help2Click(); }); });

    ListBox1 = new QListWidget(this);
    ListBox1->addItems({QStringLiteral("Welkom,"),
                        QStringLiteral("In dit scherm kan u een bestaande module of adres wissen uit de databases."),
                        QStringLiteral("Alle gegevens over deze module of adres zullen volledig verwijderd worden."),
                        QStringLiteral("Deze bewerking is onomkeerbaar.")});
    a11y::name(ListBox1, QStringLiteral("Uitleg"));
    screenfit::showAllLines(ListBox1);   // the installer reads the four lines whole
    lay->addWidget(ListBox1);

    auto* form = new QFormLayout;
    nm1 = new QComboBox(this);
    makeEditable(nm1);
    naam = new QLineEdit(this);
    adres = new QLineEdit(this);
    groep = new QLineEdit(this);
    versie = new QLineEdit(this);
    // These limits match the range checks in zoekactieadresClick.
    numfield::digits(adres, 0, 255);
    numfield::digits(groep, 0, 15);
    auto row = [&](const QString& text, QWidget* w) {
        auto* l = new QLabel(text, this);
        a11y::buddy(l, w);
        form->addRow(l, w);
    };
    row(QStringLiteral("Modules"), nm1);
    row(QStringLiteral("Naam"), naam);
    row(QStringLiteral("Adres"), adres);
    row(QStringLiteral("Groep"), groep);
    row(QStringLiteral("Versie"), versie);
    lay->addLayout(form);

    ok = new QPushButton(QStringLiteral("Verwijder de module/adres"), this);
    lay->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { okClick(); }); });
    bezig = new QProgressBar(this);
    // The eight target tables each advance the bar once while counting and once while clearing, 16
    // steps in all. After a successful apply the bar jumps straight to its maximum of 22.
    bezig->setRange(0, 22);
    bezig->setVisible(false);
    a11y::name(bezig, QStringLiteral("Voortgang"));
    lay->addWidget(bezig);

    // These buttons are never shown. Only laadadressen gets a handler here, and FormActivate calls
    // that handler directly.
    auto hidden = [&](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setVisible(false);
        return b;
    };
    zoekactieadres = hidden(QStringLiteral("Zoek actieadres"));
    wissenactadres = hidden(QStringLiteral("Wissen actieadres"));
    wissenmoduleKnop = hidden(QStringLiteral("wissenmod"));
    laadadressen = hidden(QStringLiteral("laadadressen"));
    connect(laadadressen, &QPushButton::clicked, this, [this] { ui::guarded([this] { laadadressenClick(); }); });

    // A choice from the list, not typing in it, fills the edits.
    connect(nm1, qOverload<int>(&QComboBox::activated), this, [this] { ui::guarded([this] { nm1Change(); }); });
    // FormCreate only resets terugrecord to "0", meaning no record to return to.
    FormCreate();
}

void Tverwijderadres::FormCreate()
{
    terugrecord = QStringLiteral("0");
}

void Tverwijderadres::FormActivate()
{
    // The request fields set by the caller fill the edits first. The list reload afterwards leaves
    // no item selected, so it does not overwrite them.
    naam->setText(wisnaam);
    adres->setText(readdress::plain(wisadres));
    groep->setText(readdress::plain(wisgroep));
    versie->setText(wisversie);
    ok->setFocus();
    laadadressenClick();
}

void Tverwijderadres::laadadressenClick()
{
    nm1->clear();
    // Without a conf_lamp form, an open table or a Versie field, the list stays empty after the
    // clear.
    TTable* t = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    if (!t || !t->Active())
        return;
    bool found = false;
    const TField fv = t->FindField(QStringLiteral("Versie"), &found);
    if (!found)
        return;
    QStringList items;
    const int n = t->PhysicalCount();
    // Record numbers run from 1 to PhysicalCount, and deleted records are skipped.
    for (int rec = 1; rec <= n; ++rec) {
        if (t->isDeletedRecNo(rec))
            continue;
        const QString v = t->valueAtRecNo(rec, fv.index());
        for (const char* p : kPrefixes)
            if (v.startsWith(QLatin1String(p))) {
                items << entryOf(t, rec);
                break;
            }
    }
    nm1->addItems(items);
    // With no current item, the edits change only when the user picks an entry.
    nm1->setCurrentIndex(-1);
}

void Tverwijderadres::nm1Change()
{
    const QString chosen = nm1->currentText();
    TTable* t = forms().conf_lamp->Table1;
    if (!t->Active())
        return;
    // The loop keeps the last matching record, so two records with identical text resolve to the
    // higher record number. No match leaves the edits untouched.
    int hit = 0;
    const int n = t->PhysicalCount();
    for (int rec = 1; rec <= n; ++rec)
        if (!t->isDeletedRecNo(rec) && entryOf(t, rec) == chosen)
            hit = rec;
    if (!hit)
        return;
    auto v = [&](const char* f) { return t->valueAtRecNo(hit, t->FieldByName(QLatin1String(f)).index()); };
    adres->setText(readdress::plain(v("Adres")));
    groep->setText(readdress::plain(v("Groep")));
    naam->setText(v("Naammodule"));
    versie->setText(v("Versie"));
}

void Tverwijderadres::okClick()
{
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) != ui::Yes)
        return;
    zoekactieadresClick();
}

bool Tverwijderadres::zoekactieadresClick()
{
    // An empty or out-of-range number stops here, before the progress bar is shown or any table is
    // read.
    const auto a = readdress::wholeNumber(adres->text());
    const auto g = readdress::wholeNumber(groep->text());
    if (!a || *a < 0 || *a > 255) {
        ui::warning(QStringLiteral("Het adres moet tussen 0 en 255 liggen."), ui::Ok);
        return false;
    }
    if (!g || *g < 0 || *g > 15) {
        ui::warning(QStringLiteral("De groep moet tussen 0 en 15 liggen."), ui::Ok);
        return false;
    }
    // Group and address are rewritten through QString::number, so the module is matched on the
    // parsed values, not on the typed text.
    const wissen::Module m{naam->text(), QString::number(*g), QString::number(*a)};
    const ProjectTables tables = ProjectTables::fromForms();

    bezig->setValue(0);
    bezig->setVisible(true);
    // The destructor hides the bar on every return path below, including the early returns after a
    // refused question.
    struct Hide {
        QProgressBar* bar;
        ~Hide() { bar->setVisible(false); }
    } hide{bezig};

    // Count the lines that target the module, per table.
    const QList<wissen::TargetTable>& defs = wissen::targetTables();
    QList<QList<int>> lines;
    for (const wissen::TargetTable& d : defs) {
        lines.append(wissen::targetLines(tables.*(d.table), d, m));
        bezig->setValue(bezig->value() + 1);
    }

    TableChangeSet change;
    // This only records removals in change; nothing is written until apply.
    const int own = wissen::planDeleteOwn(tables, m, change);
    int targets = 0;
    for (const QList<int>& l : lines)
        targets += int(l.size());
    // Not found means no own row in any table and no target line either.
    if (own == 0 && targets == 0) {
        ui::warning(QStringLiteral("Deze module of dit adres werd niet gevonden."), ui::Ok);
        return false;
    }

    // One question for the first table that still uses the module; every question is asked
    // before anything is written.
    for (int i = 0; i < defs.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QString text = QStringLiteral("Dit adres wordt nog gebruikt in de %1 database!\nWenst u toch door te gaan?")
                                 .arg(QLatin1String(defs[i].woord));
        if (ui::warning(text, ui::Yes | ui::No) != ui::Yes)
            return false;
        // Only the first table that still uses the module is asked about, and a No returns before
        // any change is applied.
        break;
    }
    for (int i = 0; i < defs.size(); ++i) {
        QList<int> clear = lines[i];
        // Comparing the member pointer picks out the infrared entry. Lines declined there are
        // dropped from clear but stay counted in lines.
        if (defs[i].table == &ProjectTables::rc5) {
            // The infrared window asks for every line it clears.
            clear.clear();
            for (int rec : lines[i])
                if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) == ui::Yes)
                    clear.append(rec);
        }
        // planClear is called for every table, even when clear is empty, and then plans nothing.
        wissen::planClear(tables, i, m, clear, change);
        bezig->setValue(bezig->value() + 1);
    }

    // The flag is true only for the duration of apply and is reset on both the error and the
    // success path.
    wissenmodule = true;
    try {
        change.apply();
    } catch (const DbfError& e) {
        wissenmodule = false;
        ui::error(e.message() + QStringLiteral("\nEr werd niets gewijzigd."));
        // On failure the form stays open with the edits as they were, so the user can try again.
        return false;
    }
    wissenmodule = false;
    bezig->setValue(bezig->maximum());

    Tproout* p = forms().proout;
    if (p)
        p->DBGrid1->setVisible(true);
    TTable* out = forms().conf_lamp->Table1;
    // The output table is reopened if it is closed, before the address grid is restarted through
    // opstart1Click.
    if (!out->Active())
        shared().tabelopenen(out);
    if (p)
        p->opstart1Click();
    Close();
    return true;
}

void Tverwijderadres::Help2Click()
{
    // The help page path is appended to handleidingmap with backslashes as separators.
    shell::open(shared().handleidingmap + QStringLiteral("\\hoofdstuk3\\3.1.3_wissen_adressen.htm"));
}

} // namespace vtl
