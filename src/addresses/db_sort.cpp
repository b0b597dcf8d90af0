/*
 * Builds the window that rewrites the outputs table in a chosen order of its sixteen groups.
 * Sixteen boxes hold the group for each place, and the buttons sb0 to sb2 fill them from
 * groupsort::fillOrder. sorterenClick opens the table, makes a numbered backup, checks the order
 * and asks for confirmation. It then closes both tables of the lamp configuration window and lets
 * groupsort::sortTable rewrite the file. finish reopens Table1, shows the address grid again and
 * closes this window; after a successful sort it also restarts the address window through
 * opstart1Click.
 */
#include "addresses/db_sort.h"

#include "addresses/conf_lamp.h"
#include "addresses/groupsort.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/table.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/paths.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

// These lines are joined with newlines into the read-only memo, which is shown on a yellow
// background.
const char* const kMemo[] = {
    "OPGELET:",
    "We werken op dit moment nog steeds met verouderde databases.",
    "Waarvoor onze excuses. Nieuwe modellen worden uitgewerkt en halfweg 2011 toegepast in de praktijk.",
    "",
    "Het is niet mogelijk om eenvoudige sorteringen uit te voeren.",
    "Daarom geven we in dit scherm de mogelijkheid om de database kopieren in een welbepaalde volgorde.",
    "Af en toe gaat het sorteren op bepaalde PC's soms verkeerd om diverse redenen.",
    "Daarom vragen we om rekening te houden met het volgende:",
    "1) Als je wenst te sorteren, selecteer dan de automatische volgorde via de knoppen onder 'Sorteren beginnen bij:'",
    "Automatisch worden dan alle groepen in logische volgorde aangepast.",
    "2) Start het sorteren via 'Start sorteren'.",
    "3) Check onmiddellijk daarna de database adressen.",
    "Hier loopt het dan in die gevallen soms mis.",
    "De database blijkt leeg te zijn omwille van een fout.",
    "In het verleden is dan gebleken dat sommige gebruikers onmiddellijk opnieuw een ",
    "sorteerinstructie geven, waardoor de bewaarde gegevens worden overschreven door een lege database.",
    "Onnodig om te zeggen dat dan alles weg is.",
    "Daarom is vanaf deze nieuwe versie de functie toegevoegd dat er bij elke sortering een nieuwe reservekopie wordt gemaakt.",
    "In de projectdirectory (standaard c:\\vtl\\files\\) vind je de database adressen onder de naam outputs.",
    "Als je een sortering hebt uitgevoerd, dan wordt de oude database opgeslagen onder de naam 'outputsold'.",
    "Als die al bestaat, wordt het 'outputsold1'. Als die ook al bestaat, wordt het 'outputsold2, ... enz. ",
    "Het hoogste nummer is de recentste kopie.",
    "",
    "Om een reservekopie terug te zetten:",
    "1) Sluit het programma af.",
    "2) Ga via de verkenner naar je projectdirectory (standaard c:\\VTL\\Files\\xxx)",
    "3) Het bestand outputs.dbf moet je verwijderen, of mag je een andere naam geven.",
    "4) Neem de reservekopie die je wil terugzetten en wijzig de naam hiervan naar outputs.dbf",
    "5) Start het programma terug op. Het gebruikt nu terug de reservekopie als origineel.",
    "",
    "Teneinde zo veel mogelijk ellende te vermijden kan je natuurlijk best contact opnemen met je verdeler.",
};

// Every error dialog of this window starts with this text, followed by a line giving the reason.
const QString kFout = QStringLiteral("Er is een fout voorgekomen!");

} // namespace

