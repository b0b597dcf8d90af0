#include "addresses/zoekadres.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tzoekadres::Tzoekadres(QWidget* parent) : VtlForm(QStringLiteral("Zoek een adres in alle databases"), parent)
{
    Table1 = new TTable(QStringLiteral("zoekadres.dbf"), this);
    zoekadrgrid = new QTableView(this);
    zoekadrgrid->setObjectName(QStringLiteral("zoekadrgrid"));
    gridModel = new TableModel(Table1, this);
    zoekadrgrid->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(zoekadrgrid);
}

} // namespace vtl
