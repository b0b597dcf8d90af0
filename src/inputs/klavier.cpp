#include "inputs/klavier.h"

namespace vtl {

TKlavier::TKlavier(QWidget* parent) : VtlForm(QStringLiteral("Klavier"), parent) {}

} // namespace vtl
