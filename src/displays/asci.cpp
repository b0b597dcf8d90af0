#include "displays/asci.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tasci::Tasci(QWidget* parent) : VtlForm(QStringLiteral("Ascii"), parent)
{
    ascii = new TTable(QStringLiteral("ascii.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(ascii, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
