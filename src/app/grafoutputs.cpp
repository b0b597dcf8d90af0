#include "app/grafoutputs.h"

#include "dbf/tablemodel.h"
#include "platform/ui.h"

#include <QTimer>

#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Tgrafoutputs::Tgrafoutputs(QWidget* parent) : VtlForm(QStringLiteral("Vantrel Grafisch overzicht van de installatie"), parent)
{
    Table1 = new TTable(QStringLiteral("grafout.dbf"), this);
    Table2 = new TTable(QStringLiteral("graftree.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);

    // Part of the TCP receive cycle: enabled from creation.
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });
    Timer1->start();
}

} // namespace vtl
