#include "inputs/proinp.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

TProinp::TProinp(QWidget* parent) : VtlForm(QStringLiteral("Ingangen Database"), parent)
{
    Table1 = new TTable(QStringLiteral("inputs.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
