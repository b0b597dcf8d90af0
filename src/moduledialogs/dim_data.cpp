#include "moduledialogs/dim_data.h"

namespace vtl {

Tdimdata::Tdimdata(QWidget* parent) : VtlForm(QStringLiteral("dimdata"), parent) {}

} // namespace vtl
