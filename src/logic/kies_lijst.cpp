#include "logic/kies_lijst.h"

namespace vtl {

Tkies_lijst::Tkies_lijst(QWidget* parent) : VtlForm(QStringLiteral("Snel invoeren reeks in cyclus"), parent) {}

} // namespace vtl
