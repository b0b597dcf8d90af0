/*
 * Lets the installer make a second touch screen from an existing one. FormActivate fills the
 * chooser with the module names of undeleted outputs rows whose version starts with "ye_1".
 * zoekprintChange turns the chosen or typed name into a touchcopy::Source kept in chosen_ and
 * unlocks the new-module fields; forgetChoice undoes all of that when the name matches no touch
 * screen. Button1Click then checks the typed target, opens the six tables and checks that their
 * files are writable, plans the copy, and only then writes it while the progress bar follows. The
 * address grid is hidden during every walk over the outputs table.
 */
#include "touch/copytouch.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "logic/domo_logica.h"
#include "platform/updown.h"
#include "platform/a11y.h"
#include "platform/ui.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_layout.h"
#include "touch/touch_screen_knop.h"
#include "platform/combo.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

// The old-version edit shows this text at construction and again after forgetChoice, so it marks
// the state in which no touch screen is chosen.
const QString kOldVersion = QStringLiteral("d_versie");

// The address database's grid stays hidden while its table is walked.
class GridHiddenWhile {
public:
    // Takes the grid from the proout form when that form exists; without it grid_ is null, and
    // both the constructor and the destructor do nothing.
    GridHiddenWhile()
    {
        Tproout* p = forms().proout;
        grid_ = p ? p->DBGrid1 : nullptr;
        if (grid_)
            grid_->setVisible(false);
    }
    // Shows the grid again whatever its visibility was before the guard was made.
    ~GridHiddenWhile()
    {
        if (grid_)
            grid_->setVisible(true);
    }
    // Not copyable, because a copy would show the grid a second time when it is destroyed.
    GridHiddenWhile(const GridHiddenWhile&) = delete;
    GridHiddenWhile& operator=(const GridHiddenWhile&) = delete;

private:
    QWidget* grid_;
};

// Null when the conf_lamp form does not exist; callers also test Active before they walk the
// table.
TTable* outputsTable()
{
    Tconf_lamp* c = forms().conf_lamp;
    return c ? c->Table1 : nullptr;
}

// Searches the columns by case-insensitive name only while *index is negative, and stores the
// result there, so a loop over records searches the field list once per column; each caller starts
// its cache at -1. When several fields match, the last one is kept.
QString text(const TTable* t, int recno, const char* field, int* index)
{
    if (*index < 0) {
        for (int i = 0; i < t->FieldCount(); ++i)
            if (t->fieldName(i).compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                *index = i;
    }
    return t->valueAtRecNo(recno, *index);
}

} // namespace

