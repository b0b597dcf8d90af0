#include "addresses/kiesmisc.h"

namespace vtl {

Tkiesmisc::Tkiesmisc(QWidget* parent) : VtlForm(QStringLiteral("Kies een Misc RS232 adres"), parent) {}

} // namespace vtl