Tdb_sort::Tdb_sort(QWidget* parent) : VtlForm(QStringLiteral("Sorteer uitgangen database"), parent)
{
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Kies hier de volgorde waarin U de database wenst te selecteren"), this);
    lay->addWidget(Label1);
    auto* row = new QHBoxLayout;
    for (int k = 0; k < 16; ++k) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("g%1").arg(k));
        e->setMaximumWidth(32);
        a11y::name(e, QStringLiteral("Groep op plaats %1").arg(k + 1));
        // Each box accepts only digits for a group from 0 to 15. Checking that all sixteen are
        // different happens later, in parseOrder.
        numfield::digits(e, 0, 15);
        g[size_t(k)] = e;
        row->addWidget(e);
    }
    row->addStretch();
    lay->addLayout(row);
    g0 = g[0], g1 = g[1], g2 = g[2], g3 = g[3], g4 = g[4], g5 = g[5], g6 = g[6], g7 = g[7];
    g8 = g[8], g9 = g[9], g10 = g[10], g11 = g[11], g12 = g[12], g13 = g[13], g14 = g[14], g15 = g[15];

    sortbox = new QGroupBox(QStringLiteral("Sorteren beginnen bij:"), this);
    auto* sl = new QHBoxLayout(sortbox);
    // Every button made here runs its handler through ui::guarded. The owner argument chooses the
    // parent: the group box for sb0 to sb2, the window for Start sorteren.
    auto button = [this](const QString& caption, QWidget* owner, void (Tdb_sort::*handler)()) {
        auto* b = new QPushButton(caption, owner);
        connect(b, &QPushButton::clicked, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return b;
    };
    sb0 = button(QStringLiteral("0"), sortbox, &Tdb_sort::sb0Click);
    sb1 = button(QStringLiteral("1"), sortbox, &Tdb_sort::sb1Click);
    sb2 = button(QStringLiteral("2"), sortbox, &Tdb_sort::sb2Click);
    // k counts 0, 1 and 2 alongside the buttons, so each accessible caption names the group its
    // handler starts from.
    for (int k = 0; QPushButton* b : {sb0, sb1, sb2}) {
        a11y::caption(b, b->text(), QStringLiteral("Sorteren beginnen bij groep %1").arg(k++));
        sl->addWidget(b);
    }
    lay->addWidget(sortbox);

    Label2 = new QLabel(QStringLiteral("Hier kan U de database sorteren per groep "), this);
    lay->addWidget(Label2);
    sorteren = button(QStringLiteral("Start sorteren"), this, &Tdb_sort::sorterenClick);
    lay->addWidget(sorteren);
    wachten = new QProgressBar(this);
    // The bar is set to 1 before the sort and to 17 after it; no steps in between are set here.
    wachten->setRange(0, 17);
    wachten->setValue(0);
    wachten->setVisible(false);
    a11y::name(wachten, QStringLiteral("Voortgang van het sorteren"));
    lay->addWidget(wachten);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    QStringList lines;
    for (const char* l : kMemo)
        lines << QString::fromUtf8(l);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, Qt::yellow);
    Memo1->setPalette(p);
    a11y::name(Memo1, QStringLiteral("Uitleg bij het sorteren"));
    lay->addWidget(Memo1, 1);
}

void Tdb_sort::FormActivate()
{
    // Activating this window closes the address window.
    forms().proout->Close();
}

void Tdb_sort::fill(int start)
{
    // texts[k] is read for k 0..15, so fillOrder has to return at least sixteen entries.
    const QStringList texts = groupsort::fillOrder(start);
    for (int k = 0; k < 16; ++k)
        g[size_t(k)]->setText(texts[k]);
}

void Tdb_sort::sorterenClick()
{
    Forms& f = forms();
    Shared* m = &shared();
    TTable* t1 = f.conf_lamp->Table1;
    TTable* t2 = f.conf_lamp->Table2;

    // 1, 2: the table reopened and a numbered backup of it, before anything else.
    m->tabelopenen(t1);
    const QString outputs = t1->filePath();
    QString backup;
    // An empty result means no backup was made. backup then holds the text shown after kFout.
    if (groupsort::makeBackup(outputs, m->projectFolder(), &backup).isEmpty()) {
        ui::error(kFout + QLatin1Char('\n') + backup);
        return;
    }

    // 3, 4: sixteen different groups 0..15.
    QStringList boxes;
    for (QLineEdit* e : g)
        boxes << e->text();
    // parseOrder yields no value unless the sixteen boxes form a valid order, and then nothing is
    // changed.
    const auto order = groupsort::parseOrder(boxes);
    if (!order) {
        // The warning offers only Yes, so it only informs. The sort is not started.
        ui::warning(QStringLiteral("Groepnummers kloppen niet!\nGebruik eventueel de sneltoetsen."), ui::Yes);
        return;
    }
    // 5.
    if (ui::warning(QStringLiteral("Doorgaan met sorteren?"), ui::Yes | ui::No) != ui::Yes)
        return;
    wachten->setRange(0, 17);
    wachten->setValue(1);
    wachten->setVisible(true);
    // The address grid is hidden while the file is being replaced and shown again in finish.
    f.proout->DBGrid1->setVisible(false);

    // Nobody may hold the table open while its file is replaced.
    m->tabelsluiten(t1);
    m->tabelsluiten(t2);
    QString failed, reason;
    // When the sort fails, reason is shown if it has text; otherwise failed is shown.
    const bool sorted = groupsort::sortTable(outputs, *order, &failed, &reason);
    wachten->setValue(17);
    if (!sorted)
        ui::error(kFout + QLatin1Char('\n') + (reason.isEmpty() ? failed : reason));
    // finish runs on failure too, so the table is reopened and the grid and progress bar are
    // restored in either case.
    finish(sorted);
}

void Tdb_sort::finish(bool sorted)
{
    Forms& f = forms();
    shared().tabelopenen(f.conf_lamp->Table1);
    f.proout->DBGrid1->setVisible(true);
    wachten->setVisible(false);
    Close();
    // The address window is refreshed only after a successful sort, while houdvenster is cleared
    // in both cases.
    if (sorted)
        f.proout->opstart1Click();
    f.proout->houdvenster->setChecked(false);
}

} // namespace vtl
