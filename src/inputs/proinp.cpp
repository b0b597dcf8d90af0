#include "inputs/proinp.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

TProinp::TProinp(QWidget* parent) : VtlForm(QStringLiteral("Drukknoppendatabase"), parent)
{
    Table1 = new TTable(QStringLiteral("inputs.dbf"), this);
    dbgrid1 = new QTableView(this);
    dbgrid1->setObjectName(QStringLiteral("dbgrid1"));
    gridModel = new TableModel(Table1, this);
    dbgrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(dbgrid1);
}

} // namespace vtl
