#include "touch/touchkeuze.h"

namespace vtl {

Ttouchkeuze::Ttouchkeuze(QWidget* parent) : VtlForm(QStringLiteral("touchkeuze"), parent) {}

} // namespace vtl
