#include "inputs/inp_fct.h"

namespace vtl {

Tinp_fct::Tinp_fct(QWidget* parent) : VtlForm(QStringLiteral("Uitgebreide functies"), parent) {}

} // namespace vtl
