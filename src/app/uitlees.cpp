#include "app/uitlees.h"

namespace vtl {

Tuitlees::Tuitlees(QWidget* parent) : VtlForm(QStringLiteral("Uitlezen van modules"), parent) {}

} // namespace vtl
