#include "audio/nuvoconfig.h"

namespace vtl {

Tnuvo::Tnuvo(QWidget* parent) : VtlForm(QStringLiteral("Nuvo Configuratiescherm"), parent) {}

} // namespace vtl
