/*
 * Checks that a record is a cycle line of a Y_1 relay module, and builds the prefix filter and the
 * text of the items in the series list.
 */
#include "logic/cycle_entry.h"

#include "dbf/table.h"
#include "logic/logic_lines.h"

namespace vtl::logic {

QString cycleLineError(const TTable& t, int recno)
{
    // A closed table, a recno of 0 or less, or an unreadable line all get the "no line chosen"
    // refusal.
    const auto l = t.Active() && recno > 0 ? readLine(t, recno) : std::nullopt;
    if (!l)
        return QStringLiteral("Er is geen lijn van een cyclus gekozen; er werd niets ingevuld.");
    const bool ok = l->actienr >= 20 && l->actienr <= 52 && l->versie.startsWith(QLatin1String("Y_1")) &&
                    (l->actienr == 20 ? isCycleStart(l->actienaam) : isCycleName(l->actienaam));
    if (!ok)
        return QStringLiteral("De lijn \"%1\" (%2) hoort niet bij een cyclus: alleen de lijnen 20 tot 52 van een "
                              "relaismodule kunnen zo ingevuld worden.\nEr werd niets ingevuld.")
            .arg(l->actienaam, l->naammodule);
    return {};
}

bool inSeriesList(const QString& versie)
{
    for (const char* p : {"Y_1", "Hul", "HOL5T", "XOT", "Y_2"})
        if (versie.startsWith(QLatin1String(p)))
            return true;
    return false;
}

QString seriesItem(const QString& groep, const QString& adres, const QString& naam, const QString& versie)
{
    const QString sep = QStringLiteral(",  ");
    // Only group and address are trimmed; for example, " 3", " 12", "Lamp", "Y_1" gives "3,  12,
    // Lamp,  Y_1".
    return groep.trimmed() + sep + adres.trimmed() + sep + naam + sep + versie;
}

} // namespace vtl::logic
