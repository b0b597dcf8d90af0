#include "modules/aanm_rol.h"

namespace vtl {

Taanm_rol::Taanm_rol(QWidget* parent) : VtlForm(QStringLiteral("Aanmaken rolluik"), parent) {}

} // namespace vtl
