#include "inputs/proinp.h"

#include "dbf/tablemodel.h"
#include "platform/a11y.h"

#include <QTableView>
#include <QComboBox>
#include <QVBoxLayout>

namespace vtl {

TProinp::TProinp(QWidget* parent) : VtlForm(QStringLiteral("Ingangen Database"), parent)
{
    Table1 = new TTable(QStringLiteral("inputs.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
    zoekprint = new QComboBox(this);
    zoekprint->setEditable(true);
    a11y::name(zoekprint, QStringLiteral("Drukknopprint"));
    lay->addWidget(zoekprint);
}

} // namespace vtl
