#include "addresses/kiesuitgang.h"

namespace vtl {

Tkiesuitgang::Tkiesuitgang(QWidget* parent) : VtlForm(QStringLiteral("Selecteer een adres"), parent) {}

void Tkiesuitgang::request(int code, const QString& soort)
{
    kiescode = code;
    kiessoort = soort;
    Show();
}

} // namespace vtl
