/*
 * Looks up a host's lines in a table by group, address and optionally module name, without moving
 * the table's cursor. Record numbers are 1-based, and 0 means none. Fields are found by name,
 * compared without case. The walks over lines use readLine and sameHost to stay inside the rows of
 * one host.
 */
#include "logic/block_locator.h"

#include "dbf/table.h"

namespace vtl::logic {

namespace {

// Returns -1 when the table has no field of that name.
int indexOf(const TTable& t, const char* name)
{
    const QString n = QString::fromLatin1(name);
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A missing field, or text that is not an integer, reads as 0, so such a row matches groep or
// adres 0 in firstLineByWalk.
int numberAt(const TTable& t, int recno, int field)
{
    if (field < 0)
        return 0;
    bool ok = false;
    const int v = t.valueAtRecNo(recno, field).trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

int nextRecNo(const TTable& t, int recno)
{
    const int n = t.PhysicalCount();
    // Deleted records are skipped; past PhysicalCount the answer is 0.
    for (int r = recno + 1; r <= n; ++r)
        if (!t.isDeletedRecNo(r))
            return r;
    return 0;
}

int prevRecNo(const TTable& t, int recno)
{
    for (int r = recno - 1; r >= 1; --r)
        if (!t.isDeletedRecNo(r))
            return r;
    return 0;
}

BlockLocator::BlockLocator(TTable* table, QObject* parent) : QObject(parent), table_(table) {}

int BlockLocator::firstLineOf(const TTable& t, int groep, int adres, const QString* naam)
{
    if (!t.Active())
        return 0;
    RecordKey key;
    // Group and address are keyed as integers; the name joins the key only when given, so without
    // it any module at that group and address matches.
    key.integer(indexOf(t, "groep"), groep).integer(indexOf(t, "adres"), adres);
    if (naam)
        key.text(indexOf(t, "Naammodule"), *naam);
    return t.firstRecNoOf(key);
}

int BlockLocator::firstLine(int groep, int adres, const QString* naam)
{
    return table_ ? firstLineOf(*table_, groep, adres, naam) : 0;
}

int BlockLocator::line(int groep, int adres, const QString* naam, int actienr)
{
    const int first = firstLine(groep, adres, naam);
    if (!first)
        return 0;
    const LineFields f(*table_);
    const auto start = readLine(*table_, f, first);
    for (int r = first; r; r = nextRecNo(*table_, r)) {
        const auto l = readLine(*table_, f, r);
        if (!l || !l->sameHost(*start))
            return 0;
        if (l->actienr == actienr)
            return r;
    }
    return 0;
}

std::vector<int> BlockLocator::hostLines(int groep, int adres, const QString& naam)
{
    std::vector<int> out;
    // Empty when there is no table or it is not open.
    if (!table_ || !table_->Active())
        return out;
    const TTable& t = *table_;
    // Unlike firstLineOf, group and address are compared here as text against QString::number.
    const QList<int> found = t.recNosOf(RecordKey()
                                            .text(indexOf(t, "Naammodule"), naam)
                                            .text(indexOf(t, "groep"), QString::number(groep))
                                            .text(indexOf(t, "adres"), QString::number(adres)));
    out.assign(found.begin(), found.end());
    return out;
}

int BlockLocator::firstLineByWalk(const TTable& t, int groep, int adres, const QString* naam)
{
    if (!t.Active())
        return 0;
    const int fg = indexOf(t, "groep"), fa = indexOf(t, "adres"), fn = indexOf(t, "Naammodule");
    const int n = t.PhysicalCount();
    // Scans in record order, and the first live match wins.
    for (int r = 1; r <= n; ++r) {
        if (t.isDeletedRecNo(r))
            continue;
        if (numberAt(t, r, fg) == groep && numberAt(t, r, fa) == adres
            && (!naam || t.valueAtRecNo(r, fn) == *naam))
            return r;
    }
    return 0;
}

std::vector<Line> blockRun(const TTable& t, int first, int count)
{
    std::vector<Line> out;
    const LineFields f(t);
    // Stops after count lines, so a count of 0 or a first of 0 gives an empty result.
    for (int r = first; r && int(out.size()) < count; r = nextRecNo(t, r)) {
        auto l = readLine(t, f, r);
        if (!l)
            break;
        // For example, lines with actienr 5, 6 and then 8 yield two lines, because 8 does not
        // follow 6.
        if (!out.empty() && (!l->sameHost(out.front()) || l->actienr != out.back().actienr + 1))
            break;
        out.push_back(*l);
    }
    return out;
}

} // namespace vtl::logic
