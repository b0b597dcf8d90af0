#include "touch/touch_screen_knop.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Ttouch_screen_knop::Ttouch_screen_knop(QWidget* parent) : VtlForm(QStringLiteral("Touchscreen Knoppen"), parent)
{
    Table1 = new TTable(QStringLiteral("knop_touch.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
