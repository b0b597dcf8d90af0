/*
 * Builds the rows that the output-follow and two-output dialogs write into one switch of the
 * push-button table, and writes them. checkTarget turns a target's typed group and address into
 * numbers. followLines and twoOutputLines check the targets and return the first failing message,
 * or fill five rows. writeLines posts the rows inside one table transaction. boundSwitch gives the
 * first row to write, binding to the current switch or checking that an earlier binding still
 * holds.
 */
#include "inputs/follow_lines.h"

#include "dbf/table.h"
#include "dbf/transaction.h"
#include "inputs/proinp_lines.h"

namespace vtl::proinp {

namespace {

FilledLine line(const QString& name, int g, int a, bool output, const char* f, int fct, const char* flank, int flk)
{
    FilledLine l;
    l.uitgang = name;
    l.groep = g;
    l.adres = a;
    l.output = output;
    l.functie = f;
    l.fcttext = fct;
    l.flank = flank;
    l.flktext = flk;
    return l;
}

constexpr const char* kClose = "Sluiten contact";
constexpr const char* kOpen = "Openen contact";

} // namespace

// Both outputs are written only when the group (0..15) and the address (0..255) are both valid;
// `what` names the target in the message.
std::optional<QString> checkTarget(const Target& t, const QString& what, int* group, int* address)
{
    const auto g = wholeNumber(t.group);
    if (!g || *g < 0 || *g > 15)
        return QStringLiteral("De groep van %1 (\"%2\") moet een geheel getal van 0 tot 15 zijn. Er is niets "
                              "gewijzigd.").arg(what, t.group);
    const auto a = wholeNumber(t.address);
    if (!a || *a < 0 || *a > 255)
        return QStringLiteral("Het adres van %1 (\"%2\") moet een geheel getal van 0 tot 255 zijn. Er is niets "
                              "gewijzigd.").arg(what, t.address);
    *group = *g;
    *address = *a;
    return std::nullopt;
}

std::optional<QString> followLines(int volgcode, const Target& followed, const Target& follower, const QString& tijd,
                                   const QString& unit, const QString& function, QList<FilledLine>* lines)
{
    lines->clear();
    int g1 = 0, a1 = 0, g2 = 0, a2 = 0;
    if (auto m = checkTarget(followed, QStringLiteral("de gevolgde uitgang"), &g1, &a1))
        return m;
    if (auto m = checkTarget(follower, QStringLiteral("de volgende uitgang"), &g2, &a2))
        return m;
    FilledLine cleared;
    cleared.clear = true;
    *lines << line(followed.name, g1, a1, true, "------", 3, "S/R inactief", 1)
           << line(follower.name, g2, a2, false, "Set", 4, kOpen, 2);
    // Code 1: followed line, follower Set on "Openen contact", follower Reset on "Sluiten
    // contact", then two cleared rows. Any other code takes the timed path below.
    if (volgcode == 1) {
        *lines << line(follower.name, g2, a2, false, "Reset", 2, kClose, 1) << cleared << cleared;
        return std::nullopt;
    }
    const auto t = wholeNumber(tijd);
    // This check runs after the first two lines were added, so on this error the list holds those
    // two entries.
    if (!t || *t < 1 || *t > 255)
        return QStringLiteral("De tijd (\"%1\") moet een geheel getal van 1 tot 255 zijn. Er is niets gewijzigd.").arg(tijd);
    const QString u = unit.trimmed();
    if (u != QLatin1String("s") && u != QLatin1String("m"))
        return QStringLiteral("De tijdeenheid (\"%1\") moet \"s\" of \"m\" zijn. Er is niets gewijzigd.").arg(unit);
    const bool minutes = u == QLatin1String("m");
    // The settings byte goes into the time line's group field: seconds 8, minutes 9, plus 4 for
    // "Vertraagd op". For "5", "m", "Vertraagd op", that gives group 13, address 5 and name
    // "Minuten".
    const int settings = (minutes ? 9 : 8) + (function == QLatin1String("Vertraagd op") ? 4 : 0);
    *lines << line(minutes ? QStringLiteral("Minuten") : QStringLiteral("Seconden"), settings, *t, false, "Data", 15,
                   kClose, 1)
           << line(follower.name, g2, a2, false, "Sturing", 7, kClose, 1) << cleared;
    return std::nullopt;
}

// All three targets are checked before any line is added, so on an error the list stays empty.
std::optional<QString> twoOutputLines(const Target& help, const Target& one, const Target& two, QList<FilledLine>* lines)
{
    lines->clear();
    int g0 = 0, a0 = 0, g1 = 0, a1 = 0, g2 = 0, a2 = 0;
    if (auto m = checkTarget(help, QStringLiteral("het hulpadres"), &g0, &a0))
        return m;
    if (auto m = checkTarget(one, QStringLiteral("adres 1"), &g1, &a1))
        return m;
    if (auto m = checkTarget(two, QStringLiteral("adres 2"), &g2, &a2))
        return m;
    *lines << line(help.name, g0, a0, true, "------", 3, "S/R inactief", 1)
           << line(one.name, g1, a1, false, "Set", 4, kOpen, 2) << line(one.name, g1, a1, false, "Reset", 2, kClose, 1)
           << line(two.name, g2, a2, false, "Set", 4, kOpen, 2) << line(two.name, g2, a2, false, "Reset", 2, kClose, 1);
    return std::nullopt;
}

// As many rows are written as the list holds, from `first` on; followLines and twoOutputLines give
// five.
void writeLines(TTable& t, int first, const QList<FilledLine>& lines)
{
    // The lines are one change: all of them stand, or none (also after a crash or a failure).
    TableTransaction change;
    change.add(&t);
    change.begin();
    t.setRecNo(first);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            t.Next();
        const FilledLine& l = lines[i];
        // A cleared entry empties its row through clearLine instead of taking the field values.
        if (l.clear) {
            clearLine(t);
            t.Post();
            continue;
        }
        t.Edit();
        t.FieldByName(QStringLiteral("uitgang")).setAsString(l.uitgang);
        t.FieldByName(QStringLiteral("Groep")).setAsInteger(l.groep);
        t.FieldByName(QStringLiteral("adres")).setAsInteger(l.adres);
        t.FieldByName(QStringLiteral("In_Out")).setAsString(l.output ? QStringLiteral("Uitgang") : QStringLiteral("Ingang"));
        t.FieldByName(QStringLiteral("i_otext")).setAsInteger(l.output ? 2 : 1);
        t.FieldByName(QStringLiteral("Functie")).setAsString(QLatin1String(l.functie));
        t.FieldByName(QStringLiteral("fcttext")).setAsInteger(l.fcttext);
        t.FieldByName(QStringLiteral("Flank")).setAsString(QLatin1String(l.flank));
        t.FieldByName(QStringLiteral("flktext")).setAsInteger(l.flktext);
        // Every filled row is switched on and gets time 0; only the time line carries a value, and
        // it holds it in its group and address.
        t.FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
        t.FieldByName(QStringLiteral("Ntijd")).setAsInteger(0);
        t.Post();
    }
    change.commit();
}

} // namespace vtl::proinp

