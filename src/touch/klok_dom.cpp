#include "touch/klok_dom.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tklok_dom::Tklok_dom(QWidget* parent) : VtlForm(QStringLiteral("Klok Touchscreen"), parent)
{
    Table1 = new TTable(QStringLiteral("klok.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
