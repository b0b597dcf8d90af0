#include "touch/disptouch.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

TDispTouch::TDispTouch(QWidget* parent) : VtlForm(QStringLiteral("Touchscreen Display"), parent)
{
    Table1 = new TTable(QStringLiteral("disptouch.dbf"), this);
    domodata = new QTableView(this);
    domodata->setObjectName(QStringLiteral("domodata"));
    gridModel = new TableModel(Table1, this);
    domodata->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(domodata);
}

} // namespace vtl
