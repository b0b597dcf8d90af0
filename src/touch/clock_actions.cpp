/*
 * Checks clock actions, action texts and clock settings against their allowed ranges and turns
 * them into six-byte words: owner address, 0xF0 plus owner group, two data bytes, location and
 * block. Each check answers an empty text when valid and otherwise a Dutch message about the first
 * value out of range, so callers run it before building words. Relay modules place words by fixed
 * arithmetic; the other encodings ask touch_memory.
 */
#include "touch/clock_actions.h"

#include "bus/telegram.h"
#include "displays/charcodes.h"
#include "displays/klok_words.h"
#include "touch/touch_memory.h"

#include <algorithm>

namespace vtl::touchklok {

namespace {

void appendWord(QByteArray& out, const Owner& o, int d1, int d2, int location, int block)
{
    const char t[6] = {char(o.adres), char(0xF0 + o.groep), char(d1), char(d2), char(location), char(block)};
    out.append(t, 6);
}

struct Range {
    const char* field;
    int value, lo, hi;
};

QString outside(const QString& where, const Range& r)
{
    // With where "Actie 3" and uur 25 this gives "Actie 3: uur (25) moet tussen 0 en 23 liggen.".
    return QStringLiteral("%1: %2 (%3) moet tussen %4 en %5 liggen.")
        .arg(where, QString::fromLatin1(r.field))
        .arg(r.value)
        .arg(r.lo)
        .arg(r.hi);
}

} // namespace

// ---- day codes and functions ---------------------------------------------------------------

const QStringList& dayNames()
{
    // Matched by position with dayCodes: "A" is "Zaterdag en zondag" and "0" is "Alle dagen".
    static const QStringList names{
        QStringLiteral("Maandag"),          QStringLiteral("Dinsdag"),           QStringLiteral("Woensdag"),
        QStringLiteral("Donderdag"),        QStringLiteral("Vrijdag"),           QStringLiteral("Zaterdag"),
        QStringLiteral("Zondag"),           QStringLiteral("Maandag t/m vrijdag"), QStringLiteral("Maandag t/m zaterdag"),
        QStringLiteral("Zaterdag en zondag"), QStringLiteral("Alle dagen")};
    return names;
}

const QStringList& dayCodes()
{
    static const QStringList codes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                   QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("0")};
    return codes;
}

QString dayNameOf(const QString& code)
{
    const qsizetype i = dayCodes().indexOf(code.trimmed());
    return i < 0 ? QString() : dayNames().at(i);
}

std::optional<QString> dayCodeOf(const QString& name)
{
    const qsizetype i = dayNames().indexOf(name);
    if (i < 0)
        return std::nullopt;
    return dayCodes().at(i);
}

std::optional<int> dayCodeValue(const QString& code)
{
    // Gives 0 to 9 for a single digit and 10 for A; lowercase a, longer texts and an empty code
    // give no value.
    const QString c = code.trimmed();
    if (c == QLatin1String("A"))
        return 10;
    if (c.size() == 1 && c.at(0).isDigit())
        return c.at(0).digitValue();
    return std::nullopt;
}

const QStringList& functionNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (int c = 0; c < 16; ++c)
            n << bus::functionName(c);
        return n;
    }();
    return names;
}

int functionByte(int actiefct)
{
    // actiefct 1 to 16 become code minus one times 16, filling the upper four bits: 3 gives 32; 0
    // and anything outside 1..16 give 0.
    return actiefct >= 1 && actiefct <= 16 ? 16 * (actiefct - 1) : 0;
}

// ---- clock actions ---------------------------------------------------------------------------

int maxAction(Encoding e)
{
    return e == Encoding::Relay ? kRelayActions : kTouchActions;
}

QString checkOwner(const Owner& o)
{
    if (o.adres < 0 || o.adres > 255 || o.groep < 0 || o.groep > 15)
        return QStringLiteral("De klokmodule (groep %1, adres %2) heeft geen geldig busadres: groep 0 tot 15, adres 0 "
                              "tot 255.")
            .arg(o.groep)
            .arg(o.adres);
    return {};
}

