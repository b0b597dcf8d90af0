#include "logic/cyclus_info.h"

namespace vtl {

TCyclus_info::TCyclus_info(QWidget* parent) : VtlForm(QStringLiteral("Cyclus_info"), parent) {}

} // namespace vtl
