/*
 * Plans the table side of moving a module to a new address, group, name or version, and builds the
 * two-byte telegrams that tell the module itself. ProjectTables collects each project table from
 * the window that owns it. passes() lists, per table, the fields that name a module. plan() walks
 * those passes one table at a time: rowsNaming finds the matching rows, and plan() records patches
 * in a TableChangeSet without writing anything. FieldTest compares one field of a raw record, and
 * falls back to the table's own reading where the bytes alone cannot decide. placeTaken is the
 * separate check that the new place in outputs.dbf is free.
 */
#include "modules/readdress.h"

#include "addresses/conf_lamp.h"
#include "core/forms.h"
#include "audio/display_muziek.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/domo_logica.h"
#include "moduledialogs/axis.h"
#include "moduledialogs/qor.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_screen_knop.h"
#include "platform/codepage.h"

#include <cstring>
#include <vector>

namespace vtl {

// Each member is the owner's Table1 when that form exists, else nullptr. Later code treats a
// nullptr or closed table as absent from the project, so nothing here needs to be open.
ProjectTables ProjectTables::fromForms()
{
    Forms& f = forms();
    ProjectTables t;
    t.inputs = f.Proinp ? f.Proinp->Table1 : nullptr;
    t.qor = f.QOR ? f.QOR->qortable : nullptr;
    t.outlogic = f.Domo_logica ? f.Domo_logica->Table1 : nullptr;
    t.disptouch = f.DispTouch ? f.DispTouch->Table1 : nullptr;
    t.rc5 = f.Conf_ir ? f.Conf_ir->Table1 : nullptr;
    t.klok = f.klok_dom ? f.klok_dom->Table1 : nullptr;
    t.knopTouch = f.touch_screen_knop ? f.touch_screen_knop->Table1 : nullptr;
    t.grafTouch = f.toeg_scre_data ? f.toeg_scre_data->Table1 : nullptr;
    // The overview's table of buttons (grafout.dbf), a direct child of the overview window.
    if (QWidget* overview = forms().window(QStringLiteral("Tgrafoutputs")))
        t.grafout = overview->findChild<TTable*>(QStringLiteral("Table1"), Qt::FindDirectChildrenOnly);
    t.klokdisp = f.klok_disp ? f.klok_disp->Table1 : nullptr;
    t.muziek = f.display_muziek ? f.display_muziek->Table1 : nullptr;
    t.axis = f.axis ? f.axis->Table1 : nullptr;
    t.outputs = f.conf_lamp ? f.conf_lamp->Table1 : nullptr;
    t.toets = f.Toetsenpaneel ? f.Toetsenpaneel->Table1 : nullptr;
    return t;
}

namespace readdress {

// Trims the text, then rewrites a whole number in canonical decimal. For example, " 007 " becomes
// "7" and "abc " becomes "abc". Empty text and numbers beyond qlonglong fail the parse and come
// back only trimmed.
QString plain(const QString& text)
{
    const QString s = text.trimmed();
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok);
    return ok ? QString::number(v) : s;
}

// Surrounding blanks are allowed, but anything that does not parse as a whole int gives nullopt.
// For example, " 42 " gives 42, while "4.2", "" and values beyond int give nothing.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// Each argument is masked to its low byte, so tg(300, 5) gives the bytes 44 and 5.
static QByteArray tg(int a, int b)
{
    QByteArray out(2, '\0');
    out[0] = char(a & 0xFF);
    out[1] = char(b & 0xFF);
    return out;
}

// Three telegrams are built: the old place, the new place, then a fixed closing telegram. For
// example, old 10/group 2, new 20/group 3 and high 176 give {10, 0xF2}, {20, 179}, {1, 0}.
QList<QByteArray> readdressSeq(int oldAdres, int oldGroep, int newAdres, int newGroep, int high)
{
    return {tg(oldAdres, 0xF0 + oldGroep), tg(newAdres, high + newGroep), tg(0x01, 0x00)};
}

// This variant sends the new address as 255 minus it, and the old group times 16 in the last
// telegram. For example, new address 20 is sent as 235, and old group 2 as 32.
QList<QByteArray> readdressInputPrintSeq(int oldAdres, int oldGroep, int newAdres, int newGroep, int high)
{
    return {tg(oldAdres, 0xF8), tg(255 - newAdres, high + newGroep), tg(0x00, oldGroep * 16)};
}

QList<QByteArray> coldResetSeq(int oldAdres, int oldGroep)
{
    return {tg(0x10, 0xE0), tg(oldAdres, 0xD0 + oldGroep)};
}

// Only versions starting with "QOR" or "zu_" get telegrams. For any other version the list is
// empty, so sending it does nothing.
QList<QByteArray> multiIoSeq(const QString& versie, int oldAdres, int oldGroep)
{
    QList<QByteArray> out;
    if (versie.startsWith(QLatin1String("QOR")))
        out << tg(0x16, 0xE0) << tg(oldAdres, 0xD0 + oldGroep);
    if (versie.startsWith(QLatin1String("zu_")))
        out << tg(0x1D, 0xE0) << tg(oldAdres, 0xD0 + oldGroep);
    return out;
}

// plan() relies on the order of this list: passes over the same table must stay next to each
// other, because each run of equal table members is handled with one walk of the file.
const QList<Pass>& passes()
{
    using P = ProjectTables;
    // Built once on first call. Pass 21 has no group field, so on axis.dbf the module's name rows
    // are matched on name and address only.
    static const QList<Pass> list = {
        {1, &P::inputs, "inputs.dbf", "Naammodule", "Printgroep", "Printnumme", false},
        {2, &P::inputs, "inputs.dbf", "uitgang", "Groep", "adres", false},
        {3, &P::qor, "qor.dbf", "Naammodule", "Printgr", "Printad", false},
        {4, &P::qor, "qor.dbf", "uitgang", "Groep", "adres", false},
        {5, &P::outlogic, "outlogic.dbf", "Naammodule", "groep", "adres", true},
        {6, &P::outlogic, "outlogic.dbf", "actuitgang", "actGroep", "actadres", false},
        {7, &P::disptouch, "disptouch.dbf", "Naammodule", "groep", "adres", true},
        {8, &P::disptouch, "disptouch.dbf", "actuitgang", "actGroep", "actadres", false},
        {9, &P::rc5, "rc5.dbf", "Naammodule", "Printgroep", "Printnumme", true},
        {10, &P::rc5, "rc5.dbf", "Uitgang", "Groep", "Adres", false},
        {11, &P::klok, "klok.dbf", "domonaam", "domogroep", "domoadres", false},
        {12, &P::klok, "klok.dbf", "actienaam", "actiegroep", "actieadres", false},
        {13, &P::knopTouch, "knop_touch.dbf", "Naammodule", "Printgroep", "Printnumme", false},
        {14, &P::knopTouch, "knop_touch.dbf", "uitgang", "Groep", "adres", false},
        {15, &P::grafTouch, "graf_touch.dbf", "Naammodule", "groep", "adres", false},
        {16, &P::grafout, "grafout.dbf", "naam", "groep", "adres", false},
        {17, &P::klokdisp, "klokdisp.dbf", "domonaam", "domogroep", "domoadres", false},
        {18, &P::klokdisp, "klokdisp.dbf", "actienaam", "actiegroep", "actieadres", false},
        {19, &P::muziek, "muziek.dbf", "Printnaam", "GR", "AD", false},
        {20, &P::muziek, "muziek.dbf", "Dnaam", "Dgroep", "Dadres", false},
        {21, &P::axis, "axis.dbf", "Naammodule", nullptr, "Printnumme", false},
        {22, &P::axis, "axis.dbf", "Uitgang", "Groep", "Adres", false},
        {23, &P::outputs, "outputs.dbf", "Naammodule", "Groep", "Adres", true},
    };
    return list;
}

namespace {

// Two failure values are used: -1 when no field name is given, and -2 when the table lacks the
// named field. rowsNaming relies on this to tell an optional group apart from a missing column.
int fieldIndex(TTable* t, const char* name)
{
    if (!name)
        return -1;
    bool found = false;
    const TField f = t->FindField(QLatin1String(name), &found);
    return found ? f.index() : -2;
}

// The old name as a field of this width holds it.
QString cut(const QString& name, TTable* t, int field)
{
    // The width comes from the table's layout. A 40-character name in a 30-wide field therefore
    // compares by its first 30 characters, with trailing blanks trimmed.
    return name.left(t->fieldLength(field)).trimmed();
}

// A table counts only when it exists and is open. Every entry point checks this before touching
// fields.
bool usable(TTable* t)
{
    return t && t->Active();
}

} // namespace

namespace {

// One field of raw records compared with a value as the table reads it: equal bytes where the
// value has exactly one form in the file, else the table's own reading of that record.
class FieldTest {
public:
    // The field's text equals `text`.
    static FieldTest text(TTable* t, int field, const QString& text)
    {
        // The wanted text is converted to code-page bytes once, so each record costs a memcmp
        // instead of a decode.
        FieldTest f(t, field, text);
        f.bytes_ = toCp1252(text);
        // A text with no form in the code page, or ending in what the reading drops, is compared
        // the slow way (and then never matches a blank end).
        f.fast_ = fromCp1252(f.bytes_) == text &&
                  (f.bytes_.isEmpty() || (f.bytes_.back() != ' ' && f.bytes_.back() != '\0'));
        // A fast-path text longer than the field can never be stored there, so the test answers
        // false without reading any record.
        f.never_ = f.fast_ && f.bytes_.size() > f.len_;
        return f;
    }
    // The field's text, made plain decimal, equals `plainText`.
    static FieldTest number(TTable* t, int field, const QString& plainText)
    {
        FieldTest f(t, field, plainText);
        f.numeric_ = true;
        bool ok = false;
        f.value_ = plainText.toLongLong(&ok);
        f.wantNumber_ = ok && QString::number(f.value_) == plainText;
        return f;
    }

