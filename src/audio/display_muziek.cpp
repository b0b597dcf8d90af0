#include "audio/display_muziek.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tdisplay_muziek::Tdisplay_muziek(QWidget* parent) : VtlForm(QStringLiteral("Muziek Versterker/Display"), parent)
{
    Table1 = new TTable(QStringLiteral("muziek.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
