#include "addresses/logic_commentaar.h"

namespace vtl {

Tlogic_commentaar::Tlogic_commentaar(QWidget* parent) : VtlForm(QStringLiteral("Commentaar Logische Functies"), parent) {}

} // namespace vtl
