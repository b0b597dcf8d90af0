/*
 * Shows every row and field of graf_touch.dbf in an editable grid through a TableModel, and owns
 * that table, which other windows reach as forms().toeg_scre_data->Table1. The "opties" menu gets
 * four actions, but only "wis record" and "wijzig naam" are connected, each through ui::guarded.
 * Renaming hands the current row's address, group, name and version to the reprog_output window
 * and opens it modally; deleting asks first.
 */
#include "touch/toeg_scre_data.h"

#include "core/forms.h"
#include "dbf/tablemodel.h"
#include "modules/reprog_output.h"
#include "platform/a11y.h"
#include "platform/screenfit.h"
#include "platform/ui.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

Ttoeg_scre_data::Ttoeg_scre_data(QWidget* parent) : VtlForm(QStringLiteral("toeg_scre_data"), parent)
{
    Table1 = new TTable(QStringLiteral("graf_touch.dbf"), this);
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    DBGrid1->setModel(gridModel);
    a11y::name(DBGrid1, QStringLiteral("Schermen van de touchscreens"));
    // Name, group, address and screen number side by side, each as wide as it needs.
    screenfit::fitColumns(DBGrid1, 4);
    auto* lay = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    QMenu* opties = MainMenu1->addMenu(QStringLiteral("opties"));
    wisrecord1 = opties->addAction(QStringLiteral("wis record"));
    // The action is hidden from the menu, yet its handler stays connected below.
    wisrecord1->setVisible(false);
    wisscreenmodule1 = opties->addAction(QStringLiteral("wis screen module"));
    wijzignaam1 = opties->addAction(QStringLiteral("wijzig naam"));
    wijzigprintnummer1 = opties->addAction(QStringLiteral("wijzig printnummer"));
    connect(wisrecord1, &QAction::triggered, this, [this] { ui::guarded([this] { wisrecord1Click(); }); });
    connect(wijzignaam1, &QAction::triggered, this, [this] { ui::guarded([this] { wijzignaam1Click(); }); });
    lay->addWidget(DBGrid1);
}

void Ttoeg_scre_data::wijzignaam1Click()
{
    // Both handlers return silently on a closed or empty table, so there is always a current row
    // to read or delete.
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Treprog_output* r = forms().reprog_output;
    r->oudadres = Table1->FieldByName(QStringLiteral("adres")).AsString();
    r->oudgroep = Table1->FieldByName(QStringLiteral("groep")).AsString();
    r->oudenaam = Table1->FieldByName(QStringLiteral("Naammodule")).AsString();
    r->oudeversie = Table1->FieldByName(QStringLiteral("versie")).AsString();
    // The four old values and terugsoort are all set before ShowModal, so the dialog has them when
    // it opens.
    r->terugsoort = QStringLiteral("tschermen");
    r->ShowModal();
}

void Ttoeg_scre_data::wisrecord1Click()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    // Only an explicit Yes deletes the current row; any other answer leaves the table as it was.
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) == ui::Yes)
        Table1->Delete();
}

} // namespace vtl
