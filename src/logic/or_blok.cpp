#include "logic/or_blok.h"

namespace vtl {

Tor_blok::Tor_blok(QWidget* parent) : VtlForm(QStringLiteral("or_blok"), parent) {}

} // namespace vtl
