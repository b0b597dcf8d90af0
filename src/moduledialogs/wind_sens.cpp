#include "moduledialogs/wind_sens.h"

namespace vtl {

TWindsens::TWindsens(QWidget* parent) : VtlForm(QStringLiteral("Vantrel Windsensoren"), parent) {}

} // namespace vtl
