#include "logic/tijden.h"

namespace vtl {

TTijden::TTijden(QWidget* parent) : VtlForm(QStringLiteral("Timer"), parent) {}

} // namespace vtl
