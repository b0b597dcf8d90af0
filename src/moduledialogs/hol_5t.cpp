#include "moduledialogs/hol_5t.h"

namespace vtl {

THOL5T::THOL5T(QWidget* parent) : VtlForm(QStringLiteral("Dimmodule HOL5T"), parent) {}

} // namespace vtl
