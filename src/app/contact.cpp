#include "app/contact.h"

namespace vtl {

TContact::TContact(QWidget* parent) : VtlForm(QStringLiteral("Contactpagina"), parent) {}

} // namespace vtl
