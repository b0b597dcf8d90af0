#include "moduledialogs/qor.h"

#include "dbf/tablemodel.h"
#include "platform/a11y.h"

#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

TQOR::TQOR(QWidget* parent) : VtlForm(QStringLiteral("Ingangsmodules - QOR"), parent)
{
    qortable = new TTable(QStringLiteral("qor.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(qortable, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
    zoekprint = new QLineEdit(this);
    a11y::name(zoekprint, QStringLiteral("Module (adres,naam)"));
    lay->addWidget(zoekprint);
}

} // namespace vtl
