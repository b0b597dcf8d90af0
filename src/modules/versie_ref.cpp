/*
 * Shows the rows of versie.dbf in a grid through a TableModel, with a save button that posts the
 * row being edited.
 */
#include "modules/versie_ref.h"

#include "dbf/tablemodel.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"
#include "platform/ui.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tversie_ref::Tversie_ref(QWidget* parent) : VtlForm(QStringLiteral("versie_ref"), parent)
{
    Table1 = new TTable(QStringLiteral("versie.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    a11y::name(DBGrid1, QStringLiteral("Versies"));
    screenfit::fitColumns(DBGrid1, 4);
    Button1 = new QPushButton(QStringLiteral("Bewaar"), this);
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
    lay->addWidget(Button1);
    // Room for the fitted columns before they are measured on the shown rows.
    resize(640, 480);
}

void Tversie_ref::Button1Click()
{
    // Posting only happens for an open table in edit or insert state, so a click with no pending
    // change does nothing.
    if (Table1->Active() && (Table1->state() == TTable::dsEdit || Table1->state() == TTable::dsInsert))
        Table1->Post();
}

void Tversie_ref::FormClose()
{
    // Close followed by Open leaves the table active once the form shuts, rather than closed.
    Table1->Close();
    Table1->Open();
}

} // namespace vtl
