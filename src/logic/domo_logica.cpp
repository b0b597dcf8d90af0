#include "logic/domo_logica.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

TDomo_logica::TDomo_logica(QWidget* parent) : VtlForm(QStringLiteral("Logische Database"), parent)
{
    Table1 = new TTable(QStringLiteral("outlogic.dbf"), this);
    domodata = new QTableView(this);
    domodata->setObjectName(QStringLiteral("domodata"));
    gridModel = new TableModel(Table1, this);
    domodata->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(domodata);
}

} // namespace vtl
