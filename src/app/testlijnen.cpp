#include "app/testlijnen.h"

namespace vtl {

Ttestlijnen::Ttestlijnen(QWidget* parent) : VtlForm(QStringLiteral("Testlijnen verzenden"), parent) {}

} // namespace vtl
