// Names of modules by group and address from the address cache (Shared::adresgeheugen), for the
// bus monitor: a table by group and address instead of a walk over the cache per telegram.
#pragma once
#include <QString>

namespace vtl {

struct Shared;
class TTable;

// The name in rows 1..adresgeheugenaantal of the cache at group 0..15 and address 0..255: the
// last matching row wins; empty when none matches. The table is built again when the count
// changes, after adresgeheugenGewijzigd(), for another shared state, and when the row it names
// no longer holds that group and address.
QString adresNaam(const Shared& s, int groep, int adres);
// Whoever fills or rewrites rows of the cache calls this afterwards.
void adresgeheugenGewijzigd();

// Fills the cache from the live records of outputs.dbf in file order: every record with an
// address or a group (a record with both blank is left out), up to the capacity. Reads the file
// without moving the table's cursor; the current record's pending edit is read as it stands.
// Returns how many records found no room in the cache.
int adresgeheugenLaden(Shared& s, const TTable& outputs);

} // namespace vtl
