#include "moduledialogs/temp_qyd.h"

namespace vtl {

TQYD::TQYD(QWidget* parent) : VtlForm(QStringLiteral("Temperatuursensop - QYD"), parent) {}

} // namespace vtl
