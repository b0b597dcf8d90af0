#include "modules/verwijderadres.h"

namespace vtl {

Tverwijderadres::Tverwijderadres(QWidget* parent) : VtlForm(QStringLiteral("Verwijder een module"), parent) {}

} // namespace vtl