// Builds the form from top to bottom: the four explanatory labels, the read-only fields of the old
// module, the disabled fields of the new one with their arrows, and the button and progress bar,
// which stay hidden until they are needed.
Tcopytouch::Tcopytouch(QWidget* parent) : VtlForm(QStringLiteral("copytouch"), parent)
{
    setObjectName(QStringLiteral("copytouch"));
    auto* lay = new QVBoxLayout(this);
    const char* texts[] = {"Het is de bedoeling om een bestaand touchscreen te kopieren naar een nieuw.",
                           "Een tweede module wordt aangemaakt op basis van de gegevens van de bestaande module.",
                           "Alle gegevens, behalve die van de klok worden gekopieerd . ",
                           "Voor de klok wordt een lege database gemaakt"};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        lay->addWidget(*labels[i]);
    }

    auto edit = [](QWidget* parent, const char* name, const QString& value) {
        auto* e = new QLineEdit(value, parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };

    GroupBox1 = new QGroupBox(QStringLiteral("Gegevens van de oude module"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lay->addWidget(GroupBox1);
    {
        auto* g = new QGridLayout(GroupBox1);
        zoekprint = new QComboBox(GroupBox1);
        zoekprint->setObjectName(QStringLiteral("zoekprint"));
        makeEditable(zoekprint);
        zoekprint->setInsertPolicy(QComboBox::NoInsert);
        // Placeholder text; setEditText does not emit textEdited, so it starts no lookup.
        zoekprint->setEditText(QStringLiteral("Selecteer een touchscreen"));
        zoekprint->setToolTip(QStringLiteral("Selecteer een lichtsensor."));
        a11y::name(zoekprint, QStringLiteral("Bestaand touchscreen"));
        touch::nameWide(zoekprint);
        g->addWidget(zoekprint, 0, 0, 1, 2);
        tc_grp = edit(GroupBox1, "tc_grp", QStringLiteral("0"));
        tc_adr = edit(GroupBox1, "tc_adr", QStringLiteral("0"));
        tc_versie = edit(GroupBox1, "tc_versie", kOldVersion);
        const char* captions[] = {"Groep oude module", "Adres oude module", "Versie oude module"};
        QLineEdit* edits[] = {tc_grp, tc_adr, tc_versie};
        for (int i = 0; i < 3; ++i) {
            // Read-only: these fields only show what zoekprintChange found for the chosen name.
            edits[i]->setReadOnly(true);
            g->addWidget(a11y::buddy(new QLabel(QString::fromLatin1(captions[i]), GroupBox1), edits[i]), i + 1, 0);
            g->addWidget(edits[i], i + 1, 1);
        }
    }

    GroupBox2 = new QGroupBox(QStringLiteral("Gegevens voor de nieuwe module"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // Disabled until zoekprintChange finds a touch screen; forgetChoice disables it again.
    GroupBox2->setEnabled(false);
    lay->addWidget(GroupBox2);
    {
        auto* g = new QGridLayout(GroupBox2);
        naammodule = edit(GroupBox2, "naammodule", QStringLiteral("naammodule"));
        naammodule->setToolTip(QStringLiteral("Geef een omschrijving voor de nieuwe module"));
        groep = edit(GroupBox2, "groep", QStringLiteral("0"));
        groep->setToolTip(QStringLiteral("Geef een groep voor de nieuwe module"));
        adres = edit(GroupBox2, "adres", QStringLiteral("0"));
        adres->setToolTip(QStringLiteral("Geef een adres voor de nieuwe module"));
        g->addWidget(a11y::buddy(new QLabel(QStringLiteral("Naam nieuwe module"), GroupBox2), naammodule), 0, 0);
        g->addWidget(naammodule, 0, 1, 1, 2);
        g->addWidget(a11y::buddy(new QLabel(QStringLiteral("Groep nieuwe module"), GroupBox2), groep), 1, 0);
        g->addWidget(groep, 1, 1);
        g->addWidget(a11y::buddy(new QLabel(QStringLiteral("Adres nieuwe module"), GroupBox2), adres), 2, 0);
        g->addWidget(adres, 2, 1);
        // Made after the edits have their names: the arrows are named after the field they step.
        UpDown1 = new UpDown(groep, 0, 15, 0, GroupBox2);
        UpDown1->setObjectName(QStringLiteral("UpDown1"));
        // The group arrows step 0..15 and the address arrows 0..230, but the edits still accept
        // any typed text, so Button1Click passes the texts to checkTyped.
        UpDown2 = new UpDown(adres, 0, 230, 0, GroupBox2);
        UpDown2->setObjectName(QStringLiteral("UpDown2"));
        g->addWidget(UpDown1, 1, 2);
        g->addWidget(UpDown2, 2, 2);
    }

    Button1 = new QPushButton(QStringLiteral("Maak een nieuwe module aan"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Start het kopieren van een module naar een nieuwe."));
    Button1->setVisible(false);
    lay->addWidget(Button1);
    bezig = new QProgressBar(this);
    bezig->setObjectName(QStringLiteral("bezig"));
    // 0..5300 is the scale of the step count that touchcopy::write reports; the progress callback
    // clamps any larger count to the maximum.
    bezig->setRange(0, 5300);
    bezig->setValue(0);
    bezig->setVisible(false);
    a11y::name(bezig, QStringLiteral("Bezig met kopieren"));
    lay->addWidget(bezig);

    // The button appears once a touch screen is chosen, the bar while it copies: both have their
    // room from the start, so the window keeps its size.
    touch::keepPlace({Button1, bezig});

    // A pick from the list and every keystroke in the edit both run the lookup again, so the
    // old-module fields always follow the text in the box; a partly typed name matches nothing and
    // clears the choice.
    connect(zoekprint, &QComboBox::activated, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    connect(zoekprint->lineEdit(), &QLineEdit::textEdited, this,
            [this] { ui::guarded([this] { zoekprintChange(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
}

void Tcopytouch::FormActivate()
{
    // Rebuilds the name list on each activation, so touch screens added meanwhile appear; names
    // come in record order, and duplicates are not removed.
    TTable* out = outputsTable();
    // The list is made anew; a name typed or chosen before stays in the edit.
    const QString keep = zoekprint->currentText();
    zoekprint->clear();
    if (out && out->Active()) {
        GridHiddenWhile hidden;
        int ni = -1, vi = -1;
        QStringList names;
        for (int r = 1; r <= out->PhysicalCount(); ++r) {
            if (out->isDeletedRecNo(r))
                continue;
            // vi and ni cache the column indexes across all rows; only the first four characters
            // of the version are compared.
            if (text(out, r, "Versie", &vi).left(4) == QLatin1String("ye_1"))
                names << text(out, r, "Naammodule", &ni);
        }
        zoekprint->addItems(names);
    }
    zoekprint->setEditText(keep);
}

void Tcopytouch::forgetChoice()
{
    // Resets everything that zoekprintChange sets, so an earlier source cannot be copied once the
    // name in the box no longer matches a touch screen.
    chosen_.reset();
    tc_grp->setText(QStringLiteral("0"));
    tc_adr->setText(QStringLiteral("0"));
    tc_versie->setText(kOldVersion);
    GroupBox2->setEnabled(false);
    Button1->setVisible(false);
}

void Tcopytouch::zoekprintChange()
{
    // Looks up the text in the box among the undeleted outputs rows by exact module name.
    TTable* out = outputsTable();
    const QString naam = zoekprint->currentText();
    std::optional<touchcopy::Source> found;
    if (out && out->Active() && !naam.isEmpty()) {
        GridHiddenWhile hidden;
        int ni = -1, gi = -1, ai = -1, vi = -1;
        // The last touch-screen row of that name wins.
        for (int r = 1; r <= out->PhysicalCount(); ++r) {
            if (out->isDeletedRecNo(r) || text(out, r, "Naammodule", &ni) != naam)
                continue;
            const QString versie = text(out, r, "Versie", &vi);
            bool gOk = false, aOk = false;
            const int g = text(out, r, "Groep", &gi).toInt(&gOk);
            const int a = text(out, r, "Adres", &ai).toInt(&aOk);
            // A row counts only when it has a "ye_1" version and a group and an address that both
            // read as whole numbers; a later row of the same name that fails this test does not
            // replace an earlier row that passed.
            if (versie.left(4) == QLatin1String("ye_1") && gOk && aOk)
                found = touchcopy::Source{naam, g, a, versie};
        }
    }
    if (!found) {
        // A name of no touch screen leaves nothing of an earlier choice to copy.
        forgetChoice();
        return;
    }
    // The shown fields come from the same row as the stored source, so what the installer sees is
    // what will be copied.
    chosen_ = found;
    tc_adr->setText(QString::number(found->adres));
    tc_grp->setText(QString::number(found->groep));
    tc_versie->setText(found->versie);
    GroupBox2->setEnabled(true);
    Button1->setVisible(true);
}

void Tcopytouch::Button1Click()
{
    // Steps, in order: a chosen source, accepted typed data, open and writable tables, a plan, and
    // then the write. Each refusal before touchcopy::write returns after a single warning.
    Forms& f = forms();
    Shared* m = &shared();
    if (!chosen_) {
        ui::warning(QStringLiteral("Selecteer eerst het touchscreen dat gekopieerd moet worden.\n"
                                   "Er werd niets gekopieerd."),
                    ui::Ok);
        return;
    }
    touchcopy::Target target;
    // checkTyped fills target from the three texts and returns an empty string when it accepts
    // them, otherwise the refusal to show.
    QString refusal = touchcopy::checkTyped(naammodule->text(), groep->text(), adres->text(), &target);
    // The six project tables that the copy works on, handed to plan and to write together.
    const touchcopy::Tables tables{f.conf_lamp->Table1,      f.klok_dom->Table1,       f.Domo_logica->Table1,
                                   f.DispTouch->Table1,      f.toeg_scre_data->Table1, f.touch_screen_knop->Table1};
    if (refusal.isEmpty()) {
        // klok.dbf is opened by the copy; the others are open while a project is.
        for (TTable* t : tables.all()) {
            try {
                if (!t->Active())
                    m->tabelopenen(t);
            } catch (const DbfError& e) {
                refusal = e.message() + QStringLiteral("\nEr werd niets gekopieerd.");
                break;
            }
            // Writability is judged by the owner's write permission on the table's file; the first
            // table that fails stops the loop, and the message names its file.
            if (!QFileInfo(t->filePath()).permission(QFile::WriteOwner)) {
                refusal = QStringLiteral("De tabel %1 is alleen-lezen.\nEr werd niets gekopieerd.")
                              .arg(QFileInfo(t->filePath()).fileName());
                break;
            }
        }
    }
    touchcopy::Plan plan;
    if (refusal.isEmpty()) {
        // plan walks the tables, so the address grid stays hidden while it runs; it fills plan and
        // returns either a refusal or an empty string.
        GridHiddenWhile hidden;
        refusal = touchcopy::plan(tables, *chosen_, target, &plan);
    }
    if (!refusal.isEmpty()) {
        ui::warning(refusal, ui::Ok);
        return;
    }

    bezig->setValue(0);
    bezig->setVisible(true);
    // The creation callback takes the old version from this copy of the chosen source.
    const touchcopy::Source source = *chosen_;
    // write makes the new touch screen's display lines through DispTouch's aanmakenClick, with the
    // typed name, group and address and the old version. It reports its steps to the bar and
    // returns an empty text on success.
    const QString failure = touchcopy::write(
        tables, plan,
        [&] {
            return f.DispTouch->aanmakenClick(target.naam, QString::number(target.groep),
                                              QString::number(target.adres), source.versie);
        },
        [this](int steps) { bezig->setValue(std::min(steps, bezig->maximum())); });
    bezig->setVisible(false);
    // The bus monitor names the new touch screen and its help addresses at once.
    f.proout->adresgeheugenBijwerken();
    // The address memory is updated before the failure check, so the update also runs after a
    // failed write.
    if (!failure.isEmpty()) {
        ui::warning(failure, ui::Ok);
        return;
    }
    // Only a successful copy closes the form; after a failure the choice and the typed data stay
    // in place for another try.
    Button1->setVisible(false);
    Close();
}

} // namespace vtl
