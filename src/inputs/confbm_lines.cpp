/*
 * Reads and writes the older motion detector's lines in inputs.dbf and its timer time in
 * Outputs.DBF, and checks the screen before anything is stored. The board finders scan from the
 * first record for a matching line, walk back to switch 1 register 1 and accept the board only if
 * boardComplete sees its 15 lines in order; on a miss the cursor goes back to where it was.
 * readTime and writeTime spread the time over eight 0/1 fields, bit b in kTimeFields[b]. writeLine
 * and writeTime call Edit but leave posting to the caller.
 */
#include "inputs/confbm_lines.h"

#include "dbf/table.h"

#include <QHash>

namespace vtl::bm {

namespace {

// Thin wrappers around FieldByName for the fixed field names used below.
QString text(TTable& t, const char* f) { return t.FieldByName(QLatin1String(f)).AsString(); }
int number(TTable& t, const char* f) { return t.FieldByName(QLatin1String(f)).AsInteger(); }

// A whole number as the installer typed it (blanks around it allowed).
std::optional<int> whole(const QString& s)
{
    bool ok = false;
    // Trimming lets " 12 " parse as 12; "1.5", "12a" or an empty field fail toInt and give
    // nullopt, so callers can tell a bad entry from a real 0.
    const int v = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Bit b of the time lives in field kTimeFields[b]: "and" holds bit 0 (value 1), "res3" bit 7
// (value 128); readTime and writeTime share this order.
const char* const kTimeFields[8] = {"and", "or", "inp", "cyclus", "klok", "res1", "res2", "res3"};

} // namespace

int functieCode(const QString& t)
{
    // Two pairs of texts share a code (Tijd and Sturing 7, Select and Logic 14); the default of
    // value makes an unknown or empty text give 0.
    static const QHash<QString, int> codes{
        {QStringLiteral("Basis"), 1},    {QStringLiteral("Reset"), 2},    {QStringLiteral("Toggle"), 3},
        {QStringLiteral("Set"), 4},      {QStringLiteral("Misc"), 5},     {QStringLiteral("Status"), 6},
        {QStringLiteral("Tijd"), 7},     {QStringLiteral("Sturing"), 7},  {QStringLiteral("Meetwaarde"), 8},
        {QStringLiteral("Analoog"), 9},  {QStringLiteral("Klok"), 10},    {QStringLiteral("Teller"), 11},
        {QStringLiteral("Techniek"), 12}, {QStringLiteral("Pager"), 13},  {QStringLiteral("Select"), 14},
        {QStringLiteral("Logic"), 14},   {QStringLiteral("Data"), 15},    {QStringLiteral("Program"), 16},
    };
    return codes.value(t, 0);
}

bool senselessOnFifthLine(const QString& f)
{
    static const QStringList senseless{QStringLiteral("Misc"),     QStringLiteral("Status"), QStringLiteral("Klok"),
                                       QStringLiteral("Teller"),   QStringLiteral("Techniek"), QStringLiteral("Pager"),
                                       QStringLiteral("Data"),     QStringLiteral("Program")};
    return senseless.contains(f);
}

// Index 0 is the start line, 1..5 the start-of-timer lines, 6..10 the stop-of-timer lines counted
// again from 1: index 7 gives "lijn 2 bij stop timer".
QString lineName(int index)
{
    if (index == 0)
        return QStringLiteral("de startlijn");
    if (index <= 5)
        return QStringLiteral("lijn %1 bij start timer").arg(index);
    return QStringLiteral("lijn %1 bij stop timer").arg(index - 5);
}

std::optional<QString> checkScreen(const ScreenLines& lines, const QString& tijd, Checked* out, bool* timeOnly)
{
    // Reset first, so the caller sees false for every outcome except a bad time.
    if (timeOnly)
        *timeOnly = false;
    Checked c;
    const auto t = whole(tijd);
    // The time is checked before any line, so a bad time hides line errors: "300" or "abc" returns
    // kTimeWarning with timeOnly true and out untouched.
    if (!t || *t < 0 || *t > 254) {
        if (timeOnly)
            *timeOnly = true;
        return kTimeWarning;
    }
    c.tijd = *t;
    for (int i = 0; i < kLines; ++i) {
        const ScreenLine& l = lines[size_t(i)];
        // The start line is always checked; other lines only when their check box is on, so an
        // unchecked line may hold any text.
        const bool stored = i == 0 || l.actief;
        const auto g = whole(l.groep);
        const auto a = whole(l.adres);
        if (!stored) {
            // Cleared when programmed: what stands there is neither stored nor sent.
            continue;
        }
        // The first bad line wins: the message names it through lineName and quotes the raw text,
        // e.g. group "16" at index 3 reports "lijn 3 bij start timer".
        if (!g || *g < 0 || *g > 15)
            return QStringLiteral("De groep van %1 (\"%2\") moet een geheel getal van 0 tot 15 zijn.\n"
                                  "Er is niets bewaard of verzonden.")
                .arg(lineName(i), l.groep);
        if (!a || *a < 0 || *a > 255)
            return QStringLiteral("Het adres van %1 (\"%2\") moet een geheel getal van 0 tot 255 zijn.\n"
                                  "Er is niets bewaard of verzonden.")
                .arg(lineName(i), l.adres);
        // Skipped lines keep 0 in groep and adres.
        c.groep[size_t(i)] = *g;
        c.adres[size_t(i)] = *a;
    }
    // out is written only when every check has passed.
    if (out)
        *out = c;
    return std::nullopt;
}

bool boardComplete(TTable& t, int first)
{
    // first is a 1-based record number; one out of range or deleted fails before the cursor moves.
    if (first < 1 || first > t.PhysicalCount() || t.isDeletedRecNo(first))
        return false;
    // The cursor is saved and restored so the check leaves the table where it was.
    const int keep = t.RecNo();
    t.setRecNo(first);
    const QString naam = text(t, "Naammodule");
    const QString nr = text(t, "Printnumme");
    const QString gr = text(t, "Printgroep");
    bool ok = true;
    // Line i must be switch i / 5 + 1, register i % 5 + 1: i = 0 is switch 1 register 1, i = 7
    // switch 2 register 3, i = 14 switch 3 register 5; all must share the first line's name, board
    // number and group.
    for (int i = 0; i < kBoardLines && ok; ++i) {
        if (i > 0) {
            t.Next();
            // A board cut short by the end of the table is incomplete.
            if (t.Eof()) {
                ok = false;
                break;
            }
        }
        ok = text(t, "Naammodule") == naam && text(t, "Printnumme") == nr && text(t, "Printgroep") == gr
            && number(t, "Schakelaar") == i / 5 + 1 && number(t, "Register") == i % 5 + 1;
    }
    t.setRecNo(keep);
    return ok;
}

namespace {

// From the line found: back to switch 1 register 1 of the board (at most 40 and 5 lines), then
// the completeness check.
int boardStart(TTable& t, int found)
{
    // Steps back while Schakelaar is not 1, then while Register is not 1, stopping at the table
    // start; a hit on switch 2 register 3 ends on switch 1 register 1 when the lines run in order.
    t.setRecNo(found);
    for (int i = 0; i < 40 && number(t, "Schakelaar") != 1; ++i) {
        t.Prior();
        if (t.Bof())
            break;
    }
    for (int i = 0; i < 5 && number(t, "Register") != 1; ++i) {
        t.Prior();
        if (t.Bof())
            break;
    }
    // Whatever record the walk stopped on is tested; a wrong stop fails boardComplete and gives 0.
    const int first = t.RecNo();
    return boardComplete(t, first) ? first : 0;
}

int firstMatch(TTable& t, const std::function<bool()>& match)
{
    // 0 means none because record numbers start at 1; the scan leaves the cursor on the match or
    // past the end.
    if (!t.Active() || t.IsEmpty())
        return 0;
    for (t.First(); !t.Eof(); t.Next())
        if (match())
            return t.RecNo();
    return 0;
}

} // namespace

int findBoardByKey(TTable& t, const QString& key)
{
    if (key.isEmpty())
        return 0;
    // keep is 0 for an inactive table, and then the cursor is not restored.
    const int keep = t.Active() ? t.RecNo() : 0;
    int found = 0;
    {
        if (!t.Active() || t.IsEmpty())
            return 0;
        TField nr = t.FieldByName(QStringLiteral("Printnumme"));
        TField nm = t.FieldByName(QStringLiteral("Naammodule"));
        // The compared text is Printnumme, a comma, then Naammodule, the same shape detectorKey
        // builds.
        found = firstMatch(t, [&] { return nr.AsString() + QLatin1Char(',') + nm.AsString() == key; });
    }
    const int first = found ? boardStart(t, found) : 0;
    // On success the cursor stays on the board's first line; on a miss it goes back to the saved
    // record.
    if (!first && keep)
        t.setRecNo(keep);
    return first;
}

int findBoard(TTable& t, const QString& groep, const QString& adres, const QString& naam)
{
    if (!t.Active() || t.IsEmpty())
        return 0;
    const int keep = t.RecNo();
    TField gr = t.FieldByName(QStringLiteral("Printgroep"));
    TField nr = t.FieldByName(QStringLiteral("Printnumme"));
    TField nm = t.FieldByName(QStringLiteral("Naammodule"));
    // Texts are compared exactly, without trimming.
    const int found = firstMatch(t, [&] { return nm.AsString() == naam && nr.AsString() == adres && gr.AsString() == groep; });
    const int first = found ? boardStart(t, found) : 0;
    if (!first)
        t.setRecNo(keep);
    return first;
}

int findModuleRow(TTable& o, const QString& groep, const QString& adres, const QString& naam)
{
    if (!o.Active() || o.IsEmpty())
        return 0;
    const int keep = o.RecNo();
    TField gr = o.FieldByName(QStringLiteral("groep"));
    TField ad = o.FieldByName(QStringLiteral("adres"));
    TField nm = o.FieldByName(QStringLiteral("naammodule"));
    const int found =
        firstMatch(o, [&] { return gr.AsString() == groep && ad.AsString() == adres && nm.AsString() == naam; });
    // On a hit the cursor is left on the found row, where readTime and writeTime work; otherwise
    // it is restored.
    o.setRecNo(found ? found : keep);
    return found;
}

int readTime(TTable& o)
{
    int tijd = 0;
    // Only a field equal to 1 sets its bit: and, inp and klok at 1 give 1 + 4 + 16 = 21.
    for (int b = 0; b < 8; ++b)
        if (number(o, kTimeFields[b]) == 1)
            tijd += 1 << b;
    return tijd;
}

void writeTime(TTable& o, int tijd)
{
    o.Edit();
    // Each field gets bit b of tijd: 21 writes 1,0,1,0,1,0,0,0 from "and" to "res3"; bits above 7
    // are dropped.
    for (int b = 0; b < 8; ++b)
        o.FieldByName(QLatin1String(kTimeFields[b])).setAsInteger((tijd >> b) & 1);
}

void writeLine(TTable& t, int index, const ScreenLine& l, int groep, int adres)
{
    auto setText = [&t](const char* f, const QString& v) { t.FieldByName(QLatin1String(f)).setAsString(v); };
    auto setNumber = [&t](const char* f, int v) { t.FieldByName(QLatin1String(f)).setAsInteger(v); };
    // Group, address and name are written for every line, so the start line keeps its target even
    // when switched off.
    t.Edit();
    setNumber("Groep", groep);
    setNumber("adres", adres);
    setText("uitgang", l.naam);
    // An inactive line only clears Aan_Af and keeps its other fields as they were.
    if (!l.actief) {
        setNumber("Aan_Af", 0);
        return;
    }
    setNumber("Aan_Af", 1);
    setNumber("Ntijd", 0);
    setNumber("Ndata", 0);
    // The start line is stored as an output with fixed texts; the other lines as inputs on contact
    // closing, with the function text and its functieCode, 0 for an unknown text.
    if (index == 0) {
        setText("In_Out", QStringLiteral("uitgang"));
        setText("Functie", QStringLiteral("------"));
        setText("Flank", QStringLiteral("S/R inactief"));
        setNumber("i_otext", 2);
        setNumber("flktext", 4);
        setNumber("fcttext", 0);
    } else {
        setText("In_Out", QStringLiteral("Ingang"));
        setText("Functie", l.functie);
        setText("Flank", QStringLiteral("Sluiten contact"));
        setNumber("i_otext", 1);
        setNumber("flktext", 1);
        setNumber("fcttext", functieCode(l.functie));
    }
}

} // namespace vtl::bm
