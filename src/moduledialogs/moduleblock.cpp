/*
 * Locates a module's register block in a table and checks each line before handing it out. first()
 * asks the locator, or walks the table when there is none, for the block's first line and confirms
 * that line's groep and adres texts. lines() steps forward record by record from there, and find()
 * chains the two. A miss gives 0 or an empty vector instead of some other record.
 */
#include "moduledialogs/moduleblock.h"

#include "dbf/table.h"
#include "logic/block_locator.h"
#include "platform/ui.h"

namespace vtl::moduledialogs {

namespace {

// The field's text as the table holds it, compared as the decimal text of `v`.
bool holds(const TTable& t, int recno, int field, int v)
{
    // A field index of -1 never matches, so a table without the column rejects every line instead
    // of passing it; the stored text is trimmed, so " 7" matches v = 7.
    return field >= 0 && t.valueAtRecNo(recno, field).trimmed() == QString::number(v);
}

} // namespace

int fieldIndex(const TTable& t, const char* name)
{
    const QString n = QString::fromLatin1(name);
    // Case-insensitive scan in field order; the first match wins, so a name that appears twice
    // resolves to the lower index.
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString notFoundMessage()
{
    return QStringLiteral("De module die u tracht te programmeren is niet teruggevonden!\r"
                          "Laad de sensor opnieuw, of kijk de adressering na.");
}

void warnNotFound()
{
    ui::warning(notFoundMessage(), ui::Yes);
}

int ModuleBlock::first(const TTable& t, logic::BlockLocator* locator, int groep, int adres)
{
    if (!t.Active())
        return 0;
    const int r = locator ? locator->firstLine(groep, adres) : logic::BlockLocator::firstLineOf(t, groep, adres);
    if (!r)
        return 0;
    // The index compares numbers; the block's first line must hold the module's texts.
    if (!holds(t, r, fieldIndex(t, "groep"), groep) || !holds(t, r, fieldIndex(t, "adres"), adres))
        return 0;
    return r;
}

std::vector<int> ModuleBlock::lines(const TTable& t, int first, int groep, int adres, int offset, int count)
{
    std::vector<int> out;
    // A 0 first line (from a failed first()), a negative offset or a count of zero or less gives
    // an empty result, so find() needs no check of its own between the two steps.
    if (!first || offset < 0 || count <= 0 || !t.Active())
        return out;
    const int fg = fieldIndex(t, "groep"), fa = fieldIndex(t, "adres"), fn = fieldIndex(t, "actienr");
    int r = first;
    // Skips `offset` lines and stops early at record 0, so on a block that is too short the check
    // below fails.
    for (int i = 0; i < offset && r; ++i)
        r = logic::nextRecNo(t, r);
    for (int i = 0; i < count; ++i) {
        // Every line must still belong to the module and hold cell offset + i + 2: with offset 3
        // and count 2 the lines must hold actienr 5 and then 6. One bad line discards the whole
        // list, so a caller never gets a partial block.
        if (!r || !holds(t, r, fg, groep) || !holds(t, r, fa, adres) || !holds(t, r, fn, offset + i + 2))
            return {};
        out.push_back(r);
        r = logic::nextRecNo(t, r);
    }
    return out;
}

std::vector<int> ModuleBlock::find(const TTable& t, logic::BlockLocator* locator, int groep, int adres,
                                   int offset, int count)
{
    return lines(t, first(t, locator, groep, adres), groep, adres, offset, count);
}

} // namespace vtl::moduledialogs