QString check(const Action& a, Encoding e)
{
    const QString where = QStringLiteral("Actie %1").arg(a.actienr);
    const int last = maxAction(e);
    if (a.actienr < 1 || a.actienr > last)
        return e == Encoding::Relay
                   ? QStringLiteral("Actie %1: een relaismodule heeft klokacties 1 tot %2; daarna liggen de "
                                    "klokinstellingen.")
                         .arg(a.actienr)
                         .arg(last)
                   : QStringLiteral("Actie %1: een touchscreen heeft klokacties 1 tot %2.").arg(a.actienr).arg(last);
    const Range ranges[] = {{"sec", a.sec, 0, 59},
                            {"min", a.min, 0, 59},
                            {"uur", a.uur, 0, 23},
                            {"dag", a.dag, 0, 31},
                            {"maand", a.maand, 0, 12},
                            {"actieadres", a.actieadres, 0, 255},
                            {"actiegroep", a.actiegroep, 0, 15},
                            {"actiefct", a.actiefct, 0, 16},
                            {"actieaan_af", a.actieaan_af, 0, e == Encoding::Relay ? 2 : 1}};
    // The first value outside its range is reported; actieaan_af may be 2 only for relay modules,
    // matching the three-entry on/off table in actionWords.
    for (const Range& r : ranges)
        if (r.value < r.lo || r.value > r.hi)
            return outside(where, r);
    const std::optional<int> c = dayCodeValue(a.weekdag);
    if (!c)
        return QStringLiteral("%1: de dagcode \"%2\" bestaat niet (0 tot 9 of A).").arg(where, a.weekdag.trimmed());
    // Codes 8, 9 and A are combined days that only LayoutB can store; code 0 passes in every
    // encoding.
    if (*c > 7 && e != Encoding::LayoutB)
        return QStringLiteral("%1: \"%2\" kan in deze module niet geprogrammeerd worden; kies een enkele dag of \"Alle "
                              "dagen\".")
            .arg(where, dayNameOf(a.weekdag));
    return {};
}

Place actionPlace(int actienr, int word, Encoding e)
{
    // Relay actions take three consecutive locations in block 0: action 1 uses 25, 26 and 27.
    if (e == Encoding::Relay)
        return {3 * actienr + 22 + word, 0};
    const touch::MemLoc m = touch::clockActionWord(actienr, word);
    return {m.location, m.block};
}

QByteArray actionWords(const Owner& o, const Action& a, Encoding e)
{
    // Hours are stored on a twelve-hour scale with a separate afternoon bit: uur 15 gives h 3 with
    // pm set.
    const bool pm = a.uur > 11;
    const int h = pm ? a.uur - 12 : a.uur;
    const int c = dayCodeValue(a.weekdag).value_or(0);
    int w0b1 = 0, w0b2 = 0, w1b2 = 0;
    if (e == Encoding::LayoutB) {
        // The combined day codes 8, 9 and A: the on/off bit set, the code's rank in the minute's
        // two spare bits and its low three bits where a single day stands.
        const bool combined = c > 7;
        // For code 9: combined, so f is 1, w is 2 and c & 7 is 1; code A gives w 3 and low bits 2,
        // code 8 gives w 1 and low bits 0.
        const int f = combined ? 1 : a.actieaan_af;
        const int w = combined ? c - 7 : 0;
        w0b1 = a.sec + 64 * (pm ? 1 : 0) + 128 * f;
        w0b2 = a.min + 64 * w;
        w1b2 = a.dag + 32 * (c & 7);
    } else {
        // Here the on/off state sits in the minute byte's top bits, indexed by actieaan_af clamped
        // to 0..2, and pm takes bit 7 of the seconds byte.
        const int onoff[3] = {0x00, 0x80, 0xC0};
        w0b1 = a.sec + 128 * (pm ? 1 : 0);
        w0b2 = a.min + onoff[std::clamp(a.actieaan_af, 0, 2)];
        w1b2 = a.dag + 32 * c;
    }
    // Seconds and minutes; hours plus 16 times the month, with day and day code; target address,
    // then function byte plus group, so fct 3 with group 5 gives 37.
    const int bytes[3][2] = {{w0b1, w0b2},
                             {h + 16 * a.maand, w1b2},
                             {a.actieadres, functionByte(a.actiefct) + a.actiegroep}};
    QByteArray out;
    out.reserve(18);
    for (int k = 0; k < 3; ++k) {
        const Place p = actionPlace(a.actienr, k, e);
        appendWord(out, o, bytes[k][0] & 0xFF, bytes[k][1] & 0xFF, p.location, p.block);
    }
    return out;
}

