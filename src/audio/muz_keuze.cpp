#include "audio/muz_keuze.h"

namespace vtl {

Tmuz_keuze::Tmuz_keuze(QWidget* parent) : VtlForm(QStringLiteral("Display keuze"), parent) {}

} // namespace vtl
