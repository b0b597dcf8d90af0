#include "addresses/conf_lamp.h"

#include "dbf/tablemodel.h"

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
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