namespace vtl::proinp {

// An inactive or empty table is refused before anything else, so switchStart and holds only ever
// see an open table with rows.
int boundSwitch(TTable& t, LinePlace* place, const QString& project, QString* why)
{
    if (!t.Active() || t.IsEmpty()) {
        *why = QStringLiteral("De drukknoppendatabase (inputs.dbf) is niet geopend. Er is niets gewijzigd.");
        return 0;
    }
    if (!place->valid()) {
        // Without a binding, the current switch is taken and its place recorded, so a later call
        // checks against that same switch.
        const int first = switchStart(t, why);
        if (first == 0)
            return 0;
        *place = placeOf(t, project);
        return first;
    }
    // A binding from another project, or a switch that moved, is refused with its switch and print
    // numbers in the message.
    if (place->project != project || !holds(t, *place)) {
        *why = QStringLiteral("Schakelaar %1 van print %2, waarvoor dit venster geopend werd, staat niet meer op zijn "
                              "plaats in dit project. Er is niets gewijzigd.")
                   .arg(place->schakelaar).arg(place->printnumme);
        return 0;
    }
    // Even a held place must still start five complete lines.
    if (auto m = checkSwitchAt(t, place->recno)) {
        *why = *m;
        return 0;
    }
    return place->recno;
}

} // namespace vtl::proinp
