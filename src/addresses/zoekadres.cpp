#include "addresses/zoekadres.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tzoekadres::Tzoekadres(QWidget* parent) : VtlForm(QStringLiteral("Zoek adressen in alle databases"), parent)
{
    Table1 = new TTable(QStringLiteral("zoekadres.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
