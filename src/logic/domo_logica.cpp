#include "logic/domo_logica.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

TDomo_logica::TDomo_logica(QWidget* parent) : VtlForm(QStringLiteral("Logische Database"), parent)
{
    Table1 = new TTable(QStringLiteral("outlogic.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
