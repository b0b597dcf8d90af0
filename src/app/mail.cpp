#include "app/mail.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tmail::Tmail(QWidget* parent) : VtlForm(QStringLiteral("Email"), parent)
{
    Table1 = new TTable(QStringLiteral("mail.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

void Tmail::leesgegClick() {}

void Tmail::zendClick() {}

} // namespace vtl
