#include "modules/reprog_output.h"

namespace vtl {

Treprog_output::Treprog_output(QWidget* parent) : VtlForm(QStringLiteral("Wijzig adres"), parent) {}

} // namespace vtl
