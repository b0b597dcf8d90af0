#include "logic/and_blok.h"

namespace vtl {

Tand_blok::Tand_blok(QWidget* parent) : VtlForm(QStringLiteral("AND"), parent) {}

} // namespace vtl
