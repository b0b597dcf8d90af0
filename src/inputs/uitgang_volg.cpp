#include "inputs/uitgang_volg.h"

namespace vtl {

Tuitgang_volg::Tuitgang_volg(QWidget* parent) : VtlForm(QStringLiteral("Uitgang volgt uitgang"), parent) {}

} // namespace vtl
