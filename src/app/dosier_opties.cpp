#include "app/dosier_opties.h"

namespace vtl {

Tdosier_opties::Tdosier_opties(QWidget* parent) : VtlForm(QStringLiteral("Dossier Gegevens"), parent) {}

} // namespace vtl
