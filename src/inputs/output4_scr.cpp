#include "inputs/output4_scr.h"

namespace vtl {

Toutput4_scr::Toutput4_scr(QWidget* parent) : VtlForm(QStringLiteral("2 Uitgangen samen bedienen"), parent) {}

} // namespace vtl
