/*
 * Turns records of axis.dbf into bus telegrams: readLine reads and checks a record into a Line,
 * from which lineTelegrams and targetTelegram build two-byte pairs, and moduleTelegrams does this
 * for the whole table. All checks of one record gather in one FieldCheck, so a refusal carries its
 * message with the row number and nothing is built from a refused line.
 */
#include "moduledialogs/axis_lines.h"

#include "bus/telegram.h"
#include "dbf/table.h"
#include "moduledialogs/fieldcheck.h"
#include "moduledialogs/moduleblock.h"

namespace vtl::axis {

namespace {

// Each int is narrowed by char(); readLine's ranges keep the values built below within 0..255.
QByteArray pair(int b1, int b2)
{
    QByteArray b;
    b.append(char(b1));
    b.append(char(b2));
    return b;
}

} // namespace

QString field(const TTable& t, int recno, const char* name)
{
    // A missing field gives an empty text, so a missing column reads like a blank field.
    const int i = moduledialogs::fieldIndex(t, name);
    return i < 0 ? QString() : t.valueAtRecNo(recno, i).trimmed();
}

const QStringList& functionNames()
{
    // Built once, on first use, from codes 0 to 15 in order, so a name's place in the list is its
    // function code.
    static const QStringList names = [] {
        QStringList l;
        for (int c = 0; c < 16; ++c)
            l << bus::functionName(c);
        return l;
    }();
    return names;
}

// A code times 16 fills the high nibble of the group byte, e.g. a code of 6 gives 96; "Tijd" takes
// Sturing's value before any lookup.
int functionValue(const QString& functie)
{
    if (functie == QLatin1String("Tijd"))
        return bus::Sturing * 16;
    const auto c = bus::functionCode(functie);
    return c ? *c * 16 : 0;
}

std::optional<Line> readLine(const TTable& t, int recno, int row, QString* message, Scope scope)
{
    moduledialogs::FieldCheck c;
    Line l;
    // A numeric field left blank reads 0, as the table engine reads it.
    auto number = [&](const char* name, const QString& what, int hi) {
        const QString v = field(t, recno, name);
        return v.isEmpty() ? 0 : c.number(v, what, 0, hi);
    };
    l.functie = field(t, recno, "Functie");
    if (scope == Scope::Line) {
        // Printnumme goes straight to the check, without the blank-reads-0 rule of the other
        // numbers.
        l.printnumme = c.number(field(t, recno, "Printnumme"), QStringLiteral("Printnumme"), 0, 255);
        const QString a = field(t, recno, "actief");
        // E.g. "" or "0" is inactive, "5" active, "12" or "x" refused.
        if (a.isEmpty() || a == QLatin1String("0"))
            l.actief = false;
        else if (a.size() == 1 && a[0].isDigit())
            l.actief = true;
        else
            c.fail(QStringLiteral("actief moet leeg of een cijfer zijn (leeg of 0: niet actief)."));
        l.kannr = number("KanNr", QStringLiteral("KanNr"), 999);
    }
    // Under Scope::Target actief is still false, so the scope alone brings in group and address;
    // an inactive Line keeps 0 for both.
    if (scope == Scope::Target || l.actief) {
        l.groep = number("Groep", QStringLiteral("Groep"), 15);
        l.adres = number("Adres", QStringLiteral("Adres"), 255);
    }
    if (!c.ok()) {
        if (message)
            *message = QStringLiteral("Rij %1: %2").arg(row).arg(c.message());
        return std::nullopt;
    }
    return l;
}

QByteArray targetTelegram(const Line& l)
{
    return pair(l.adres, functionValue(l.functie) + l.groep);
}

QList<QByteArray> lineTelegrams(const Line& l)
{
    // E.g. Printnumme 3, active, Adres 10, Groep 2, empty function, KanNr 300: [03][F0], [0A][02],
    // [2C][F2], since 300 mod 128 is 44 and 300 div 128 is 2.
    return {pair(l.printnumme, 0xF0), l.actief ? targetTelegram(l) : pair(0, 0),
            pair(l.kannr % 128, 0xF0 + l.kannr / 128)};
}

QList<QByteArray> gatewayCommand(int code)
{
    const QByteArray b = bus::ModuleCommand(code, kGatewayAddress, kGatewayGroup);
    // The four-byte module command is split into two telegrams of two bytes.
    return {b.left(2), b.mid(2, 2)};
}

std::optional<QList<QByteArray>> moduleTelegrams(const TTable& t, QString* message)
{
    QList<QByteArray> out;
    int row = 0;
    // A closed table counts as empty and ends with the no-lines message.
    const int n = t.Active() ? t.PhysicalCount() : 0;
    // Row counts only records that are not deleted and stops at kModuleLines; with three telegrams
    // per line, 945 lines give at most 2835 telegrams.
    for (int r = 1; r <= n && row < kModuleLines; ++r) {
        if (t.isDeletedRecNo(r))
            continue;
        ++row;
        const auto l = readLine(t, r, row, message);
        if (!l)
            return std::nullopt;
        out += lineTelegrams(*l);
    }
    if (row == 0) {
        if (message)
            *message = QStringLiteral("Er zijn geen lijnen om te programmeren.");
        return std::nullopt;
    }
    return out;
}

} // namespace vtl::axis
