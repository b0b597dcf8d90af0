// What the cycle windows may write: a line of a relay block's cycle, "Start Cyclus" (line 20)
// or "Cyclus1".."Cyclus32" (lines 21..52). No GUI.
#pragma once
#include <QString>

namespace vtl {
class TTable;
}

namespace vtl::logic {

// Empty when record `recno` of outlogic.dbf is such a line; else a Dutch refusal.
QString cycleLineError(const TTable& t, int recno);

// The series list's prefixes: relay modules, help addresses, dimmers.
bool inSeriesList(const QString& versie);
// "groep,  adres,  naam,  versie"
QString seriesItem(const QString& groep, const QString& adres, const QString& naam, const QString& versie);

} // namespace vtl::logic
