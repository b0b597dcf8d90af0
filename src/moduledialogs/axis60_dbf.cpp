/*
 * Builds an empty form titled "axis60_dbf", passing only that title and the parent on.
 */
#include "moduledialogs/axis60_dbf.h"

namespace vtl {

Taxis60_dbf::Taxis60_dbf(QWidget* parent) : VtlForm(QStringLiteral("axis60_dbf"), parent) {}

} // namespace vtl
