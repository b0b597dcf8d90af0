#include "touch/disptouch.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

TDispTouch::TDispTouch(QWidget* parent) : VtlForm(QStringLiteral("Touchscreen Display"), parent)
{
    Table1 = new TTable(QStringLiteral("disptouch.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
