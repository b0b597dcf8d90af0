/*
 * Builds the version reference window: a grid showing the rows of versie.dbf through a table
 * model, laid out to fill the window.
 */
#include "app/versie_ref.h"

#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tversie_ref::Tversie_ref(QWidget* parent) : VtlForm(QStringLiteral("versie_ref"), parent)
{
    Table1 = new TTable(QStringLiteral("versie.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
}

} // namespace vtl
