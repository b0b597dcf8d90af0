#include "displays/klok_disp.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tklok_disp::Tklok_disp(QWidget* parent) : VtlForm(QStringLiteral("Klok Display"), parent)
{
    Table1 = new TTable(QStringLiteral("klokdisp.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
