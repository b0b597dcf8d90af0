#include "moduledialogs/axis.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Taxis::Taxis(QWidget* parent) : VtlForm(QStringLiteral("Axis Alarmcentrale"), parent)
{
    Table1 = new TTable(QStringLiteral("axis.dbf"), this);
    Table2 = new TTable(QStringLiteral("axisout.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
