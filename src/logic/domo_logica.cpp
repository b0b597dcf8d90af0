#include "logic/domo_logica.h"

#include "addresses/conf_lamp.h"
#include "app/forms.h"
#include "dbf/tablemodel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

TDomo_logica::TDomo_logica(QWidget* parent) : VtlForm(QStringLiteral("Logische Database"), parent)
{
    Table1 = new TTable(QStringLiteral("outlogic.dbf"), this);
    domodata = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    domodata->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(domodata);
}

void TDomo_logica::help_ladenClick()
{
    // The selectors come with the logic window; callers rely on where outputs.dbf is left.
    TTable* outputs = forms().conf_lamp->Table1;
    if (!outputs->Active())
        outputs->Open();
    outputs->Last();
}

} // namespace vtl
