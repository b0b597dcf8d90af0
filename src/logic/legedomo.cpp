#include "logic/legedomo.h"

namespace vtl {

Tlegedomo::Tlegedomo(QWidget* parent) : VtlForm(QStringLiteral("legedomo"), parent) {}

} // namespace vtl
