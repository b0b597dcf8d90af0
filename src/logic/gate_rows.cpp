/*
 * Supplies the fixed AND and OR editor tables as function-local statics, plus the pure checks and
 * decoding that both editors run over their seven rows. A row is named by gateRowName and
 * validated by gateRowError through plainNumber and gateFunctionCode. A module status answer
 * becomes label flags through decodeGateStatus. Its AND branch recomputes both outputs from the
 * ticked inputs, while its OR branch takes the outputs straight from the answer. The two read-only
 * tables are the only state.
 */
#include "logic/gate_rows.h"

namespace vtl::logic {

// The table is built once, on the first call, and every later call returns the same reference. The
// braces fill GateLayout's fields by position, so inserting or reordering a field in the struct
// shifts every value listed here.
const GateLayout& andLayout()
{
    static const GateLayout s{true,
                            "AND",
                            "zoekand",
                            "Zoek een and functie",
                            "and",
                            "rubriek2",
                            6,
                            "AND",
                            "AND Waar",
                            "AND Onwaar",
                            47,
                            0x03,
                            "andfct",
                            "Koude reset van de module",
                            "Een algemene omschrijving voor de functie",
                            "Versie van de module  opvragen",
                            "Niet Waar",
                            "Gelieve eerst een functie te selecteren."};
    return s;
}

const GateLayout& orLayout()
{
    // Same positional order as the AND table; isAnd false is what sends decodeGateStatus down its
    // OR branch.
    static const GateLayout s{false,
                            "or_blok",
                            "zoekor",
                            "Zoek een or functie",
                            "or",
                            "rubriek3",
                            13,
                            "OR",
                            "OR Waar",
                            "OR Onwaar",
                            54,
                            0x04,
                            "orfct",
                            "Voer een koude reset van de module uit",
                            "Algemene omschrijving van de functie",
                            "Vraag de versie van de module ",
                            "Niet waar",
                            "Gelieve eerst een functie te selecteren"};
    return s;
}

QString gateRowName(const GateLayout& s, int row)
{
    // Rows are 0-based but shown 1-based, so row 2 gives "Ingang 3". Every row above 5 takes the
    // false name: "Uitgang Niet Waar" for AND, "Uitgang Niet waar" for OR.
    if (row < 5)
        return QStringLiteral("Ingang %1").arg(row + 1);
    return row == 5 ? QStringLiteral("Uitgang Waar") : QStringLiteral("Uitgang ") + QLatin1String(s.falseCaption);
}

int gateFunctionCode(const QString& functie)
{
    // The match is exact and case-sensitive, so "set" or " Set" yields 0, which gateRowError
    // reports as no function chosen.
    if (functie == QLatin1String("Set"))
        return 4;
    if (functie == QLatin1String("Reset"))
        return 2;
    if (functie == QLatin1String("Toggle"))
        return 3;
    if (functie == QLatin1String("Analoog"))
        return 9;
    return 0;
}

std::optional<int> plainNumber(const QString& text, int max)
{
    const QString t = text.trimmed();
    // At most five digits keeps toInt inside int range before the max test. Only 0-9 pass, so
    // signs, decimals and inner blanks are refused. For example, " 015 " gives 15 and passes max
    // 15, while "16" or "-1" give nullopt.
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int v = t.toInt();
    if (v > max)
        return std::nullopt;
    return v;
}

QString gateRowError(const GateLayout& s, int row, const GateRow& r)
{
    // An unticked row passes without any check. For a ticked row the checks run as group, then
    // address, then function, and only the first failure is reported.
    if (!r.active)
        return {};
    const QString name = gateRowName(s, row);
    if (!plainNumber(r.groep, 15))
        return QStringLiteral("%1: de groep (\"%2\") moet een getal van 0 tot 15 zijn.").arg(name, r.groep);
    if (!plainNumber(r.adres, 255))
        return QStringLiteral("%1: het adres (\"%2\") moet een getal van 0 tot 255 zijn.").arg(name, r.adres);
    // Input rows need no function; only rows 5 and 6 do.
    if (isOutputRow(row) && gateFunctionCode(r.functie) == 0)
        return QStringLiteral("%1: kies eerst een functie (Set, Reset, Toggle of Analoog).").arg(name);
    return {};
}

QString gateHostError(const QString& groep, const QString& adres)
{
    // The host address stops at 254, one below the row limit in gateRowError.
    if (!plainNumber(groep, 15) || !plainNumber(adres, 254))
        return QStringLiteral("Er is geen functie geladen: kies eerst een functie in de lijst.");
    return {};
}

// labels arrives by value and the changed copy is returned, so the caller's array changes only if
// it stores the result.
GateLabels decodeGateStatus(const GateLayout& s, int v, const std::array<bool, 5>& ticked, GateLabels labels)
{
    if (s.isAnd) {
        // Bit k sets input k+1. For example, v 5 shows inputs 1 and 3. A value outside 0..31 keeps
        // the earlier input labels, but the outputs below are still recomputed.
        if (v >= 0 && v <= 31)
            for (int k = 0; k < 5; ++k)
                labels[size_t(k)] = (v >> k) & 1;
        bool any = false, all = true;
        for (int k = 0; k < 5; ++k) {
            if (!ticked[size_t(k)])
                continue;
            any = true;
            all = all && labels[size_t(k)];
        }
        // With inputs 1 and 3 ticked and v 5 the result is true; with 1 and 2 ticked it is false.
        // With nothing ticked the function is false, whatever the labels show.
        const bool on = any && all;
        labels[5] = on;
        labels[6] = !on;
        return labels;
    }
    // OR: 0 clears the inputs and the true output and shows the false one; any value outside 0..31
    // returns the labels untouched.
    if (v == 0) {
        for (int k = 0; k < 6; ++k)
            labels[size_t(k)] = false;
        labels[6] = true;
    } else if (v >= 1 && v <= 31) {
        for (int k = 0; k < 5; ++k)
            labels[size_t(k)] = (v >> k) & 1;
        labels[5] = true;
        labels[6] = false;
    }
    return labels;
}

} // namespace vtl::logic
