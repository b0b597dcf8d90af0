/*
 * Creates the default display lines of a touch screen under a module name, unless lines with that
 * name already exist; in that case it only warns and reports success. A table error ends in a
 * warning and false.
 */
#include "addresses/defaultlines.h"
#include "touch/disptouch.h"
#include "platform/ui.h"

namespace vtl {

bool TDispTouch::aanmakenClick(const QString& name, const QString& groep, const QString& adres,
                               const QString& versie)
{
    try {
        if (!Table1->Active())
            Table1->Open();
        if (defaultlines::findByName(Table1, name)) {
            ui::warning(QStringLiteral("Er zijn adressen uit deze database aangemaakt.\n"
                                       "Er wordt geen nieuwe database aangemaakt."));
            return true;
        }
    } catch (const DbfError& e) {
        ui::warning(defaultlines::failureText(e.message()));
        return false;
    }
    return defaultlines::appendAll(Table1, defaultlines::dispTouchLines(name, groep, adres, versie));
}

} // namespace vtl
