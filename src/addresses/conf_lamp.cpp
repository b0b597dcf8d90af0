#include "addresses/conf_lamp.h"

#include "dbf/tablemodel.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tconf_lamp::Tconf_lamp(QWidget* parent) : VtlForm(QStringLiteral("Configuratie Lampen"), parent)
{
    Table1 = new TTable(QStringLiteral("Outputs.DBF"), this);
    Table2 = new TTable(QStringLiteral("outputs1.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    a11y::name(DBGrid1, QStringLiteral("Adressen"));
    // Name, contact, group and address side by side, each as wide as it needs.
    screenfit::fitColumns(DBGrid1, 4);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
    // Room for the fitted columns before they are measured on the shown rows.
    resize(900, 420);
}

} // namespace vtl
