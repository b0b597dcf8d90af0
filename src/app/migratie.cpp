#include "app/migratie.h"

namespace vtl {

Tmigratie::Tmigratie(QWidget* parent)
    : VtlForm(QStringLiteral("Vantrel Software migratie oplossingen"), parent)
{
}

void Tmigratie::tekeningenClick() {}

void Tmigratie::kopieerClick() {}

} // namespace vtl
