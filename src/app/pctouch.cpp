#include "app/pctouch.h"

namespace vtl {

TPCTouch::TPCTouch(QWidget* parent) : VtlForm(QStringLiteral("Vantrel PC Touchscreen"), parent) {}

} // namespace vtl
