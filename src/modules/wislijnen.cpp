/*
 * Builds field/value lists that blank one line in each kind of project table, and applies them
 * either to the current record of a table or as planned changes for a given record number. The
 * *Click functions work on the cursor record, and some of them post it. targetTables names, per
 * table, the fields through which a line points at another module. planClear and planDeleteOwn use
 * these lists to fill a TableChangeSet for the deletion form: planClear blanks target lines, and
 * planDeleteOwn removes the module's own rows. Both only plan the changes; nothing reaches a table
 * before the caller applies the set.
 */
#include "modules/wislijnen.h"

#include "platform/ui.h"

namespace vtl::wissen {

using readdress::plain;

// Text fields become a single space and numeric or code fields become "0".
ClearValues proinpVeeglijn()
{
    ClearValues v;
    for (const char* f : {"uitgang", "flank", "functie", "Naamkontak", "In_Out"})
        v.append({QLatin1String(f), QStringLiteral(" ")});
    for (const char* f : {"adres", "Groep", "Aan_Af"})
        v.append({QLatin1String(f), QStringLiteral("0")});
    for (const char* f : {"fcttext", "flktext", "i_otext", "Ndata", "Ntijd", "progf2", "progf3", "progf4", "progf5"})
        v.append({QLatin1String(f), QStringLiteral("0")});
    return v;
}

// Extra pairs are appended after the base list, and setValues on a table writes them in list
// order, so the last Functie and fcttext win. For example, "AND" gives Functie "-----" and fcttext
// "0", "OR Waar" or a cycle button gives an empty Functie with fcttext "0", and any other action
// keeps fcttext "1". "AND" together with cyclusKnop still ends as "-----".
ClearValues domoVeegln(const QString& actienaam, bool cyclusKnop)
{
    ClearValues v = {{QStringLiteral("actuitgang"), QString()}, {QStringLiteral("actadres"), QStringLiteral("0")},
                     {QStringLiteral("actGroep"), QStringLiteral("0")},  {QStringLiteral("Aan_Af"), QStringLiteral("0")},
                     {QStringLiteral("In_Out"), QString()},              {QStringLiteral("fcttext"), QStringLiteral("1")},
                     {QStringLiteral("Functie"), QString()}};
    static const QStringList waarOnwaar = {QStringLiteral("AND Waar"), QStringLiteral("AND Onwaar"),
                                           QStringLiteral("OR Waar"), QStringLiteral("OR Onwaar")};
    if (cyclusKnop || waarOnwaar.contains(actienaam)) {
        v.append({QStringLiteral("Functie"), QString()});
        v.append({QStringLiteral("fcttext"), QStringLiteral("0")});
    }
    if (actienaam == QLatin1String("AND") || actienaam == QLatin1String("OR")) {
        v.append({QStringLiteral("Functie"), QStringLiteral("-----")});
        v.append({QStringLiteral("fcttext"), QStringLiteral("0")});
    }
    return v;
}

// The function is reset to "Basis" rather than to a blank.
ClearValues irLeegmaken()
{
    return {{QStringLiteral("Uitgang"), QStringLiteral(" ")},
            {QStringLiteral("Adres"), QStringLiteral("0")},
            {QStringLiteral("Groep"), QStringLiteral("0")},
            {QStringLiteral("Functie"), QStringLiteral("Basis")}};
}

ClearValues klokVeegln()
{
    ClearValues v;
    for (const char* f : {"sec", "min", "uur", "weekdag", "dag", "maand", "actiegroep", "actieadres", "actieaan_af"})
        v.append({QLatin1String(f), QStringLiteral("0")});
    v.append({QStringLiteral("actienaam"), QStringLiteral(" ")});
    v.append({QStringLiteral("actfctnaam"), QStringLiteral(" ")});
    return v;
}

ClearValues touchKnopVeegln()
{
    ClearValues v;
    for (const char* f : {"In_Out", "Functie", "Flank", "uitgang"})
        v.append({QLatin1String(f), QString()});
    for (const char* f : {"i_otext", "flktext", "fcttext", "progf0", "progf1", "progf2", "progf3", "progf4", "Aan_Af",
                          "adres", "Groep"})
        v.append({QLatin1String(f), QStringLiteral("0")});
    return v;
}

ClearValues axisVeegln()
{
    return {{QStringLiteral("Groep"), QStringLiteral("0")},
            {QStringLiteral("Adres"), QStringLiteral("0")},
            {QStringLiteral("Uitgang"), QStringLiteral(" ")},
            {QStringLiteral("Functie"), QStringLiteral(" ")},
            {QStringLiteral("actief"), QStringLiteral("0")}};
}

// For an output, functie is first blanked and then overwritten with "---------". An input with
// register 1 gets "Openen contact", and register 3 gets "Sluiten contact". Any other register
// leaves flank and In_Out out of the list, so they keep their values.
ClearValues toetsVeeglijn(const QString& inOut, int registerNr)
{
    ClearValues v;
    for (const char* f : {"uitgang", "functie", "Naamkontak"})
        v.append({QLatin1String(f), QStringLiteral(" ")});
    for (const char* f : {"adres", "Groep", "Aan_Af"})
        v.append({QLatin1String(f), QStringLiteral("0")});
    if (inOut == QLatin1String("Uitgang")) {
        v.append({QStringLiteral("flank"), QStringLiteral("S/R inactief")});
        v.append({QStringLiteral("In_Out"), QStringLiteral("Uitgang")});
        v.append({QStringLiteral("functie"), QStringLiteral("---------")});
    } else if (registerNr == 1) {
        v.append({QStringLiteral("flank"), QStringLiteral("Openen contact")});
        v.append({QStringLiteral("In_Out"), QStringLiteral("-----")});
    } else if (registerNr == 3) {
        v.append({QStringLiteral("flank"), QStringLiteral("Sluiten contact")});
        v.append({QStringLiteral("In_Out"), QStringLiteral("-----")});
    }
    return v;
}

namespace {

// A missing field gives -1, and valueAt then returns an empty string instead of reading.
int idx(TTable& t, const QString& name)
{
    bool found = false;
    const TField f = t.FindField(name, &found);
    return found ? f.index() : -1;
}

QString valueAt(TTable& t, int recno, const char* field)
{
    const int i = idx(t, QLatin1String(field));
    return i < 0 ? QString() : t.valueAtRecNo(recno, i);
}

} // namespace

// Finds the second line of an infrared pair: the first later record whose KanNr equals this one
// plus 64. For example, channel 3 pairs with the next record holding 67. Channels above 66 have no
// partner, and a record with no KanNr field returns 0.
int irPartner(TTable& rc5, int recno)
{
    const int fk = idx(rc5, QStringLiteral("KanNr"));
    if (fk < 0)
        return 0;
    // Text that does not parse gives 0, so the search is then for channel 64.
    const int kan = plain(rc5.valueAtRecNo(recno, fk)).toInt();
    if (kan > 66)
        return 0;
    const int n = rc5.PhysicalCount();
    // Only records after recno are searched, so an earlier record with the partner number is never
    // returned.
    for (int r = recno + 1; r <= n; ++r) {
        if (rc5.isDeletedRecNo(r))
            continue;
        if (plain(rc5.valueAtRecNo(r, fk)).toInt() == kan + 64)
            return r;
    }
    return 0;
}

// Fields the table lacks are skipped silently, so one list can serve tables whose columns differ.
void setValues(TTable& t, const ClearValues& values)
{
    for (const auto& [f, v] : values)
        if (t.hasField(f))
            t.FieldByName(f).setAsString(v);
}

// Same rule as above, but the values are recorded for a record number in the change set instead of
// being written to the cursor record.
void setValues(TableChangeSet& change, TTable* t, int recno, const ClearValues& values)
{
    for (const auto& [f, v] : values)
        if (t->hasField(f))
            change.set(t, recno, f, v);
}

void veeglijnClick(TTable& inputs)
{
    setValues(inputs, proinpVeeglijn());
}

// Reads actienaam from the cursor record and, unlike the three functions below, leaves posting to
// the caller.
void veeglnunsafeClickLogic(TTable& outlogic, bool cyclusKnop)
{
    setValues(outlogic, domoVeegln(valueAt(outlogic, outlogic.RecNo(), "actienaam"), cyclusKnop));
}

// Returns false on a No without touching the table. A partner found by irPartner is blanked too,
// and the cursor is then moved back to the original record.
bool leegmakenClick(TTable& rc5)
{
    if (ui::warning(QStringLiteral("Bent u zeker om te wissen?"), ui::Yes | ui::No) != ui::Yes)
        return false;
    const int rec = rc5.RecNo();
    const int partner = irPartner(rc5, rec);
    setValues(rc5, irLeegmaken());
    if (partner > 0) {
        rc5.setRecNo(partner);
        setValues(rc5, irLeegmaken());
        rc5.setRecNo(rec);
    }
    return true;
}

void veeglnunsafeClickKlok(TTable& t)
{
    setValues(t, klokVeegln());
    t.Post();
}

void veeglnunsafeClickKnop(TTable& t)
{
    setValues(t, touchKnopVeegln());
    t.Post();
}

void veeglnClickAxis(TTable& t)
{
    setValues(t, axisVeegln());
    t.Post();
}

void veeglijnClickToets(TTable& t)
{
    const int rec = t.RecNo();
    // Register goes through plain before toInt, and a missing Register field gives 0, which
    // matches neither 1 nor 3.
    setValues(t, toetsVeeglijn(valueAt(t, rec, "In_Out"), plain(valueAt(t, rec, "Register")).toInt()));
    t.Post();
}

const QList<TargetTable>& targetTables()
{
    using P = ProjectTables;
    // Each entry holds the table member, the name, group and address fields of a target, and the
    // word used in the deletion question; klok and klokdisp share the word "klok". The position of
    // an entry is its index in verwijderadres' lines list and in planClear, so entries must keep
    // their order.
    static const QList<TargetTable> list = {
        {&P::inputs, "uitgang", "Groep", "adres", "drukknoppen"},
        {&P::outlogic, "actuitgang", "actGroep", "actadres", "logica"},
        {&P::rc5, "Uitgang", "Groep", "Adres", "infrarood"},
        {&P::klok, "actienaam", "actiegroep", "actieadres", "klok"},
        {&P::klokdisp, "actienaam", "actiegroep", "actieadres", "klok"},
        {&P::knopTouch, "uitgang", "Groep", "adres", "touchscreen"},
        {&P::axis, "Uitgang", "Groep", "Adres", "axis"},
        {&P::toets, "uitgang", "Groep", "adres", "toetspaneel"},
    };
    return list;
}

namespace {

QList<int> matching(TTable* t, const char* naam, const char* groep, const char* adres, const Module& m)
{
    // rowsNaming gets a single field triple, and value(0) yields an empty list when it returns no
    // result for it.
    return readdress::rowsNaming(t, {{naam, groep, adres}}, m.naam, m.groep, m.adres).value(0);
}

} // namespace

QList<int> targetLines(TTable* t, const TargetTable& def, const Module& m)
{
    return matching(t, def.naam, def.groep, def.adres, m);
}

void planClear(const ProjectTables& tables, int index, const Module& m, const QList<int>& lines,
               TableChangeSet& change)
{
    Q_UNUSED(m);
    // index is a position in targetTables, not in the caller's own list.
    const TargetTable& def = targetTables().at(index);
    TTable* t = tables.*(def.table);
    // A missing or closed table plans nothing, even if lines were counted for it earlier.
    if (!t || !t->Active())
        return;
    for (int rec : lines) {
        if (def.table == &ProjectTables::inputs) {
            setValues(change, t, rec, proinpVeeglijn());
        } else if (def.table == &ProjectTables::outlogic) {
            setValues(change, t, rec, domoVeegln(valueAt(*t, rec, "actienaam"), false));
        } else if (def.table == &ProjectTables::rc5) {
            setValues(change, t, rec, irLeegmaken());
            // The partner line is blanked as well, even when it was not among the lines passed in.
            if (const int partner = irPartner(*t, rec))
                setValues(change, t, partner, irLeegmaken());
        } else if (def.table == &ProjectTables::klok || def.table == &ProjectTables::klokdisp) {
            setValues(change, t, rec, klokVeegln());
        } else if (def.table == &ProjectTables::knopTouch) {
            setValues(change, t, rec, touchKnopVeegln());
        } else if (def.table == &ProjectTables::axis) {
            setValues(change, t, rec, axisVeegln());
        } else if (def.table == &ProjectTables::toets) {
            setValues(change, t, rec,
                      toetsVeeglijn(valueAt(*t, rec, "In_Out"), plain(valueAt(*t, rec, "Register")).toInt()));
        }
    }
}

// Plans the removal of the module's own rows in every table where it can appear, including tables
// such as outputs, muziek, qor and disptouch that are not target tables. axis and toets pass no
// group field to rowsNaming.
int planDeleteOwn(const ProjectTables& tables, const Module& m, TableChangeSet& change)
{
    using P = ProjectTables;
    struct Own {
        TTable* P::*table;
        const char *naam, *groep, *adres;
    };
    static const Own own[] = {
        {&P::inputs, "Naammodule", "Printgroep", "Printnumme"},
        {&P::outlogic, "Naammodule", "groep", "adres"},
        {&P::rc5, "Naammodule", "Printgroep", "Printnumme"},
        {&P::klok, "domonaam", "domogroep", "domoadres"},
        {&P::knopTouch, "Naammodule", "Printgroep", "Printnumme"},
        {&P::grafTouch, "Naammodule", "groep", "adres"},
        {&P::klokdisp, "domonaam", "domogroep", "domoadres"},
        {&P::outputs, "Naammodule", "Groep", "Adres"},
        {&P::muziek, "Printnaam", "GR", "AD"},
        {&P::axis, "Naammodule", nullptr, "Printnumme"},
        {&P::toets, "Naammodule", nullptr, "Printnumme"},
        // The module's own lines here too, so that a later module of this name does not take them over.
        {&P::qor, "Naammodule", "Printgr", "Printad"},
        {&P::disptouch, "Naammodule", "groep", "adres"},
    };
    // n counts the planned removals. The deletion form treats zero here, together with zero target
    // lines, as the module not being found.
    int n = 0;
    for (const Own& o : own) {
        TTable* t = tables.*(o.table);
        for (int rec : matching(t, o.naam, o.groep, o.adres, m)) {
            change.remove(t, rec);
            ++n;
        }
    }
    return n;
}

} // namespace vtl::wissen
