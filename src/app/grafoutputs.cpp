#include "app/grafoutputs.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tgrafoutputs::Tgrafoutputs(QWidget* parent) : VtlForm(QStringLiteral("Supervisiescherm"), parent)
{
    Table1 = new TTable(QStringLiteral("grafout.dbf"), this);
    Table2 = new TTable(QStringLiteral("graftree.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
