#include "inputs/licht_cel.h"

namespace vtl {

Tlicht_cel::Tlicht_cel(QWidget* parent) : VtlForm(QStringLiteral("Lichtcel"), parent) {}

} // namespace vtl
