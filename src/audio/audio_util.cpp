/*
 * Helpers for the audio windows. They reach the outputs table held by the conf_lamp window and
 * open it on demand. They parse range-checked numbers and find a module's last row by name while
 * the proout grid is hidden.
 */
#include "audio/audio_util.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "dbf/table.h"

#include <QTableView>

namespace vtl::audio {

TTable* outputsTable()
{
    return forms().conf_lamp->Table1;
}

void ensureOpen(TTable* t)
{
    if (!t->Active())
        t->Open();
}

// Returns nullopt when the trimmed text is not an integer or lies outside lo..hi inclusive.
std::optional<int> number(const QString& text, int lo, int hi)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < lo || v > hi)
        return std::nullopt;
    return v;
}

// Walks the table from its first row to the end and keeps the last row whose Naammodule equals
// naam, so a later duplicate wins. The proout grid, when that window exists, is hidden during the
// walk and set visible again when h is destroyed.
std::optional<ModuleRow> lastRowNamed(const QString& naam)
{
    TTable* out = outputsTable();
    ensureOpen(out);
    HiddenWhile h(forms().proout ? forms().proout->DBGrid1 : nullptr);
    TField n = out->FieldByName(QStringLiteral("Naammodule"));
    TField v = out->FieldByName(QStringLiteral("Versie"));
    TField g = out->FieldByName(QStringLiteral("Groep"));
    TField a = out->FieldByName(QStringLiteral("Adres"));
    std::optional<ModuleRow> found;
    for (out->First(); !out->IsEmpty() && !out->Eof(); out->Next())
        if (n.AsString() == naam)
            found = ModuleRow{v.AsString(), g.AsString(), a.AsString()};
    return found;
}

HiddenWhile::HiddenWhile(QWidget* w) : w_(w)
{
    if (w_)
        w_->setVisible(false);
}

HiddenWhile::~HiddenWhile()
{
    if (w_)
        w_->setVisible(true);
}

} // namespace vtl::audio
