#include "app/confgrafoutput.h"

namespace vtl {

Tconfgrafoutput::Tconfgrafoutput(QWidget* parent) : VtlForm(QStringLiteral("Configureer grafische component"), parent) {}

} // namespace vtl
