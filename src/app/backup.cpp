#include "app/backup.h"

namespace vtl {

Tbackup::Tbackup(QWidget* parent) : VtlForm(QStringLiteral("Een Reservekopie maken"), parent) {}

} // namespace vtl
