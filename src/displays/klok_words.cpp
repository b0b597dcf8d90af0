/*
 * Checks register and clock values against their ranges and packs them into words, each holding a
 * memory location and two data bytes, which Tklok_disp sends to a clock display. The check
 * functions return an empty string when all values pass, and otherwise a message naming the first
 * field out of range, so callers send only when the result is empty.
 */
#include "displays/klok_words.h"

namespace vtl::klok {

int bcd(int v)
{
    // Packs 0–99 as two decimal digits in one byte: 59 gives 5 × 16 + 9 = 89, that is 0x59.
    return (v / 10) * 16 + v % 10;
}

namespace {

QString outside(const QString& where, const char* field, int v, int lo, int hi)
{
    return QStringLiteral("%1: %2 (%3) moet tussen %4 en %5 liggen.\nEr werd niets verzonden.")
        .arg(where, QString::fromLatin1(field))
        .arg(v)
        .arg(lo)
        .arg(hi);
}

} // namespace

QString check(const Register& r)
{
    const QString where = QStringLiteral("Register %1").arg(r.actienr);
    struct F { const char* name; int v, lo, hi; };
    const F fields[] = {{"actienr", r.actienr, 1, 34},        {"sec", r.sec, 0, 59},
                        {"min", r.min, 0, 59},               {"uur", r.uur, 0, 23},
                        {"weekdag", r.weekdag, 0, 7},        {"dag", r.dag, 0, 31},
                        {"maand", r.maand, 0, 12},           {"actieaan_af", r.actieaan_af, 0, 2},
                        {"actieadres", r.actieadres, 0, 255}, {"actiegroep", r.actiegroep, 0, 15},
                        {"actiefct", r.actiefct, 0, 16}};
    // Fields are tried in list order, and only the first one out of range is reported.
    for (const F& f : fields)
        if (f.v < f.lo || f.v > f.hi)
            return outside(where, f.name, f.v, f.lo, f.hi);
    return {};
}

std::array<Word, 3> registerWords(const Register& r)
{
    // Each register takes three locations: register 1 uses 6 to 8 and register 34 uses 105 to 107,
    // all above the clock's locations 2 to 5.
    const int base = 3 * r.actienr + 3;
    // Hours from 12 on are stored as uur − 12 with bit 0x80 set in the seconds byte: 14:30:05
    // gives 0x85 and hour 2.
    const bool pm = r.uur >= 12;
    const int minFlag = r.actieaan_af == 1 ? 0x80 : r.actieaan_af == 2 ? 0xC0 : 0;
    const int f = r.actiefct >= 1 && r.actiefct <= 16 ? 16 * (r.actiefct - 1) : 0;
    return {Word{base, (r.sec + (pm ? 0x80 : 0)) & 0xFF, (r.min + minFlag) & 0xFF},
            Word{base + 1, ((pm ? r.uur - 12 : r.uur) + 16 * r.maand) & 0xFF, (r.dag + 32 * r.weekdag) & 0xFF},
            Word{base + 2, r.actieadres & 0xFF, (r.actiegroep + f) & 0xFF}};
}

QString check(const Clock& c)
{
    const QString where = QStringLiteral("Klokinstellingen");
    struct F { const char* name; int v, lo, hi; };
    const F fields[] = {{"sec", c.sec, 0, 59},     {"min", c.min, 0, 59},       {"uur", c.uur, 0, 23},
                        {"dag", c.dag, 0, 7},      {"dd", c.datum, 1, 31},      {"mm", c.maand, 1, 12}};
    for (const F& f : fields)
        if (f.v < f.lo || f.v > f.hi)
            return outside(where, f.name, f.v, f.lo, f.hi);
    // Two-digit and four-digit years are both accepted; clockWords keeps jaar % 100, so both forms
    // give the same byte.
    if (!((c.jaar >= 0 && c.jaar <= 99) || (c.jaar >= 2000 && c.jaar <= 2099)))
        return QStringLiteral("Klokinstellingen: jj (%1) moet tussen 2000 en 2099 (of 0 en 99) liggen.\nEr werd niets "
                              "verzonden.")
            .arg(c.jaar);
    return {};
}

std::array<Word, 4> clockWords(const Clock& c)
{
    return {Word{2, bcd(c.sec), bcd(c.min)}, Word{3, bcd(c.uur), c.dag}, Word{4, bcd(c.datum), bcd(c.maand)},
            Word{5, bcd(c.jaar % 100), 0}};
}

} // namespace vtl::klok
