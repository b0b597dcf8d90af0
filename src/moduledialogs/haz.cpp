#include "moduledialogs/haz.h"

namespace vtl {

THAZ::THAZ(QWidget* parent) : VtlForm(QStringLiteral("Externe spanningslezer - HAZ"), parent) {}

} // namespace vtl
