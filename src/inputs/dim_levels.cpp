/*
 * Fixed lookup tables for dimming: slider positions map to dim levels, each dim code maps to its
 * owner, family and the field names it uses, and the picker codes of six owners map to line names
 * and to the names of that line's boxes on the owner's screen. Nothing here changes at run time;
 * every lookup returns 0, null or an empty string for input it does not know.
 */
#include "inputs/dim_levels.h"

#include <algorithm>
#include <array>

namespace vtl::dimlevels {

namespace {

// Levels rise by 3 or 4 per position from 0 to 63: position 4 gives 13, position 20 gives 63.
constexpr std::array<int, kPositions> kLevels{0,  3,  6,  9,  13, 16, 19, 22, 25, 28, 31,
                                              35, 38, 41, 44, 47, 51, 54, 57, 60, 63};

constexpr const char* kDirect = "Directe Sturing";

// clang-format off
const DimCode kCodes[] = {
    // code owner                 family            before adres       groep    name        written
    { 1, Owner::Proinp,     Family::Analogue, true,  "adres",    nullptr, nullptr,    nullptr},
    { 7, Owner::Proinp,     Family::Hol5t,    true,  "adres",    "Groep", "uitgang",  kDirect},
    { 2, Owner::DomoLogica, Family::Analogue, true,  "actadres", nullptr, nullptr,    nullptr},
    { 8, Owner::DomoLogica, Family::Hol5t,    false, "actadres", nullptr, "actuitgang", kDirect},
    { 4, Owner::TouchKnop,  Family::Analogue, true,  "adres",    nullptr, nullptr,    nullptr},
    {13, Owner::TouchKnop,  Family::Hol5t,    true,  "adres",    "Groep", "uitgang",  kDirect},
    {16, Owner::Qor,        Family::Analogue, true,  "adres",    nullptr, nullptr,    nullptr},
    {17, Owner::Qor,        Family::Hol5t,    true,  "adres",    "Groep", "uitgang",  "Dimmer percentage sturing"},
    {10, Owner::ConfIr,     Family::Analogue, false, "Adres",    nullptr, "Uitgang",  kDirect},
    { 9, Owner::ConfIr,     Family::Hol5t,    false, "Adres",    nullptr, "Uitgang",  kDirect},
    { 5, Owner::Confbm,     Family::Analogue, false, nullptr,    nullptr, nullptr,    nullptr},
    {11, Owner::Confbm,     Family::Hol5t,    false, nullptr,    nullptr, nullptr,    nullptr},
    {14, Owner::Fev,        Family::Analogue, false, nullptr,    nullptr, nullptr,    nullptr},
    {15, Owner::Fev,        Family::Hol5t,    false, nullptr,    nullptr, nullptr,    nullptr},
    {18, Owner::Gux,        Family::Analogue, false, nullptr,    nullptr, nullptr,    nullptr},
    {19, Owner::Gux,        Family::Hol5t,    false, nullptr,    nullptr, nullptr,    nullptr},
    {20, Owner::Haz,        Family::Analogue, false, nullptr,    nullptr, nullptr,    nullptr},
    {21, Owner::Haz,        Family::Hol5t,    false, nullptr,    nullptr, nullptr,    nullptr},
    {22, Owner::Qyd,        Family::Analogue, false, nullptr,    nullptr, nullptr,    nullptr},
    {23, Owner::Qyd,        Family::Hol5t,    false, nullptr,    nullptr, nullptr,    nullptr},
    {24, Owner::Windsens,   Family::Analogue, false, nullptr,    nullptr, nullptr,    nullptr},
    {25, Owner::Windsens,   Family::Hol5t,    false, nullptr,    nullptr, nullptr,    nullptr},
};
// clang-format on

} // namespace

int levelAt(int position)
{
    // Positions out of range are clamped: -3 reads level 0, anything past the last position reads
    // the last level.
    return kLevels[std::clamp(position, 0, kPositions - 1)];
}

const DimCode* dimCode(int code)
{
    // Linear scan over the table, where each code appears once; an unknown code gives nullptr.
    for (const DimCode& c : kCodes)
        if (c.code == code)
            return &c;
    return nullptr;
}

int firstPickerCode(Owner owner)
{
    // Only these owners have picker codes; any other gives 0, which lineSuffix takes as no lines.
    switch (owner) {
    case Owner::Confbm: return 102;
    case Owner::Fev: return 183;
    case Owner::Gux: return 272;
    case Owner::Haz: return 314;
    case Owner::Qyd: return 290;
    case Owner::Windsens: return 320;
    default: return 0;
    }
}

QString lineSuffix(Owner owner, int pickerCode)
{
    const int first = firstPickerCode(owner);
    if (first == 0)
        return {};
    const int k = pickerCode - first;
    // Confbm's eight codes map to st1..st4 then sp1..sp4: with first 102, code 105 is k = 3, st4,
    // and 106 is k = 4, sp1.
    if (owner == Owner::Confbm) {
        if (k >= 0 && k < 4)
            return QStringLiteral("st%1").arg(k + 1);
        if (k >= 4 && k < 8)
            return QStringLiteral("sp%1").arg(k - 3);
        return {};
    }
    static constexpr int kLines[] = {1, 2, 3, 5, 6, 7};
    if (k < 0 || k >= 6)
        return {};
    return QString::number(kLines[k]);
}

LineBoxes lineBoxes(Owner owner, const QString& s)
{
    // Confbm's names put a prefix before the suffix (adst1, grst1, fcst1, nmst1) and "act" after
    // it (st1act); the others put s1a, s1g, s1f, s1n or s1act before the line number.
    if (owner == Owner::Confbm)
        return {QStringLiteral("ad") + s, QStringLiteral("gr") + s, QStringLiteral("fc") + s,
                QStringLiteral("nm") + s, s + QStringLiteral("act")};
    return {QStringLiteral("s1a") + s, QStringLiteral("s1g") + s, QStringLiteral("s1f") + s,
            QStringLiteral("s1n") + s, QStringLiteral("s1act") + s};
}

QString ownerClass(Owner owner)
{
    // The class name of each owner's screen; empty for owners not listed.
    switch (owner) {
    case Owner::Confbm: return QStringLiteral("Tconfbm");
    case Owner::Fev: return QStringLiteral("TFEV");
    case Owner::Gux: return QStringLiteral("TGUX");
    case Owner::Haz: return QStringLiteral("THAZ");
    case Owner::Qyd: return QStringLiteral("TQYD");
    case Owner::Windsens: return QStringLiteral("TWindsens");
    default: return {};
    }
}

} // namespace vtl::dimlevels
