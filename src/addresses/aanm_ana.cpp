#include "addresses/aanm_ana.h"

namespace vtl {

Taanm_ana::Taanm_ana(QWidget* parent) : VtlForm(QStringLiteral("Aanmaken oude dimmodule"), parent) {}

} // namespace vtl
