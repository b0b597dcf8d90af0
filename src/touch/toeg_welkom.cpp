#include "touch/toeg_welkom.h"

namespace vtl {

Ttoeg_welkom::Ttoeg_welkom(QWidget* parent) : VtlForm(QStringLiteral("Touchscreen tekstschermen"), parent) {}

} // namespace vtl
