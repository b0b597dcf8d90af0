#include "logic/startcyclusscreen.h"

namespace vtl {

Tstartcyclusscreen::Tstartcyclusscreen(QWidget* parent) : VtlForm(QStringLiteral("Kies het Startadres van de Cyclus"), parent) {}

} // namespace vtl
