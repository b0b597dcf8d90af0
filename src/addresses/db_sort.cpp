#include "addresses/db_sort.h"

namespace vtl {

Tdb_sort::Tdb_sort(QWidget* parent) : VtlForm(QStringLiteral("Sorteer uitgangen database"), parent) {}

} // namespace vtl
