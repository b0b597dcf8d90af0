#include "inputs/kort_lang.h"

namespace vtl {

Tkort_lang::Tkort_lang(QWidget* parent) : VtlForm(QStringLiteral("Tijd kort - lang drukken"), parent) {}

} // namespace vtl
