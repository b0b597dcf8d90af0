#include "touch/schermaanmaak.h"

namespace vtl {

Tschermaanmaak::Tschermaanmaak(QWidget* parent) : VtlForm(QStringLiteral("Touchscreen"), parent) {}

} // namespace vtl
