#include "logic/wislogica.h"

namespace vtl {

Twislogica::Twislogica(QWidget* parent) : VtlForm(QStringLiteral("Wis de informatie uit de module"), parent) {}

} // namespace vtl
