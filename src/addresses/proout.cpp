#include "addresses/proout.h"

#include "addresses/conf_lamp.h"
#include "app/forms.h"
#include "app/sdimain.h"
#include "dbf/table.h"
#include "dbf/tablemodel.h"
#include "platform/ui.h"

#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tproout::Tproout(QWidget* parent) : VtlForm(QStringLiteral("Adressen Database"), parent)
{
    auto* lay = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (Tconf_lamp* holder = forms().conf_lamp) {
        auto* model = new TableModel(holder->Table1, DBGrid1);
        model->setColumns({{QStringLiteral("NAAMMODULE"), QStringLiteral("Naam Module")},
                           {QStringLiteral("NAAMKONTAK"), QStringLiteral("Naam Contact")},
                           {QStringLiteral("GROEP"), QStringLiteral("Groep")},
                           {QStringLiteral("ADRES"), QStringLiteral("Adres")},
                           {QStringLiteral("VERSIE"), QStringLiteral("Versie")},
                           {QStringLiteral("res1"), QStringLiteral("0")}});
        DBGrid1->setModel(model);
    }
    lay->addWidget(DBGrid1, 1);
    progvlag = new QLineEdit(QStringLiteral("176"), this);
    progvlag->setToolTip(QStringLiteral("176 invullen voor nieuwste modules"));
    progvlag->setVisible(false);
    lay->addWidget(progvlag);
    buildAanmaakMenus();
}

void Tproout::opstart1Click()
{
    Tmainform* m = forms().mainform;
    TTable* table = forms().conf_lamp->Table1;
    terugrecord = table->Active() ? table->RecNo() : 0;
    DBGrid1->setVisible(false);
    if (!table->Active())
        table->Open();
    TField naam = table->FieldByName(QStringLiteral("Naammodule"));
    TField groep = table->FieldByName(QStringLiteral("Groep"));
    TField adres = table->FieldByName(QStringLiteral("Adres"));

    int n = 0;
    int beyond = 0;   // rows the cache has no room for
    table->First();
    while (!table->IsEmpty() && !table->Eof()) {
        // Blank means an empty field, not 0: a module at group 0, address 0 stays.
        if (adres.AsString().trimmed().isEmpty() && groep.AsString().trimmed().isEmpty()) {
            const int deleted = table->RecNo();
            table->Delete();
            // After deleting the last row the cursor falls back on the row before it.
            if (table->IsEmpty() || table->RecNo() < deleted)
                break;
            continue;
        }
        if (n < Tmainform::kCacheCapacity) {
            ++n;
            AdresRij& row = m->adresgeheugen[size_t(n)];
            row.naammodule = naam.AsString();
            row.groep = groep.AsInteger();
            row.adres = adres.AsInteger();
        } else {
            ++beyond;
        }
        table->Next();
    }
    m->adresgeheugenaantal = n;
    retourClick();
    if (beyond > 0)
        ui::warning(QStringLiteral("Het adresgeheugen bevat ten hoogste %1 adressen; de %2 adressen na het "
                                   "%1ste worden in de busmonitor niet met hun naam getoond.")
                        .arg(Tmainform::kCacheCapacity)
                        .arg(beyond));
}

void Tproout::retourClick()
{
    TTable* table = forms().conf_lamp->Table1;
    DBGrid1->setVisible(false);
    if (!table->Active())
        table->Open();
    auto stepToRemembered = [&] {
        while (!table->Eof() && table->RecNo() != terugrecord)
            table->Next();
    };
    table->First();
    stepToRemembered();
    // Brings the row into the grid's view from both sides.
    table->MoveBy(10);
    table->MoveBy(-10);
    stepToRemembered();
    DBGrid1->setVisible(true);
    // Loading the current row into the window (helplijnladenClick) comes with the parameter boxes.
}

void Tproout::statuslijst2Click()
{
    // The next module of the installation status list: added with the status list.
}

} // namespace vtl
