#include "modules/uitgang_soort.h"

namespace vtl {

Tuitgang_soort::Tuitgang_soort(QWidget* parent) : VtlForm(QStringLiteral("Aanmaken nieuwe module of adres"), parent) {}

} // namespace vtl