    bool operator()(int recno, const char* rec) const
    {
        // off_ and len_ give the field's slice inside the raw record. Only those bytes are
        // examined.
        const char* p = rec + off_;
        if (!numeric_) {
            if (never_)
                return false;
            if (!fast_)
                return t_->valueAtRecNo(recno, field_) == want_;
            // The stored bytes must start with the wanted bytes and be padded only with blanks or
            // NULs. For example, "Hal" in a 6-wide field matches "Hal   " but not "Hall  ".
            const int n = int(bytes_.size());
            if (std::memcmp(p, bytes_.constData(), size_t(n)) != 0)
                return false;
            for (int i = n; i < len_; ++i)
                if (p[i] != ' ' && p[i] != '\0')
                    return false;
            return true;
        }
        // Blanks, up to 18 digits, blanks or zero bytes: the plain form is that number (or empty
        // text when there are no digits). Anything else is read the table's way.
        int i = 0;
        // Leading blanks are skipped before the digits are read.
        while (i < len_ && p[i] == ' ')
            ++i;
        qint64 v = 0;
        int digits = 0;
        // At most 19 digits are taken, so a longer run is seen as too long rather than read on.
        while (i < len_ && p[i] >= '0' && p[i] <= '9' && digits < 19) {
            v = v * 10 + (p[i] - '0');
            ++i;
            ++digits;
        }
        // Up to 18 digits always fit in qint64. Anything longer, or anything other than blanks and
        // NULs after the digits, is handed to plain() of the table's value.
        bool plainForm = digits <= 18;
        for (; plainForm && i < len_; ++i)
            plainForm = p[i] == ' ' || p[i] == '\0';
        if (!plainForm)
            return plain(t_->valueAtRecNo(recno, field_)) == want_;
        // An all-blank field reads as empty text, so it matches only an empty wanted value, never
        // "0".
        if (digits == 0)
            return want_.isEmpty();
        // wantNumber_ is false when the wanted text is not canonical decimal. A non-numeric want
        // such as "x" then never matches a field in plain numeric form.
        return wantNumber_ && v == value_;
    }

private:
    // The field's offset and width are looked up once per test, not once per record.
    FieldTest(TTable* t, int field, const QString& want)
        : t_(t), field_(field), off_(t->fieldOffset(field)), len_(t->fieldLength(field)), want_(want)
    {
    }
    // The table is kept only for the slow path, which reads one record through the table.
    TTable* t_;
    int field_, off_, len_;
    QString want_;
    // Selects which of the two comparisons operator() runs.
    bool numeric_ = false;
    QByteArray bytes_;
    bool fast_ = false, never_ = false;
    // The wanted number, valid only when wantNumber_ is set.
    qint64 value_ = 0;
    bool wantNumber_ = false;
};

} // namespace

// Group and address are compared as numbers and the name as text, all against the state of the
// file before any patch.
QList<QList<int>> rowsNaming(TTable* t, const QList<NameFields>& sets, const QString& naam, const QString& groep,
                             const QString& adres)
{
    // The outer list has one entry per set, in order, even for sets that are skipped. This keeps
    // rows[i] aligned with the caller's i-th pass.
    QList<QList<int>> out(sets.size());
    if (!usable(t))
        return out;
    struct Test {
        FieldTest naam, adres;
        std::optional<FieldTest> groep;
        int set;
    };
    std::vector<Test> tests;
    // The wanted group and address are made plain once, since every record is compared against the
    // same values.
    const QString g = plain(groep), a = plain(adres);
    for (int i = 0; i < sets.size(); ++i) {
        const NameFields& s = sets[i];
        const int fn = fieldIndex(t, s.naam);
        const int fg = fieldIndex(t, s.groep);
        const int fa = fieldIndex(t, s.adres);
        // A set is dropped when its name or address field is missing, or when it names a group
        // field the table lacks. A set with no group field (-1) still counts.
        if (fn < 0 || fa < 0 || fg == -2)
            continue;
        // Each test keeps its set index, so matches land in the right output list after skipped
        // sets.
        tests.push_back({FieldTest::text(t, fn, cut(naam, t, fn)), FieldTest::number(t, fa, a),
                      fg >= 0 ? std::optional<FieldTest>(FieldTest::number(t, fg, g)) : std::nullopt, i});
    }
    if (tests.empty())
        return out;
    // One scan of the file serves all sets. A record that satisfies several sets is listed under
    // each.
    t->scanRecords([&](int recno, const char* rec) {
        for (const Test& k : tests)
            if (k.naam(recno, rec) && k.adres(recno, rec) && (!k.groep || (*k.groep)(recno, rec)))
                out[k.set].append(recno);
    });
    return out;
}

// Every patch is added to `change` only. Matching always uses the old values passed in, so a row
// changed by one pass is not re-matched by another.
void plan(const ProjectTables& tables, const Request& r, TableChangeSet& change)
{
    // The old group and address are made plain here, so rowsNaming and the outputs checks below
    // compare the same text.
    const QString oldGroep = plain(r.oudgroep);
    const QString oldAdres = plain(r.oudadres);
    const QList<Pass>& all = passes();
    // The passes over one table are neighbours: one walk of the file serves them all, and their
    // rows are written in the passes' order.
    for (qsizetype first = 0; first < all.size();) {
        qsizetype end = first;
        while (end < all.size() && all[end].table == all[first].table)
            ++end;
        // This selects the table through the pass's member pointer. It may be nullptr or closed,
        // in which case rowsNaming returns empty lists and the group adds no patches.
        TTable* t = tables.*(all[first].table);
        QList<const Pass*> group;
        QList<NameFields> sets;
        for (qsizetype i = first; i < end; ++i) {
            const Pass& p = all[i];
            // On an open table that has no "versie" field, passes that would write the version are
            // left out entirely.
            if (usable(t) && p.versie && fieldIndex(t, "versie") < 0)
                continue;
            group.append(&p);
            sets.append({p.naam, p.groep, p.adres});
        }
        first = end;
        // rows[i] belongs to group[i], because sets was filled in step with group.
        const QList<QList<int>> rows = rowsNaming(t, sets, r.oudenaam, oldGroep, oldAdres);
        for (qsizetype i = 0; i < group.size(); ++i) {
            const Pass& p = *group[i];
            // Each matched row gets the new name and address. It also gets the group only where
            // the pass has a group field, and the version only where the pass says so.
            for (int rec : rows[i]) {
                change.set(t, rec, QLatin1String(p.naam), r.naam);
                change.set(t, rec, QLatin1String(p.adres), r.adres);
                if (p.groep)
                    change.set(t, rec, QLatin1String(p.groep), r.groep);
                if (p.versie)
                    change.set(t, rec, QStringLiteral("versie"), r.versie);
            }
        }
    }

    // Past the passes, outputs.dbf gets two more kinds of patch: partner links and a touch
    // screen's display rows.
    TTable* out = tables.outputs;
    if (!usable(out))
        return;
    const int fn = fieldIndex(out, "Naammodule");
    const int fg = fieldIndex(out, "Groep");
    const int fa = fieldIndex(out, "Adres");
    const int fv = fieldIndex(out, "Versie");
    const int f9 = fieldIndex(out, "rubriek9");
    const int f10 = fieldIndex(out, "rubriek10");
    // All four fields are needed for both extra steps. rubriek9/10 are optional and only gate the
    // partner step.
    if (fn < 0 || fg < 0 || fa < 0 || fv < 0)
        return;
    const int n = out->PhysicalCount();
    // Whether the module moved is decided on plain forms, so "05" to "5" is not a move.
    const bool moved = plain(r.groep) != oldGroep || plain(r.adres) != oldAdres;
    // A partner relay (or a display's sensor) names this module by address and group.
    if (moved && f9 >= 0 && f10 >= 0) {
        // A row whose rubriek9/rubriek10 hold this module's old address and group is re-pointed to
        // the new ones. For example, with old 12/3 and new 30/4, a row holding 12 and 3 gets 30
        // and 4. Blank fields never match.
        for (int rec = 1; rec <= n; ++rec) {
            if (out->isDeletedRecNo(rec))
                continue;
            const QString a = out->valueAtRecNo(rec, f9).trimmed();
            const QString g = out->valueAtRecNo(rec, f10).trimmed();
            if (a.isEmpty() || g.isEmpty() || plain(a) != oldAdres || plain(g) != oldGroep)
                continue;
            change.set(out, rec, QStringLiteral("rubriek9"), r.adres);
            change.set(out, rec, QStringLiteral("rubriek10"), r.groep);
        }
    }
    // The display rows a touch screen keeps behind its own address.
    if (!r.touchscreen)
        return;
    // Non-numeric text parses to 0 here, since toInt without a flag is used.
    const int oldA = oldAdres.toInt();
    const int newA = plain(r.adres).toInt();
    for (int rec = 1; rec <= n; ++rec) {
        if (out->isDeletedRecNo(rec))
            continue;
        const QString v = out->valueAtRecNo(rec, fv);
        const bool disp = v == QLatin1String("ye_TDisp") || v == r.tdispVersie;
        const bool screen = v == QLatin1String("Tscreen") || v == r.tscreenVersie;
        if (!disp && !screen)
            continue;
        if (plain(out->valueAtRecNo(rec, fg)) != oldGroep)
            continue;
        bool ok = false;
        // k is the row's offset above the old address. Only offsets 1 to 9 in the old group are
        // moved along, and a non-numeric address is skipped.
        const int k = plain(out->valueAtRecNo(rec, fa)).toInt(&ok) - oldA;
        if (!ok || k < 1 || k > 9)
            continue;
        // Offset 1 becomes "<name>-D2" with the screen version. Offsets 2 to 9 become "<name>-
        // Disp 1" to "- Disp 8" with the display version.
        if (k == 1) {
            change.set(out, rec, QStringLiteral("Naammodule"), r.naam + QStringLiteral("-D2"));
            change.set(out, rec, QStringLiteral("Versie"), r.tscreenVersie);
        } else {
            change.set(out, rec, QStringLiteral("Naammodule"), r.naam + QStringLiteral("- Disp %1").arg(k - 1));
            change.set(out, rec, QStringLiteral("Versie"), r.tdispVersie);
        }
        // The offset is kept at the new place. For example, old 40 and new 60 move the row at 43
        // (k=3) to 63, named "<name>- Disp 2".
        change.set(out, rec, QStringLiteral("Adres"), QString::number(newA + k));
        change.set(out, rec, QStringLiteral("Groep"), plain(r.groep));
    }
}

// The scan covers the new address alone, or the new address plus the nine above it for a touch
// screen. It returns true at the first live row there that is not the module's own.
bool placeTaken(TTable* outputs, const QString& reqNaam, int reqGroep, int reqAdres, int newGroep,
                int newAdres, bool touchscreen)
{
    if (!usable(outputs))
        return false;
    const int fn = fieldIndex(outputs, "Naammodule");
    const int fg = fieldIndex(outputs, "Groep");
    const int fa = fieldIndex(outputs, "Adres");
    const int fv = fieldIndex(outputs, "Versie");
    if (fn < 0 || fg < 0 || fa < 0)
        return false;
    // The request's name is cut to the field width, so it compares with the stored form of the
    // name.
    const QString name = cut(reqNaam, outputs, fn);
    // For a touch screen, group 2 with new address 50 checks addresses 50 to 59.
    const int span = touchscreen ? 9 : 0;
    const int n = outputs->PhysicalCount();
    for (int rec = 1; rec <= n; ++rec) {
        if (outputs->isDeletedRecNo(rec))
            continue;
        bool okA = false, okG = false;
        const int a = plain(outputs->valueAtRecNo(rec, fa)).toInt(&okA);
        const int g = plain(outputs->valueAtRecNo(rec, fg)).toInt(&okG);
        // Rows whose address or group is not a number cannot occupy a place and are passed over.
        if (!okA || !okG)
            continue;
        if (g != newGroep || a < newAdres || a > newAdres + span)
            continue;
        // A row counts as the module's own in two cases. The first is the exact name at the old
        // group and address. The second is a touch screen's display row at old address +1..+9
        // carrying one of the two literal display versions, whatever the request's version names
        // are.
        const bool own = (outputs->valueAtRecNo(rec, fn) == name && g == reqGroep && a == reqAdres) ||
                         (touchscreen && g == reqGroep && a > reqAdres && a <= reqAdres + 9 && fv >= 0 &&
                          !outputs->valueAtRecNo(rec, fv).isEmpty() &&
                          (outputs->valueAtRecNo(rec, fv) == QLatin1String("ye_TDisp") ||
                           outputs->valueAtRecNo(rec, fv) == QLatin1String("Tscreen")));
        // Any other row in range means the place is taken.
        if (!own)
            return true;
    }
    return false;
}

} // namespace readdress
} // namespace vtl
