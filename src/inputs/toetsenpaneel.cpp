#include "inputs/toetsenpaneel.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

TToetsenpaneel::TToetsenpaneel(QWidget* parent) : VtlForm(QStringLiteral("Toetsenpaneel"), parent)
{
    Table1 = new TTable(QStringLiteral("toets.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
