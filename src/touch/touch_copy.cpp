/*
 * Copies a touch screen to a new name, group and address across six tables, in three stages.
 * checkTyped validates what the user typed and fills a Target. plan checks the outputs table,
 * counts the source's rows in outlogic, disptouch, graf_touch and knop_touch, and builds every new
 * row in memory without changing a table. write appends those rows inside one TableTransaction,
 * rolls everything back on the first failure, and reports progress up to the total from
 * progressSteps. Each refusal is returned as Dutch text, and an empty string means success.
 */
#include "touch/touch_copy.h"

#include "dbf/transaction.h"
#include "modules/creation.h"

#include <QFileInfo>

namespace vtl::touchcopy {

namespace {

// Appended to each refusal that leaves the tables unchanged.
const QString kNothing = QStringLiteral("\nEr werd niets gekopieerd.");

// The fields a copied line takes over from the old line, as text; name, group and address are
// the new module's.
const QStringList& logicFields()
{
    static const QStringList f{"Naamkontak", "actienr", "actienaam", "Register", "Functie", "actadres",
                               "actGroep",   "actuitgang", "Flank",  "In_Out",   "Aan_Af",  "volgnum",
                               "fcttext",    "flktext",  "i_otext",  "versie"};
    return f;
}

const QStringList& screenFields()
{
    // Built once on first use: the fixed screen fields followed by lijn_1 .. lijn_16.
    static const QStringList f = [] {
        QStringList l{"schermnr", "res1", "res2", "tekening", "versie"};
        for (int i = 1; i <= 16; ++i)
            l << QStringLiteral("lijn_%1").arg(i);
        return l;
    }();
    return f;
}

const QStringList& buttonFields()
{
    static const QStringList f = [] {
        // The fixed button fields come first, then progf1 .. progf9, progf0 and the four header
        // fields blokw .. blokz.
        QStringList l{"schermnr", "Schakelaar", "Register", "Groep",   "adres",   "uitgang", "Functie",
                      "Flank",    "In_Out",     "Aan_Af",   "volgnum", "flktext", "fcttext", "i_otext",
                      "Naamkontak"};
        for (int i = 1; i <= 9; ++i)
            l << QStringLiteral("progf%1").arg(i);
        l << QStringLiteral("progf0") << QStringLiteral("blokw") << QStringLiteral("blokx")
          << QStringLiteral("bloky") << QStringLiteral("blokz");
        return l;
    }();
    return f;
}

// Replaces the value of the first field whose name matches, ignoring case, or appends the field
// when the row lacks it.
void setField(FieldValues& row, const char* name, const QVariant& value)
{
    for (auto& [k, v] : row)
        if (k.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    row.append({QString::fromLatin1(name), value});
}

int fieldIndex(const TTable& t, const QString& name)
{
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A numeric field read as a whole number; a blank or damaged field is none.
bool wholeAt(const TTable& t, int recno, int field, int* value)
{
    bool ok = false;
    *value = t.valueAtRecNo(recno, field).toInt(&ok);
    return ok;
}

QString fileName(const TTable* t)
{
    // Keeps only the file name, without its directory, for messages.
    return QFileInfo(t->TableName).fileName();
}

// The old module's own lines, copied under the new name, group and address.
QList<FieldValues> copyLines(const TTable& t, const QList<int>& records, const QStringList& fields,
                             const char* naamField, const char* groepField, const char* adresField,
                             const Target& target)
{
    // Column positions are looked up once. A listed field the source table lacks is left out of
    // every row rather than written empty.
    QList<int> index;
    for (const QString& f : fields)
        index << fieldIndex(t, f);
    QList<FieldValues> out;
    out.reserve(records.size());
    for (int r : records) {
        FieldValues row;
        row.reserve(fields.size() + 3);
        // The owner fields come first, under the field names the caller passes, because knop_touch
        // names them Printgroep and Printnumme.
        row.append({QString::fromLatin1(naamField), target.naam});
        row.append({QString::fromLatin1(groepField), target.groep});
        row.append({QString::fromLatin1(adresField), target.adres});
        for (int i = 0; i < fields.size(); ++i)
            if (index[i] >= 0)
                row.append({fields[i], t.valueAtRecNo(r, index[i])});
        out.append(std::move(row));
    }
    return out;
}

QString countRefusal(const Source& s, const QString& table, int found, int wanted)
{
    return QStringLiteral("Het touchscreen \"%1\" (groep %2, adres %3) heeft %4 lijnen in %5; er horen er %6 te "
                          "zijn.\nHet touchscreen kan zo niet gekopieerd worden.")
               .arg(s.naam)
               .arg(s.groep)
               .arg(s.adres)
               .arg(found)
               .arg(table)
               .arg(wanted) +
           kNothing;
}

} // namespace

QString checkTyped(const QString& naamText, const QString& groepText, const QString& adresText, Target* target)
{
    // Trailing blanks are not kept by the table: "Hal " is the name "Hal".
    QString naam = naamText;
    while (!naam.isEmpty() && naam.back().isSpace())
        naam.chop(1);
    // A name made only of blanks is refused, while leading blanks are kept.
    if (naam.trimmed().isEmpty())
        return QStringLiteral("Geef een omschrijving voor de nieuwe module.") + kNothing;
    // The length is checked after trailing blanks are removed, so the limit counts what the table
    // stores.
    if (naam.size() > kMaxName)
        return QStringLiteral("De omschrijving van de nieuwe module is %1 tekens lang; ze mag hoogstens %2 tekens "
                              "lang zijn,\nzodat ook \"%3- Disp 8\" in de adressendatabase past.")
                   .arg(naam.size())
                   .arg(kMaxName)
                   .arg(naam) +
               kNothing;
    const std::optional<int> g = creation::wholeNumber(groepText);
    // wholeNumber's nullopt covers text that is not a whole number, and the group must fit 0..15.
    if (!g || *g < 0 || *g > 15)
        return QStringLiteral("Geef voor de groep van de nieuwe module een geheel getal van 0 tot 15 (nu \"%1\").")
                   .arg(groepText) +
               kNothing;
    const std::optional<int> a = creation::wholeNumber(adresText);
    if (!a || *a < 0 || *a > 255)
        return QStringLiteral("Geef voor het adres van de nieuwe module een geheel getal van 0 tot %1 (nu \"%2\").")
                   .arg(kMaxAddress)
                   .arg(adresText) +
               kNothing;
    // A number up to 255 that is still above kMaxAddress gets creation's own range text instead of
    // the generic one.
    if (*a > kMaxAddress)
        return creation::touchRangeText(*a, *g, true);
    // target is written only on success, so a refusal leaves it as it was.
    target->naam = naam;
    target->groep = *g;
    target->adres = *a;
    return {};
}

QList<FieldValues> outputsRows(const Target& t, const QString& versie)
{
    creation::Request r;
    r.naam = t.naam;
    r.groep = t.groep;
    r.adres = t.adres;
    r.versie = versie;
    QList<FieldValues> rows = creation::touchRows(r);
    // Each generated row gets Naamkontak set to an empty value, added if touchRows left it out.
    for (FieldValues& row : rows)
        setField(row, "Naamkontak", QString());
    return rows;
}

QList<FieldValues> clockActions(const Target& t)
{
    creation::Request r;
    r.naam = t.naam;
    r.groep = t.groep;
    r.adres = t.adres;
    QList<FieldValues> rows = creation::touchClock(r);
    // Every clock action row gets jaar set to kClockYear, added if absent.
    for (FieldValues& row : rows)
        setField(row, "jaar", kClockYear);
    return rows;
}

QList<int> ownRecords(const TTable& t, const char* groepField, const char* adresField, int groep, int adres)
{
    QList<int> out;
    const int gi = fieldIndex(t, QString::fromLatin1(groepField));
    const int ai = fieldIndex(t, QString::fromLatin1(adresField));
    // Without both columns the result is empty, which the count checks in plan then refuse.
    if (gi < 0 || ai < 0)
        return out;
    const int n = t.PhysicalCount();
    for (int r = 1; r <= n; ++r) {
        if (t.isDeletedRecNo(r))
            continue;
        int g = 0, a = 0;
        // A record whose group or address is blank or not a number is skipped rather than read as
        // 0.
        if (wholeAt(t, r, gi, &g) && g == groep && wholeAt(t, r, ai, &a) && a == adres)
            out << r;
    }
    return out;
}

QString plan(const Tables& tables, const Source& source, const Target& target, Plan* plan)
{
    *plan = Plan();
    // The old touch screen must still be the row that was chosen, and the new one must be free.
    const TTable& out = *tables.outputs;
    const int ni = fieldIndex(out, QStringLiteral("Naammodule"));
    const int gi = fieldIndex(out, QStringLiteral("Groep"));
    const int ai = fieldIndex(out, QStringLiteral("Adres"));
    const int vi = fieldIndex(out, QStringLiteral("Versie"));
    bool sourceFound = false, nameTaken = false, rangeTaken = false;
    for (int r = 1; r <= out.PhysicalCount(); ++r) {
        if (out.isDeletedRecNo(r))
            continue;
        const QString naam = out.valueAtRecNo(r, ni);
        int g = 0, a = 0;
        const bool hasGroup = wholeAt(out, r, gi, &g);
        const bool hasAddress = wholeAt(out, r, ai, &a);
        // The source must still exist with its exact name, group and address and a Versie starting
        // with ye_1; any other version counts as not found.
        if (naam == source.naam && hasGroup && g == source.groep && hasAddress && a == source.adres &&
            out.valueAtRecNo(r, vi).left(4) == QLatin1String("ye_1"))
            sourceFound = true;
        if (naam == target.naam)
            nameTaken = true;
        // The new module takes ten addresses, so any row in the same group with an address from
        // target.adres to target.adres + 9 blocks it; for example, adres 20 is refused when
        // address 27 in that group is used.
        if (hasGroup && g == target.groep && hasAddress && a >= target.adres && a <= target.adres + 9)
            rangeTaken = true;
    }
    // Refusals come in a fixed order: missing source, taken name, taken range, then the row count
    // of each table.
    if (!sourceFound)
        return QStringLiteral("Selecteer eerst het touchscreen dat gekopieerd moet worden.") + kNothing;
    if (nameTaken)
        return QStringLiteral("Er bestaat al een module met de omschrijving \"%1\".\n"
                              "Geef een andere omschrijving voor de nieuwe module.")
                   .arg(target.naam) +
               kNothing;
    if (rangeTaken)
        return creation::touchRangeText(target.adres, target.groep, false);

    // The old touch screen's own lines, each table scanned once.
    const QList<int> logic = ownRecords(*tables.outlogic, "groep", "adres", source.groep, source.adres);
    if (logic.size() != kLogicLines)
        return countRefusal(source, QStringLiteral("outlogic.dbf"), int(logic.size()), kLogicLines);
    const QList<int> disp = ownRecords(*tables.disptouch, "groep", "adres", source.groep, source.adres);
    // disptouch may hold no rows for the source; then nothing is copied, and default display lines
    // are made during write instead.
    if (!disp.isEmpty() && disp.size() != kDisplayLines)
        return countRefusal(source, QStringLiteral("disptouch.dbf"), int(disp.size()), kDisplayLines);
    const QList<int> screens = ownRecords(*tables.graf, "groep", "adres", source.groep, source.adres);
    if (screens.size() != kScreens)
        return countRefusal(source, QStringLiteral("graf_touch.dbf"), int(screens.size()), kScreens);
    const QList<int> buttons = ownRecords(*tables.knop, "Printgroep", "Printnumme", source.groep, source.adres);
    if (buttons.size() != kButtonLines)
        return countRefusal(source, QStringLiteral("knop_touch.dbf"), int(buttons.size()), kButtonLines);

    // Rows are built only after every check has passed, so a refusal leaves the plan empty.
    plan->outputs = outputsRows(target, source.versie);
    plan->klok = clockActions(target);
    plan->outlogic = copyLines(*tables.outlogic, logic, logicFields(), "Naammodule", "groep", "adres", target);
    plan->disptouch = copyLines(*tables.disptouch, disp, logicFields(), "Naammodule", "groep", "adres", target);
    plan->displayDefaults = disp.isEmpty();
    plan->graf = copyLines(*tables.graf, screens, screenFields(), "Naammodule", "groep", "adres", target);
    plan->knop = copyLines(*tables.knop, buttons, buttonFields(), "Naammodule", "Printgroep", "Printnumme", target);
    return {};
}

int progressSteps(const Plan& p)
{
    // The outputs rows count as one step and default display lines as kDisplayLines, matching the
    // steps write adds up.
    return 1 + int(p.klok.size() + p.outlogic.size() + (p.displayDefaults ? kDisplayLines : p.disptouch.size()) +
                   p.graf.size() + p.knop.size());
}

QString write(const Tables& tables, const Plan& plan, const std::function<bool()>& displayDefaults,
              const std::function<void(int)>& progress)
{
    const QList<TTable*> all = tables.all();
    // An edit left open in another window is stored first, as moving its table would store it
    // (an empty batch posts it, and drops a new record that never got a value); it stays when the
    // copy is undone.
    for (TTable* t : all) {
        if (t->state() == TTable::dsEdit || t->state() == TTable::dsInsert) {
            try {
                // The empty batch posts the pending edit. A failure here stops the copy before any
                // transaction exists.
                t->AppendRecords({});
            } catch (const DbfError& e) {
                return QStringLiteral("Het kopieren wordt afgebroken: %1 kan niet geschreven worden.\n%2")
                           .arg(fileName(t), e.message()) +
                       kNothing;
            }
        }
    }
    // The whole copy is one change: every table gets all of its rows or none, also after a crash
    // (the next opening of the project rolls an unfinished change back).
    TableTransaction change;
    for (TTable* t : all)
        change.add(t);
    // Each table is told in advance how many rows this copy appends to it.
    change.expectAppend(tables.outputs, plan.outputs.size());
    change.expectAppend(tables.klok, plan.klok.size());
    change.expectAppend(tables.outlogic, plan.outlogic.size());
    // Default display lines: 128 at most (eight displays of 16 lines).
    change.expectAppend(tables.disptouch, plan.displayDefaults ? 128 : plan.disptouch.size());
    change.expectAppend(tables.graf, plan.graf.size());
    change.expectAppend(tables.knop, plan.knop.size());
    try {
        change.begin();
    } catch (const DbfError& e) {
        return QStringLiteral("Het kopieren wordt afgebroken:\n%1").arg(e.message()) + kNothing;
    }

    struct Step {
        TTable* table;
        const QList<FieldValues>* rows;
        int steps;
    };
    // The display step has the same size whether rows are copied or defaults are made, so progress
    // matches progressSteps.
    const int displaySteps = plan.displayDefaults ? kDisplayLines : int(plan.disptouch.size());
    const Step steps[] = {{tables.outputs, &plan.outputs, 1},
                          {tables.klok, &plan.klok, int(plan.klok.size())},
                          {tables.outlogic, &plan.outlogic, int(plan.outlogic.size())},
                          {tables.disptouch, plan.displayDefaults ? nullptr : &plan.disptouch, displaySteps},
                          {tables.graf, &plan.graf, int(plan.graf.size())},
                          {tables.knop, &plan.knop, int(plan.knop.size())}};
    int done = 0;
    for (const Step& s : steps) {
        QString failure;
        try {
            // A null rows pointer marks the display-defaults case: the callback must exist and
            // return true, or the step fails.
            if (s.rows)
                s.table->AppendRecords(*s.rows);
            else if (!displayDefaults || !displayDefaults())
                failure = QStringLiteral("De standaardlijnen van de displays konden niet aangemaakt worden.");
        } catch (const DbfError& e) {
            failure = e.message();
        }
        // The first failing step rolls back every table, including steps already done. A rollback
        // that itself fails adds its own message instead of the all-restored sentence.
        if (!failure.isEmpty()) {
            QString text = QStringLiteral("Het kopieren is mislukt bij het schrijven van %1:\n%2\n")
                               .arg(fileName(s.table), failure);
            try {
                change.rollback();
                text += QStringLiteral("Alle tabellen staan terug zoals voor het kopieren.");
            } catch (const DbfError& e) {
                text += e.message();
            }
            return text;
        }
        // Progress is reported after each table, as the running total of steps.
        done += s.steps;
        if (progress)
            progress(done);
    }
    try {
        // A commit failure returns its own message, with no rollback call made here.
        change.commit();
    } catch (const DbfError& e) {
        return QStringLiteral("Het kopieren is mislukt:\n%1\nAlle tabellen staan terug zoals voor het kopieren.")
            .arg(e.message());
    }
    return {};
}

} // namespace vtl::touchcopy
