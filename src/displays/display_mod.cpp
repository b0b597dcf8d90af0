#include "displays/display_mod.h"

namespace vtl {

Tdisplay_mod::Tdisplay_mod(QWidget* parent) : VtlForm(QStringLiteral("Thermostaat"), parent) {}

} // namespace vtl
