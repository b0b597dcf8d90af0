/*
 * Turns the key lines of a keypad table into bus telegrams: each line's fields are read by record
 * number, checked against fixed ranges and packed into two-byte pairs. readLine is the gate,
 * filling a KeyLine only when every checked field parses. lineTelegrams and testTelegram build
 * their pairs from that KeyLine, with functionValue and conditionValue mapping the Functie and
 * Flank texts to bit values. The function and condition lists are built once and shared, so the
 * texts the keypad window writes into the table are the ones these mappings look up.
 */
#include "inputs/toets_lines.h"

#include "bus/telegram.h"
#include "dbf/recordrun.h"
#include "dbf/table.h"

namespace vtl::toets {

namespace {

QString value(TTable& t, int recno, const char* field)
{
    // A missing field reads as an empty string, which fails any numeric check in readLine.
    bool found = false;
    const TField f = t.FindField(QLatin1String(field), &found);
    return found ? t.valueAtRecNo(recno, f.index()).trimmed() : QString();
}

QByteArray pair(int b1, int b2)
{
    // Each value is masked to its low byte, so 256 would be sent as 0. Key 14, for example, gives
    // 0xF0 + 13 = 0xFD.
    QByteArray out;
    out.append(char(b1 & 0xFF));
    out.append(char(b2 & 0xFF));
    return out;
}

bool sameKeypad(TTable& t, int a, int b)
{
    return value(t, a, "Naammodule") == value(t, b, "Naammodule") && value(t, a, "Printnumme") == value(t, b, "Printnumme");
}

} // namespace

const QStringList& functionNames()
{
    // Built on first use from bus::functionName for codes 0..15, so list row c holds the name of
    // function code c.
    static const QStringList n = [] {
        QStringList l;
        for (int c = 0; c < 16; ++c)
            l << bus::functionName(c);
        return l;
    }();
    return n;
}

const QStringList& outputConditions()
{
    static const QStringList c = {QStringLiteral("S/R inactief"),        QStringLiteral("Set actief"),
                                  QStringLiteral("Reset actief"),        QStringLiteral("Set/Reset actief"),
                                  QStringLiteral("S/R inactief invers"), QStringLiteral("Set actief invers"),
                                  QStringLiteral("Reset actief invers"), QStringLiteral("S/R actief invers")};
    return c;
}

const QStringList& inputConditions()
{
    static const QStringList c = {QStringLiteral("Sluiten contact"), QStringLiteral("Openen contact"),
                                  QStringLiteral("Indrukken & loslaten")};
    return c;
}

int functionValue(const QString& functie, bool testing)
{
    const QString f = functie.trimmed();
    if (f == QLatin1String("Tijd"))
        return 0x60;
    const auto code = bus::functionCode(f);
    // A known function code c becomes its high nibble; code 2, for example, gives 0x20.
    if (code)
        return *code * 16;
    return testing ? 0x20 : 0x00;
}

int conditionValue(const QString& flank)
{
    const QString f = flank.trimmed();
    // Input conditions do not map to their list positions. Sluiten contact is row 0 of
    // inputConditions but value 2, and Indrukken & loslaten is row 2 but value 0.
    if (f == QLatin1String("Indrukken & loslaten"))
        return 0;
    if (f == QLatin1String("Openen contact"))
        return 1;
    if (f == QLatin1String("Sluiten contact"))
        return 2;
    // Output conditions map to their index 0..7 in outputConditions, so Set actief gives 1; an
    // unknown text gives 0.
    const int i = int(outputConditions().indexOf(f));
    return i < 0 ? 0 : i;
}

std::optional<QString> readLine(TTable& t, int recno, KeyLine* line, bool targetOnly)
{
    struct Check {
        const char* field;
        const char* name;
        int lo, hi;
        int* out;
        bool target;
    };
    KeyLine l;
    l.recno = recno;
    l.functie = value(t, recno, "Functie");
    l.flank = value(t, recno, "Flank");
    l.inOut = value(t, recno, "In_Out");
    const Check checks[] = {
        {"Printnumme", "het adres van het toetsenpaneel", 0, 255, &l.printnumme, false},
        {"Schakelaar", "de toets", 1, 14, &l.schakelaar, false},
        {"Register", "het register", 1, 3, &l.reg, false},
        {"Groep", "de groep", 0, 15, &l.groep, true},
        {"adres", "het adres", 0, 255, &l.adres, true},
    };
    // The first field out of range ends the read with its message. line is written only when every
    // check passes, so the caller's KeyLine is unchanged on failure.
    for (const Check& c : checks) {
        // For a test only Groep and adres are checked, the two fields the test telegram uses.
        if (targetOnly && !c.target)
            continue;
        const QString v = value(t, recno, c.field);
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < c.lo || n > c.hi)
            return QStringLiteral("Lijn %1 (%2, toets %3 register %4): %5 \"%6\" moet een geheel getal van %7 tot %8 "
                                  "zijn. Er is niets verzonden.")
                .arg(recno)
                .arg(value(t, recno, "Naammodule"), value(t, recno, "Schakelaar"), value(t, recno, "Register"),
                     QLatin1String(c.name), v)
                .arg(c.lo)
                .arg(c.hi);
        *c.out = n;
    }
    *line = l;
    return std::nullopt;
}

QList<QByteArray> lineTelegrams(const KeyLine& l)
{
    // For example, keypad 5, key 3, register 2, adres 10, Groep 4, function code 2 and an output
    // line with Set actief give [05 F2], [0A 24] and [C1 F1].
    const int output = l.inOut == QLatin1String("Uitgang") ? 0x40 : 0;
    return {pair(l.printnumme, 0xF0 + l.schakelaar - 1), pair(l.adres, functionValue(l.functie, false) + l.groep),
            pair(0x80 + output + conditionValue(l.flank), 0xF0 + l.reg - 1)};
}

QByteArray testTelegram(const KeyLine& l)
{
    return pair(l.adres, functionValue(l.functie, true) + l.groep);
}

QList<int> keypadLines(TTable& t, int recno)
{
    // The run of records around recno whose Naammodule and Printnumme texts match it, as
    // recordRunAround collects them.
    return recordRunAround(t, recno, [&](int r) { return sameKeypad(t, r, recno); });
}

} // namespace vtl::toets
