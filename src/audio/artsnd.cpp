#include "audio/artsnd.h"

namespace vtl {

TARTSND::TARTSND(QWidget* parent) : VtlForm(QStringLiteral("Art Sound Configuratiescherm"), parent) {}

} // namespace vtl
