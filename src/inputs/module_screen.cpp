/*
 * Helpers the older module screens share: a guard that hides a grid for its lifetime, table
 * opening that turns an engine error into a message, range-checked whole numbers, and the address
 * check and command send a screen does before it talks to a module.
 */
#include "inputs/module_screen.h"

#include "bus/telegram.h"
#include "dbf/table.h"
#include "logic/programming_run.h"
#include "platform/ui.h"

#include <QWidget>

namespace vtl::screen {

GridHidden::GridHidden(QWidget* grid) : grid_(grid)
{
    if (grid_)
        grid_->setVisible(false);
}

// The grid is made visible again whatever its state was before; a null grid is ignored.
GridHidden::~GridHidden()
{
    if (grid_)
        grid_->setVisible(true);
}

bool openTable(TTable* t)
{
    if (t->Active())
        return true;
    try {
        t->Open();
    } catch (const DbfError& e) {
        ui::warning(e.message(), ui::Yes);
        return false;
    }
    return true;
}

std::optional<int> wholeIn(const QString& text, int lo, int hi)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < lo || v > hi)
        return std::nullopt;
    return v;
}

std::optional<BusAddress> moduleAddress(const QString& adres, const QString& groep, const QString& what,
                                        const QString& chooseFirst)
{
    // Only both fields blank counts as nothing chosen. One blank field fails the number check
    // below, e.g. address "" with group "3".
    if (adres.trimmed().isEmpty() && groep.trimmed().isEmpty()) {
        ui::warning(chooseFirst, ui::Yes);
        return std::nullopt;
    }
    const auto a = wholeIn(adres, 0, 255);
    const auto g = wholeIn(groep, 0, 15);
    if (!a || !g) {
        ui::warning(QStringLiteral("%1 heeft geen geldig busadres: het adres (\"%2\") moet een geheel getal van 0 tot "
                                   "255 zijn en de groep (\"%3\") een geheel getal van 0 tot 15.\nEr is niets verzonden.")
                        .arg(what, adres, groep),
                    ui::Yes);
        return std::nullopt;
    }
    return BusAddress{*a, *g};
}

bool sendModuleCommand(int code, const BusAddress& a)
{
    // The four-byte command goes out as two telegrams: bytes 0-1, then bytes 2-3.
    const QByteArray t = bus::ModuleCommand(code, a.adres, a.groep);
    return logic::ProgrammingRun::sendTelegrams({t.left(2), t.mid(2, 2)}, true);
}

} // namespace vtl::screen
