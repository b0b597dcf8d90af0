#include "app/readme.h"

namespace vtl {

Treadme::Treadme(QWidget* parent) : VtlForm(QStringLiteral("Tips & Trics"), parent) {}

} // namespace vtl
