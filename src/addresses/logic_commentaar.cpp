/*
 * Edits the describing text of a module's AND, OR or cycle function, kept in fields rubriek2,
 * rubriek3 and rubriek4 of a row in the outputs table on the conf_lamp form. setUp must come
 * first: it remembers the current row number with that row's Naammodule, Groep and Adres, and
 * leaves only the chosen function's edit visible. FormActivate and bewarenClick both go through
 * boundRow, which refuses the row once it is gone, deleted or holds another module. Saving posts
 * the texts, puts the address database window's grid back on its earlier row and reloads the logic
 * windows that show these comments.
 */
#include "addresses/logic_commentaar.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/gridcursor.h"
#include "logic/and_blok.h"
#include "logic/legedomo.h"
#include "logic/or_blok.h"
#include "dbf/table.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

TTable* outputs()
{
    return forms().conf_lamp->Table1;
}

// Reads a field of any record by number without moving the table's cursor; a field the table lacks
// reads as empty, so it never matches a non-empty remembered value.
QString text(TTable* t, int recno, const char* field)
{
    bool found = false;
    const TField f = t->FindField(QLatin1String(field), &found);
    return found ? t->valueAtRecNo(recno, f.index()) : QString();
}

} // namespace

Tlogic_commentaar::Tlogic_commentaar(QWidget* parent) : VtlForm(QStringLiteral("Commentaar Logische Functies"), parent)
{
    auto* lay = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    Bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Afsluiten1 = Bestand->addAction(QStringLiteral("Afsluiten"));

    GroupBox1 = new QGroupBox(QStringLiteral("Geef een omschrijving voor de geselecteerde functie"), this);
    auto* g = new QGridLayout(GroupBox1);
    // Builds one label and edit pair on grid row r, the edit starting as "-"; the edit is returned
    // and the label comes back through the pointer.
    auto row = [this, g](const QString& caption, const char* name, int r, QLabel** label) {
        *label = new QLabel(caption, GroupBox1);
        auto* e = new QLineEdit(QStringLiteral("-"), GroupBox1);
        e->setObjectName(QLatin1String(name));
        a11y::buddy(*label, e);
        g->addWidget(*label, r, 0);
        g->addWidget(e, r, 1);
        return e;
    };
    and_comment = row(QStringLiteral("And"), "and_comment", 0, &and_veld);
    or_comment = row(QStringLiteral("Or"), "or_comment", 1, &or_veld);
    cyclus_comment = row(QStringLiteral("Cyclus"), "cyclus_comment", 2, &cyclus_veld);
    lay->addWidget(GroupBox1);

    bewaren = new QPushButton(QStringLiteral("Bewaren"), this);
    bewaren->setDefault(true);
    bewaren->setAutoDefault(true);
    connect(bewaren, &QPushButton::clicked, this, [this] { ui::guarded([this] { bewarenClick(); }); });
    lay->addWidget(bewaren);
}

void Tlogic_commentaar::setUp(Function f)
{
    TTable* t = outputs();
    // Record 0 stands for no bound row: an inactive or empty table leaves it 0, and boundRow then
    // refuses every read and write.
    recno_ = t->Active() && !t->IsEmpty() ? t->RecNo() : 0;
    if (recno_) {
        naam_ = t->FieldByName(QStringLiteral("Naammodule")).AsString();
        groep_ = t->FieldByName(QStringLiteral("Groep")).AsString();
        adres_ = t->FieldByName(QStringLiteral("Adres")).AsString();
    }
    QLineEdit* edits[] = {and_comment, or_comment, cyclus_comment};
    QLabel* labels[] = {and_veld, or_veld, cyclus_veld};
    // The arrays follow the enum order And, Or, Cyclus, so f indexes them directly; the other two
    // edits are hidden while their labels are only greyed.
    for (int i = 0; i < 3; ++i) {
        edits[i]->setVisible(i == f);
        labels[i]->setEnabled(i == f);
    }
    edits[f]->setFocus();
}

int Tlogic_commentaar::boundRow() const
{
    TTable* t = outputs();
    // A row number past the physical count, or a deleted record, can no longer hold the module.
    if (!recno_ || !t->Active() || recno_ > t->PhysicalCount() || t->isDeletedRecNo(recno_))
        return 0;
    // The same row number holding a different name, group or address also counts as gone.
    if (text(t, recno_, "Naammodule") != naam_ || text(t, recno_, "Groep") != groep_ || text(t, recno_, "Adres") != adres_)
        return 0;
    return recno_;
}

void Tlogic_commentaar::FormActivate()
{
    TTable* t = outputs();
    const int r = boundRow();
    if (!r)
        return;
    // When the row is gone the edits keep whatever they showed before.
    and_comment->setText(text(t, r, "rubriek2"));
    or_comment->setText(text(t, r, "rubriek3"));
    cyclus_comment->setText(text(t, r, "rubriek4"));
}

void Tlogic_commentaar::bewarenClick()
{
    Tproout* p = forms().proout;
    TTable* t = outputs();
    // Asked from the address database window, or from a logic window over it.
    const bool fromLogic = QApplication::activeWindow() != p;
    const int r = boundRow();
    if (!r) {
        ui::warning(QStringLiteral("De module van dit commentaar bestaat niet meer."));
        return;
    }
    // The grid stays hidden while the cursor jumps to the comment's row and back, and is shown
    // again only once it is repositioned.
    p->DBGrid1->setVisible(false);
    t->setRecNo(r);
    t->FieldByName(QStringLiteral("rubriek2")).setAsString(and_comment->text());
    t->FieldByName(QStringLiteral("rubriek3")).setAsString(or_comment->text());
    t->FieldByName(QStringLiteral("rubriek4")).setAsString(cyclus_comment->text());
    // Naamkontak also gets the text of the one edit setUp left shown; isHidden reads the explicit
    // hide flag that setUp set.
    QLineEdit* shown = nullptr;
    for (QLineEdit* e : {and_comment, or_comment, cyclus_comment})
        if (!e->isHidden())
            shown = e;
    if (shown)
        t->FieldByName(QStringLiteral("Naamkontak")).setAsString(shown->text());
    t->Post();
    Close();
    if (fromLogic) {
        // Asked from the wizard or an editor: the wizard finds its module again and may send,
        // the editors' choosers show the new comment.
        forms().legedomo->zoeklegeChange();
        forms().legedomo->zenden->setVisible(true);
        forms().and_blok->laadadressenClick();
        forms().or_blok->laadadressenClick();
    }
    // Back to the row the address database window stood on.
    const int back = p->terugrecord;
    // terugrecord is used only when it names a live row; otherwise the cursor stays on the
    // comment's row.
    if (back >= 1 && back <= t->PhysicalCount() && !t->isDeletedRecNo(back))
        t->setRecNo(back);
    // The grid shows it with the ten rows after it.
    GridCursor::showFollowing(p->DBGrid1, 10);
    p->DBGrid1->setVisible(true);
    p->helplijnladenClick();
    forms().legedomo->stap4->setVisible(true);
}

} // namespace vtl
