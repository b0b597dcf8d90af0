#include "moduledialogs/haz.h"
#include "platform/screenfit.h"

#include "core/forms.h"
#include "bus/telegram.h"
#include "logic/domo_logica.h"
#include "moduledialogs/moduleblock.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace vtl {

THAZ::THAZ(QWidget* parent) : MotionWindow(QStringLiteral("Externe Spanningen Inlezen - HAZ"), true, parent)
{
    selectBox->setTitle(QStringLiteral("Selecteer de HAZ module"));
    zoekprint->setEditText(QStringLiteral("Selecteer HAZ module"));
    zoekprint->setToolTip(QStringLiteral("Selecteer een HAZ module"));
    vptoggle->setToolTip(QStringLiteral("Vul de geselecteerde lijn in met de functie Toggle."));
    vpset->setToolTip(QStringLiteral("Vul de geselecteerde lijn in met de functie Set."));
    vpreset->setToolTip(QStringLiteral("Vul de geselecteerde lijn in met de functie Reset."));
    // As tall as a laptop screen: the content scrolls where the screen is smaller, the menu stays.
    screenfit::scrollable(this);
}

int THAZ::timerCode(int n) const
{
    const int i = pairIndex(n);
    return i < 0 ? 0 : 302 + i;
}

int THAZ::dimCode(int n) const
{
    const int i = pairIndex(n);
    return i < 0 ? 0 : 314 + i;
}

void THAZ::factoryProgramming()
{
    // The module row and the whole block are checked before the first telegram: a module that
    // cannot be programmed completely gets nothing, with one warning.
    moduledialogs::FieldCheck check;
    const auto id = module(check);
    if (!check.passOrShow())
        return;
    if (!moduleRowByAddress(id->groep, id->adres)
        || moduledialogs::ModuleBlock::find(*logicTable(), forms().Domo_logica->locator, id->groep, id->adres, 0, 10)
               .empty()) {
        moduledialogs::warnNotFound();
        return;
    }
    // Every value of the four saves is checked before the factory telegrams go out.
    const auto recs = moduledialogs::ModuleBlock::find(*logicTable(), forms().Domo_logica->locator, id->groep,
                                                       id->adres, 2, 8);
    check.number(pulsaantal->text(), QStringLiteral("Timer waarde"), 0, 255);
    std::vector<moduledialogs::LineRef> lines;
    for (int n = 1; n <= 8; ++n)
        lines.push_back({moduledialogs::LineRef::Address, n});
    planLines(lines, recs, *id, check);
    if (!check.passOrShow())
        return;
    // The run is built whole (every record written) before its first telegram: factory address,
    // parameters, timer, lines 1-4, lines 5-8, in that order, without emptying the monitor.
    using moduledialogs::LineRef;
    QList<QByteArray> run = moduledialogs::telegramsOf(bus::FactoryAddress(factoryAddress()));
    auto add = [&run](const std::optional<QList<QByteArray>>& part) {
        if (part)
            run += *part;
        return part.has_value();
    };
    // The parameters, the timer and both groups are one change: when a part is refused (it says
    // why), nothing of the others stays written either, and nothing is sent.
    bool partRefused = false;
    const QString failed = TableTransaction::runAsOne({logicTable()}, [&](TableTransaction&) {
        if (!add(prepareParameters(parameterBits())) || !add(prepareTimer())
            || !add(prepareGroup(2, {{LineRef::Address, 1}, {LineRef::Address, 2}, {LineRef::Address, 3},
                                     {LineRef::Address, 4}}))
            || !add(prepareGroup(6, {{LineRef::Address, 5}, {LineRef::Address, 6}, {LineRef::Address, 7},
                                     {LineRef::Address, 8}}))) {
            partRefused = true;
            throw DbfError(QString());
        }
    });
    if (partRefused)
        return;
    if (!failed.isEmpty()) {
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
        return;
    }
    sendRun(run, false);
}

} // namespace vtl