// ---- action texts ----------------------------------------------------------------------------

QString checkTextAction(int actienr)
{
    if (actienr < 1 || actienr > kTextActions)
        return QStringLiteral("Actie %1: teksten bestaan enkel voor de acties 1 tot %2.").arg(actienr).arg(kTextActions);
    return {};
}

bool textCodes(const chars::CharTable& tc, const QString& name, QList<int>* codes, QString* error)
{
    codes->clear();
    // Pads the name with spaces and cuts it to kTextLength characters, so every text yields
    // exactly that many codes.
    const QString text = (name + QString(kTextLength, QLatin1Char(' '))).left(kTextLength);
    for (const QChar ch : text) {
        const chars::CodeLookup c = tc.code(QString(ch));
        if (!c.error.isEmpty()) {
            *error = c.error;
            return false;
        }
        // A lookup with no error and no code is stored as 0.
        codes->append(c.code.value_or(0));
    }
    return true;
}

QByteArray textWords(const Owner& o, int actienr, const QList<int>& codes)
{
    QByteArray out;
    out.reserve(48);
    for (int k = 0; k < 8; ++k) {
        const touch::MemLoc m = touch::clockTextWord(actienr, k);
        // Eight words carry two codes each; QList::value gives 0 for any position the list does
        // not reach.
        appendWord(out, o, codes.value(2 * k), codes.value(2 * k + 1), m.location, m.block);
    }
    return out;
}

// ---- the module clock ------------------------------------------------------------------------

int bcd(int v)
{
    return klok::bcd(v);
}

QString check(const ClockSetting& c)
{
    const QString where = QStringLiteral("Klokinstellingen");
    // Unlike actions, week day, date and month start at 1, and the year is given in full, 2000 to
    // 2099.
    const Range ranges[] = {{"ss", c.sec, 0, 59},  {"mm", c.min, 0, 59},    {"uu", c.uur, 0, 23},
                            {"wd", c.dag, 1, 7},   {"dd", c.datum, 1, 31},  {"mm", c.maand, 1, 12},
                            {"jj", c.jaar, 2000, 2099}};
    for (const Range& r : ranges)
        if (r.value < r.lo || r.value > r.hi)
            return outside(where, r);
    return {};
}

QByteArray clockSettingWords(const Owner& o, const ClockSetting& c, bool relay)
{
    // Relay modules hold the clock from location 61; other encodings start at touch_memory's first
    // clock cell, and the four words take consecutive locations in block 0.
    const int first = relay ? 61 : touch::clockCell(0).location;
    // Every field except the week day passes through bcd; the year keeps only its last two digits,
    // so 2024 writes bcd(24).
    const int bytes[4][2] = {{bcd(c.sec), bcd(c.min)},
                             {bcd(c.uur), c.dag},
                             {bcd(c.datum), bcd(c.maand)},
                             {bcd(c.jaar % 100), 0}};
    QByteArray out;
    out.reserve(24);
    for (int k = 0; k < 4; ++k)
        appendWord(out, o, bytes[k][0], bytes[k][1], first + k, 0);
    return out;
}

QByteArray setClock(const Owner& o)
{
    return bus::ModuleCommand(bus::SetClock, o.adres, o.groep);
}

QByteArray clockReadBack(const Owner& o, int k)
{
    // k is clamped to 1..7, so the command byte stays between 0x29 and 0x2F.
    return bus::ModuleCommand(0x28 + std::clamp(k, 1, 7), o.adres, o.groep);
}

} // namespace vtl::touchklok
