#include "touch/toeg_scre_data.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Ttoeg_scre_data::Ttoeg_scre_data(QWidget* parent) : VtlForm(QStringLiteral("toeg_scre_data"), parent)
{
    Table1 = new TTable(QStringLiteral("graf_touch.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
