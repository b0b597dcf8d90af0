/*
 * Two steps send a run that is already built. sendRefusal checks in a fixed order and returns the
 * first reason sending is impossible. sendRun calls it first, then splits the bytes into two-byte
 * telegrams. Each telegram is put into shared().zendbuffer and pushed out with SendrClick. A
 * bus::LinkError stops the loop and reports how many whole units went out.
 */
#include "touch/touch_send.h"

#include "core/forms.h"
#include "core/shared.h"
#include "bus/link.h"
#include "logic/programming_run.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QRadioButton>

namespace vtl::touch {

QString sendRefusal()
{
    const QString none = QStringLiteral("\nEr werd niets verzonden.");
    if (!shared().linkSettings)
        return QStringLiteral("Er is geen verbinding ingesteld.") + none;
    const LinkSettings cfg = shared().linkSettings();
    if (cfg.nocom)
        return QStringLiteral("Er is op deze PC geen verbinding beschikbaar (Configuratiescherm).") + none;
    if (!cfg.comOn)
        return QStringLiteral("Het verzenden staat uit in het Configuratiescherm.") + none;
    if (!cfg.rsnieuw && !cfg.rsoud && !cfg.tcpip)
        return QStringLiteral("Er is geen verbinding gekozen in het Configuratiescherm.") + none;
    if (logic::ProgrammingRun::busy())
        return logic::ProgrammingRun::busyMessage();
    return {};
}

bool sendRun(const QByteArray& bytes, const SendOptions& o)
{
    if (const QString why = sendRefusal(); !why.isEmpty()) {
        ui::error(why);
        return false;
    }
    Shared* m = &shared();
    // Clamped to at least 1 so the unit division and modulo below never divide by zero.
    const int perUnit = std::max(1, o.telegramsPerUnit);
    // An odd trailing byte is never sent: 9 bytes give 4 telegrams, and with perUnit 3 that is 1
    // whole unit.
    const int telegrams = int(bytes.size() / 2);
    const int units = telegrams / perUnit;
    int sent = 0;
    try {
        if (o.clearMonitorFirst)
            m->MonleegClick();
        for (; sent < telegrams; ++sent) {
            m->zendbuffer = bytes.mid(2 * sent, 2);
            m->SendrClick();
            // The progress callback fires only when a unit completes. A trailing partial unit
            // never steps it.
            if ((sent + 1) % perUnit == 0 && o.afterUnit)
                o.afterUnit();
        }
    } catch (const bus::LinkError& e) {
        // `sent` is the index of the failing telegram, so sent / perUnit counts only whole units.
        // A failure at telegram 7 with perUnit 3 reports 2 units.
        ui::error(QStringLiteral("Het verzenden is gestopt: %1\nEr werden %2 van de %3 %4 verzonden.")
                      .arg(e.message())
                      .arg(sent / perUnit)
                      .arg(units)
                      .arg(o.unitName.isEmpty() ? QStringLiteral("telegrammen") : o.unitName));
        return false;
    }
    return true;
}

} // namespace vtl::touch
