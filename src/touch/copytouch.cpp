#include "touch/copytouch.h"

namespace vtl {

Tcopytouch::Tcopytouch(QWidget* parent) : VtlForm(QStringLiteral("copytouch"), parent) {}

} // namespace vtl
