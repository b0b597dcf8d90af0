#include "moduledialogs/gux.h"

namespace vtl {

TGUX::TGUX(QWidget* parent) : VtlForm(QStringLiteral("Bewegingsmelder - GUX"), parent) {}

} // namespace vtl
