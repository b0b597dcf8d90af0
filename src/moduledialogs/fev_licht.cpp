#include "moduledialogs/fev_licht.h"

namespace vtl {

TFEV::TFEV(QWidget* parent) : VtlForm(QStringLiteral(" Lichtsensor - FEV"), parent) {}

} // namespace vtl
