#include "inputs/confbm.h"

namespace vtl {

Tconfbm::Tconfbm(QWidget* parent) : VtlForm(QStringLiteral("Bewegingsmelder"), parent) {}

} // namespace vtl
