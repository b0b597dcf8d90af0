#include "inputs/klavier_lines.h"

#include "bus/telegram.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "inputs/proinp_lines.h"

namespace vtl::klavier {

namespace {

// Indexed by digit: kKeys[d] is the key value of digit d. keyValue and digitOf read the table in
// both directions, so each value must occur only once.
constexpr int kKeys[10] = {66, 9, 10, 12, 17, 18, 20, 33, 34, 36};   // digits 0..9

// The trimmed text of a field on a record; empty when the table has no such field.
QString value(TTable& t, int recno, const char* field)
{
    bool found = false;
    const TField f = t.FindField(QLatin1String(field), &found);
    return found ? t.valueAtRecNo(recno, f.index()).trimmed() : QString();
}
// 0 for a missing field, an empty value or text that is no whole number, since QString::toInt
// gives 0 on failure.
int number(TTable& t, int recno, const char* field) { return value(t, recno, field).toInt(); }

// nullopt for empty or non-numeric text, so check() can tell a blank field from 0; surrounding
// spaces are allowed.
std::optional<int> whole(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Exactly four characters, each 0..9, so "123" and "12 4" fail. save indexes code[0]..code[3] only
// after this has held.
bool fourDigits(const QString& s)
{
    if (s.size() != 4)
        return false;
    for (QChar c : s)
        if (keyValue(c) < 0)
            return false;
    return true;
}

void set(TTable& t, const char* field, const QString& v) { t.FieldByName(QLatin1String(field)).setAsString(v); }
void set(TTable& t, const char* field, int v) { t.FieldByName(QLatin1String(field)).setAsInteger(v); }

void clearAt(TTable& t, int recno)
{
    t.setRecNo(recno);
    proinp::clearLine(t);
    t.Post();
}

// Writes the key values of two digits and marks the line used.
void writeKeys(TTable& t, int recno, QChar a, QChar b)
{
    // Leaves the record in edit state, so the caller sets further fields and posts. For "1234" the
    // first line gets keyValue('1') in adres and keyValue('2') in Groep.
    t.setRecNo(recno);
    t.Edit();
    set(t, "Aan_Af", 1);
    set(t, "adres", keyValue(a));
    set(t, "Groep", keyValue(b));
}

} // namespace

int keyValue(QChar digit)
{
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
        return -1;
    return kKeys[digit.unicode() - '0'];
}

QString digitOf(int key)
{
    for (int d = 0; d < 10; ++d)
        if (kKeys[d] == key)
            return QString::number(d);
    return QStringLiteral("?");
}

QString codeOf(int k1, int k2, int k3, int k4)
{
    return digitOf(k1) + digitOf(k2) + digitOf(k3) + digitOf(k4);
}

int findKeypad(TTable& t, const QString& key)
{
    // A blank chooser text finds nothing, so 0 means "no keypad" in both cases.
    if (key.trimmed().isEmpty())
        return 0;
    // Record numbers run from 1 and deleted records are passed over. The first record whose
    // "Printnumme,Naammodule" equals the trimmed key wins, e.g. address 12 and name Hal match
    // "12,Hal".
    for (int r = 1; r <= t.PhysicalCount(); ++r)
        if (!t.isDeletedRecNo(r) && value(t, r, "Printnumme") + QLatin1Char(',') + value(t, r, "Naammodule") == key.trimmed())
            return r;
    return 0;
}

std::optional<QString> checkLines(TTable& t, int first)
{
    const QString name = value(t, first, "Naammodule");
    const QString address = value(t, first, "Printnumme");
    int r = first;
    for (int n = 1; n <= kLines; ++n, ++r) {
        while (r <= t.PhysicalCount() && t.isDeletedRecNo(r))
            ++r;
        if (r > t.PhysicalCount() || value(t, r, "Naammodule") != name || value(t, r, "Printnumme") != address
            || number(t, r, "Schakelaar") != (n - 1) / 5 + 1 || number(t, r, "Register") != (n - 1) % 5 + 1)
            return QStringLiteral("Het klavier %1,%2 heeft niet zijn 40 lijnen in de drukknoppendatabase (lijn %3 "
                                  "ontbreekt). Er is niets gewijzigd of verzonden.")
                .arg(address, name)
                .arg(n);
    }
    return std::nullopt;
}

namespace {

// Record numbers of the keypad's 40 lines (deleted records passed over).
std::array<int, kLines + 1> records(TTable& t, int first)
{
    // Index 0 stays unused so that rec[n] is line n; a line that was never reached stays 0, which
    // load treats as absent.
    std::array<int, kLines + 1> out{};
    int r = first;
    for (int n = 1; n <= kLines && r <= t.PhysicalCount(); ++n, ++r) {
        while (r <= t.PhysicalCount() && t.isDeletedRecNo(r))
            ++r;
        out[size_t(n)] = r;
    }
    return out;
}

} // namespace

Data load(TTable& t, int first, const Data& previous)
{
    // Starting from previous keeps the code outputs, and every code whose lines are absent, as the
    // window had them.
    Data d = previous;
    const auto rec = records(t, first);
    for (int i = 0; i < 10; ++i) {
        const int r = rec[size_t(i + 1)];
        OutputLine& l = d.lines[size_t(i)];
        // An unused or absent output line goes back to the defaults, with "0" as name and a blank
        // function.
        if (r && number(t, r, "Aan_Af") != 0) {
            l.used = true;
            l.group = QString::number(number(t, r, "Groep"));
            l.address = QString::number(number(t, r, "adres"));
            l.name = value(t, r, "uitgang");
            l.functie = value(t, r, "Functie");
        } else {
            l = OutputLine{};
            l.name = QStringLiteral("0");
            l.functie = QStringLiteral(" ");
        }
    }
    if (rec[11] && rec[12])
        d.master = codeOf(number(t, rec[11], "adres"), number(t, rec[11], "Groep"), number(t, rec[12], "adres"),
                          number(t, rec[12], "Groep"));
    for (int k = 1; k <= 10; ++k) {
        const int a = rec[size_t(11 + 2 * k)], b = rec[size_t(12 + 2 * k)];
        Code& c = d.codes[size_t(k - 1)];
        if (!a || !b)
            continue;
        if (number(t, a, "Aan_Af") != 0) {
            c.used = true;
            c.name = value(t, a, "uitgang");
            c.code = codeOf(number(t, a, "adres"), number(t, a, "Groep"), number(t, b, "adres"), number(t, b, "Groep"));
            // Only 1 or 2 replaces the output; any other i_otext keeps the output from previous.
            const int io = number(t, b, "i_otext");
            if (io == 1 || io == 2)
                c.output = io;
        } else {
            c.used = false;
            c.code.clear();
            c.name.clear();
        }
    }
    return d;
}

std::optional<QString> check(TTable& t, int first, const Data& d)
{
    if (first <= 0)
        return QStringLiteral("Kies eerst een klavier.");
    if (auto m = checkLines(t, first))
        return m;
    // Unused output lines are not checked, since save clears them. For index 7 the message names
    // "Uitgang 2, lijn 3".
    for (int i = 0; i < 10; ++i) {
        const OutputLine& l = d.lines[size_t(i)];
        if (!l.used)
            continue;
        const QString where = QStringLiteral("Uitgang %1, lijn %2").arg(i / 5 + 1).arg(i % 5 + 1);
        const auto g = whole(l.group);
        if (!g || *g < 0 || *g > 15)
            return QStringLiteral("%1: de groep (\"%2\") moet een geheel getal van 0 tot 15 zijn. Er is niets "
                                  "gewijzigd of verzonden.").arg(where, l.group);
        const auto a = whole(l.address);
        if (!a || *a < 0 || *a > 255)
            return QStringLiteral("%1: het adres (\"%2\") moet een geheel getal van 0 tot 255 zijn. Er is niets "
                                  "gewijzigd of verzonden.").arg(where, l.address);
        // save dereferences bus::functionCode for the same trimmed text, so this test has to stay
        // in step with it.
        if (!bus::functionCode(l.functie.trimmed()))
            return QStringLiteral("%1: de functie (\"%2\") is geen van de zestien functies (Basis .. Program). Er is "
                                  "niets gewijzigd of verzonden.").arg(where, l.functie);
    }
    // The first failing field ends the check, so at most one message is returned.
    if (d.master.trimmed().isEmpty())
        return QStringLiteral("Mastercode mag niet leeg zijn! \rDe bewerking wordt geannuleerd.");
    if (!fourDigits(d.master))
        return QStringLiteral("De mastercode (\"%1\") moet uit precies vier cijfers bestaan. Er is niets gewijzigd "
                              "of verzonden.").arg(d.master);
    for (int k = 1; k <= 10; ++k) {
        const Code& c = d.codes[size_t(k - 1)];
        if (c.used && !fourDigits(c.code))
            return QStringLiteral("Code %1 (\"%2\") moet uit precies vier cijfers bestaan. Er is niets gewijzigd of "
                                  "verzonden.").arg(k).arg(c.code);
    }
    return std::nullopt;
}

void save(TTable& t, int first, const Data& d)
{
    // The lines are one change: all of them stand, or none (also after a crash or a failure).
    TableTransaction change;
    change.add(&t);
    change.begin();
    const auto rec = records(t, first);
    for (int i = 0; i < 10; ++i) {
        const OutputLine& l = d.lines[size_t(i)];
        const int r = rec[size_t(i + 1)];
        if (!l.used) {
            clearAt(t, r);
            continue;
        }
        // A used line is written as a closing-contact input with time 0, and its name is cut to
        // kNameWidth characters.
        t.setRecNo(r);
        t.Edit();
        set(t, "uitgang", l.name.left(kNameWidth));
        set(t, "Aan_Af", 1);
        set(t, "adres", l.address.trimmed().toInt());
        set(t, "Groep", l.group.trimmed().toInt());
        set(t, "In_Out", QStringLiteral("Ingang"));
        set(t, "Ntijd", 0);
        set(t, "Flank", QStringLiteral("Sluiten contact"));
        set(t, "i_otext", 1);
        set(t, "flktext", 1);
        const QString f = l.functie.trimmed();
        set(t, "Functie", f);
        set(t, "fcttext", bus::fcttextOf(*bus::functionCode(f)));
        t.Post();
    }
    clearAt(t, rec[11]);
    writeKeys(t, rec[11], d.master[0], d.master[1]);
    set(t, "uitgang", QStringLiteral("Mastercode"));
    t.Post();
    writeKeys(t, rec[12], d.master[2], d.master[3]);
    t.Post();
    for (int k = 1; k <= 10; ++k) {
        const Code& c = d.codes[size_t(k - 1)];
        const int a = rec[size_t(11 + 2 * k)], b = rec[size_t(12 + 2 * k)];
        // The first line of each code is always cleared. An unused code clears its second line
        // too, so both lines end up empty.
        clearAt(t, a);
        if (!c.used) {
            clearAt(t, b);
            continue;
        }
        writeKeys(t, a, c.code[0], c.code[1]);
        set(t, "uitgang", c.name.left(kNameWidth));
        t.Post();
        // Output 2 makes the second line an Uitgang with i_otext 2; anything else makes it an
        // Ingang with 1, which load reads back as the code's output.
        writeKeys(t, b, c.code[2], c.code[3]);
        set(t, "i_otext", c.output == 2 ? 2 : 1);
        set(t, "In_Out", c.output == 2 ? QStringLiteral("Uitgang") : QStringLiteral("Ingang"));
        t.Post();
    }
    t.setRecNo(first);
    change.commit();
}

} // namespace vtl::klavier
