#include "inputs/dim_percent.h"

namespace vtl {

Tdim_percent::Tdim_percent(QWidget* parent) : VtlForm(QStringLiteral("Percentage selector"), parent) {}

} // namespace vtl
