/*
 * Reads and checks the lines of an infrared receiver from a table, and turns a checked line into
 * telegram bytes. Fields are read by name as trimmed text through value() and converted with
 * number(). readLine fills an IrLine only after every check for the chosen scope has passed, and
 * lineTelegrams and group15Writes build on such a line. releaseOf and pressOf pair a press line
 * with its release line by row distance, channel difference and receiver identity.
 */
#include "inputs/ir_lines.h"

#include "bus/telegram.h"
#include "dbf/recordrun.h"
#include "dbf/table.h"

namespace vtl::ir {

namespace {

std::optional<int> number(const QString& s)
{
    bool ok = false;
    // Surrounding spaces are dropped first, so " 12 " reads as 12; empty or non-numeric text gives
    // no value.
    const int v = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString value(TTable& t, int recno, const char* field)
{
    bool found = false;
    // A field the table lacks reads as empty text, which number() then rejects.
    const TField f = t.FindField(QLatin1String(field), &found);
    return found ? t.valueAtRecNo(recno, f.index()).trimmed() : QString();
}

QByteArray pair(int b1, int b2)
{
    QByteArray out;
    // Only the low eight bits are kept, so 0x1F5 goes out as 0xF5.
    out.append(char(b1 & 0xFF));
    out.append(char(b2 & 0xFF));
    return out;
}

} // namespace

int functionByte(const QString& functie)
{
    const auto code = bus::functionCode(functie.trimmed());
    // The code fills the high nibble, leaving the low one for the target group 0..15: code 3 with
    // group 5 gives 48 + 5 = 53, 0x35.
    return code ? *code * 16 : 0;
}

std::optional<QString> readLine(TTable& t, int recno, IrLine* line, Scope scope)
{
    auto bad = [&](const QString& field, const QString& v, const QString& range) {
        return QStringLiteral("Lijn %1 (%2, kanaal %3): %4 \"%5\" moet een geheel getal van %6 zijn. Er is niets "
                              "verzonden.")
            .arg(recno)
            .arg(value(t, recno, "Naammodule"), value(t, recno, "KanNr"), field, v, range);
    };
    struct Check {
        const char* field;
        const char* name;
        int lo, hi;
        int* out;
        Scope from;
    };
    IrLine l;
    l.recno = recno;
    l.naammodule = value(t, recno, "Naammodule");
    l.functie = value(t, recno, "Functie");
    const Check checks[] = {
        {"Printnumme", "het moduleadres", 0, 255, &l.printnumme, Scope::Module},
        {"Printgroep", "de modulegroep", 0, 15, &l.printgroep, Scope::Module},
        {"Groep", "de groep", 0, 15, &l.groep, Scope::Target},
        {"Adres", "het adres", 0, 255, &l.adres, Scope::Target},
        {"KanNr", "het kanaal", 3, 129, &l.kannr, Scope::Line},
    };
    for (const Check& c : checks) {
        // Scopes are ordered Module < Target < Line, and a check runs only when its scope is not
        // wider than the requested one: Scope::Target runs the first four checks and skips KanNr.
        if (int(c.from) > int(scope))
            continue;
        const QString v = value(t, recno, c.field);
        const auto n = number(v);
        if (!n || *n < c.lo || *n > c.hi)
            return bad(QLatin1String(c.name), v, QStringLiteral("%1 tot %2").arg(c.lo).arg(c.hi));
        *c.out = *n;
    }
    // The range 3..129 still lets 66 through, which is neither a press nor a release channel, so
    // it is refused here.
    if (scope == Scope::Line && !isPress(l.kannr) && !isRelease(l.kannr))
        return bad(QStringLiteral("het kanaal"), QString::number(l.kannr), QStringLiteral("3 tot 65 of 67 tot 129"));
    *line = l;
    return std::nullopt;
}

QList<QByteArray> lineTelegrams(const IrLine& l)
{
    // Example: Printnumme 12, Printgroep 3, Adres 40, function byte 0x30, Groep 5 and KanNr 7 give
    // [0C][F3], [28][35] and [07][00].
    return {pair(l.printnumme, 0xF0 + l.printgroep), pair(l.adres, functionByte(l.functie) + l.groep),
            pair(l.kannr, 0x00)};
}

QList<QByteArray> group15Writes(const IrLine& l)
{
    QByteArray one = pair(l.printnumme, 0xF0);
    one.append(char(l.adres));
    QByteArray two = pair(functionByte(l.functie) + l.groep, l.kannr);
    two.append(char(0xF0));
    return {one, two};
}

bool sameReceiver(TTable& t, int a, int b)
{
    // Compared as trimmed text, so "7" and "07" count as different receivers.
    for (const char* f : {"Naammodule", "Printnumme", "Printgroep"})
        if (value(t, a, f) != value(t, b, f))
            return false;
    return true;
}

namespace {

int partner(TTable& t, int recno, int step, int kanStep)
{
    const int other = recno + step;
    if (other < 1 || other > t.PhysicalCount() || t.isDeletedRecNo(other))
        return 0;
    const auto k = number(value(t, recno, "KanNr"));
    const auto ko = number(value(t, other, "KanNr"));
    if (!k || !ko || *ko != *k + kanStep || !sameReceiver(t, recno, other))
        return 0;
    return other;
}

} // namespace

int releaseOf(TTable& t, int recno)
{
    const auto k = number(value(t, recno, "KanNr"));
    if (!k || !isPress(*k))
        return 0;
    return partner(t, recno, kChannels, 64);
}

int pressOf(TTable& t, int recno)
{
    const auto k = number(value(t, recno, "KanNr"));
    if (!k || !isRelease(*k))
        return 0;
    return partner(t, recno, -kChannels, -64);
}

QList<int> receiverLines(TTable& t, int recno)
{
    return recordRunAround(t, recno, [&](int r) { return sameReceiver(t, r, recno); });
}

} // namespace vtl::ir
