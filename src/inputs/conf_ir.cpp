#include "inputs/conf_ir.h"

#include "dbf/tablemodel.h"
#include "platform/a11y.h"

#include <QTableView>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vtl {

TConf_ir::TConf_ir(QWidget* parent) : VtlForm(QStringLiteral("Infrarood RC5"), parent)
{
    Table1 = new TTable(QStringLiteral("rc5.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
    Zoek_ir = new QLineEdit(this);
    a11y::name(Zoek_ir, QStringLiteral("Ontvanger"));
    lay->addWidget(Zoek_ir);
}

} // namespace vtl
