/*
 * Turns qor.dbf records into Line values and derives from them the bytes a module is programmed
 * with and the bytes a read-back of a switch should return. It also checks the fields before
 * anything is sent, builds the choosers' item lists, maps a chosen index back to the text stored
 * in the table, and decodes the module's IO and OC answers. lineTelegrams and expectedBytes use
 * the same codes (functionCode, flankCode, pulseCount), so what is written and what is later
 * compared agree byte for byte. The block walks rely on each switch being four consecutive
 * records, register 1 to 4, and on lineAt putting the table cursor back where it was.
 */
#include "moduledialogs/qor_lines.h"

#include "bus/telegram.h"
#include "dbf/table.h"
#include "logic/block_locator.h"
#include "moduledialogs/fieldcheck.h"

namespace vtl::qor {

namespace {

// Reads the field as text, so Line keeps the raw value and the checks can refuse text that is not
// a number.
QString field(TTable& t, const char* name)
{
    return t.FieldByName(QLatin1String(name)).AsString();
}

// Each value is cut to its low byte, so 0x1F3 is sent as 0xF3; checkLine is what keeps the values
// in range before they get here.
QByteArray two(int a, int b)
{
    QByteArray out;
    out.append(char(a & 0xFF));
    out.append(char(b & 0xFF));
    return out;
}

// One memory word is three 2-byte pairs, [printad][F0+printgr] [d1][d2] [cell][00]; for example
// printad 5, printgr 3, d1 10, d2 0x23, cell 7 gives 05 F3 0A 23 07 00.
QByteArray word(int printad, int printgr, int d1, int d2, int cell)
{
    return two(printad, 0xF0 + printgr) + two(d1, d2) + two(cell, 0);
}

const QStringList& contactItems()
{
    // The order must match contactTexts index for index, because flankChoice turns an index in
    // this list into the text at the same index there; index 5 is the only item offered for
    // switches 7 and 8.
    static const QStringList l{QStringLiteral("Actie uitvoeren bij het SLUITEN van het contact"),
                               QStringLiteral("Actie uitvoeren bij het OPENEN van het contact"),
                               QStringLiteral("Actie uitvoeren bij het SLUITEN EN OPENEN van het contact"),
                               QStringLiteral("Actie uitvoeren bij het KORT INDRUKKEN van het contact"),
                               QStringLiteral("Actie uitvoeren bij het LANG INDRUKKEN van het contact"),
                               QStringLiteral("Deze aansluiting dient als Uitgang"),
                               QStringLiteral("Deze aansluiting werkt als Pulsteller")};
    return l;
}

const QStringList& contactTexts()
{
    // These short texts are what the Flank field stores and what flankCode, pulseCount and
    // ledOfFlank compare against exactly.
    static const QStringList l{QStringLiteral("Sluiten"),      QStringLiteral("Openen"),
                               QStringLiteral("Sluiten en openen"), QStringLiteral("Kort drukken"),
                               QStringLiteral("Lang drukken"), QStringLiteral("Uitgang"),
                               QStringLiteral("Pulsteller")};
    return l;
}

const QStringList& allFunctions()
{
    // The chosen item text is stored as the Functie value, and that text is what functionCode
    // later looks up.
    static const QStringList l{QStringLiteral("Basis"),   QStringLiteral("Reset"),      QStringLiteral("Toggle"),
                               QStringLiteral("Set"),     QStringLiteral("Misc"),       QStringLiteral("Status"),
                               QStringLiteral("Sturing"), QStringLiteral("Meetwaarde"), QStringLiteral("Analoog"),
                               QStringLiteral("Klok"),    QStringLiteral("Teller"),     QStringLiteral("Techniek"),
                               QStringLiteral("Pager"),   QStringLiteral("Select"),     QStringLiteral("Data")};
    return l;
}

} // namespace

// recno is taken from the cursor, so a Line always knows which record it came from.
Line readLine(TTable& t)
{
    Line l;
    l.recno = t.RecNo();
    l.naam = field(t, "Naammodule");
    l.printgr = field(t, "Printgr");
    l.printad = field(t, "Printad");
    l.schak = field(t, "Schak");
    l.reg = field(t, "Reg");
    l.groep = field(t, "Groep");
    l.adres = field(t, "adres");
    l.uitgang = field(t, "uitgang");
    l.functie = field(t, "Functie");
    l.flank = field(t, "Flank");
    l.onOff = field(t, "On_Off");
    l.volgnum = field(t, "volgnum");
    l.pins = field(t, "Pins");
    l.led = field(t, "LED");
    l.t1 = field(t, "T1");
    l.t2 = field(t, "T2");
    return l;
}

// For example, with the cursor on 10 and recno 14, the cursor moves to 14, the record is read and
// the cursor goes back to 10; when the cursor was at 0 it is left on recno.
Line lineAt(TTable& t, int recno)
{
    const int keep = t.RecNo();
    if (keep != recno)
        t.setRecNo(recno);
    Line l = readLine(t);
    if (keep != recno && keep > 0)
        t.setRecNo(keep);
    return l;
}

// Multiplying by 16 puts the function in the high nibble so the group fits in the low nibble: code
// 3 with group 5 gives 0x35. An unknown name gives 0.
int functionCode(const QString& functie)
{
    const auto c = bus::functionCode(functie);
    return c ? *c * 16 : 0;
}

int flankCode(const QString& flank, const QString& functie)
{
    struct Row { const char* text; int code; };
    // Several texts share a code: "Sluiten", "Reactie bij set" and "Reactie pulsteller" all give
    // 2.
    static const Row rows[] = {{"Openen", 1},          {"Sluiten", 2},           {"Sluiten en openen", 3},
                               {"Kort drukken", 4},    {"Lang drukken", 8},      {"Pulsteller", 0x20},
                               {"Reactie bij set", 2}, {"Reactie bij reset", 1}, {"Reactie pulsteller", 2}};
    // "Uitgang" is handled before the table because its code also depends on the function.
    if (flank == QLatin1String("Uitgang"))
        return functie == QLatin1String("Invers volgen") ? 0x44 : 0x40;
    for (const Row& r : rows) {
        if (flank == QLatin1String(r.text))
            return r.code;
    }
    // Any other text, empty included, gives 0, so the line's second data byte becomes just 0x80.
    return 0;
}

int pulseCount(const Line& l, int pulsen)
{
    // Only a flank of exactly "Pulsteller" carries the pulse count; every other line sends 0 in
    // that byte.
    return l.flank == QLatin1String("Pulsteller") ? pulsen : 0;
}

std::optional<int> number(const QString& text, int lo, int hi)
{
    // Parsing is left to wholeNumber; the range check is inclusive at both ends.
    const auto v = moduledialogs::wholeNumber(text);
    if (!v || *v < lo || *v > hi)
        return std::nullopt;
    return v;
}

std::optional<int> fieldNumber(const QString& text, int lo, int hi)
{
    // A blank field counts as 0 only when 0 is allowed: a blank Printad passes as 0, but a blank
    // volgnum (2..254) is refused.
    if (text.trimmed().isEmpty())
        return lo <= 0 && hi >= 0 ? std::optional<int>(0) : std::nullopt;
    return number(text, lo, hi);
}

QString checkLine(const Line& l)
{
    using moduledialogs::rangeMessage;
    // The module's address and group are checked first, because every word of the line carries
    // them.
    if (!fieldNumber(l.printad, 0, 255))
        return rangeMessage(QStringLiteral("Adres van de module"), 0, 255);
    if (!fieldNumber(l.printgr, 0, 15))
        return rangeMessage(QStringLiteral("Groep van de module"), 0, 15);
    // The trimmed switch and register texts name the offending line in the messages below.
    const QString where =
        QStringLiteral("van schakelaar %1, register %2").arg(l.schak.trimmed(), l.reg.trimmed());
    // The upper bound 254 keeps the second word's cell, volgnum + 1, within one byte (254 + 1 =
    // 255).
    if (!fieldNumber(l.volgnum, 2, 254))
        return rangeMessage(QStringLiteral("Geheugenplaats ") + where, 2, 254);
    if (!fieldNumber(l.onOff, 0, 9))
        return rangeMessage(QStringLiteral("0/1 ") + where, 0, 1);
    // An inactive line is sent with zero data bytes, so its group and address are not needed and
    // are not checked.
    if (!l.active())
        return {};
    if (!fieldNumber(l.groep, 0, 15))
        return rangeMessage(QStringLiteral("Groep ") + where, 0, 15);
    if (!fieldNumber(l.adres, 0, 255))
        return rangeMessage(QStringLiteral("Adres ") + where, 0, 255);
    return {};
}

// Example: address 5, group 1, adres 12, function code 3, groep 4, flank "Kort drukken", volgnum
// 20 gives 05 F1 0C 34 14 00 and 05 F1 84 00 15 00. When the line is inactive, the data bytes
// become 00 00 in both words.
QByteArray lineTelegrams(const Line& l, int pulsen)
{
    const int ad = l.Printad(), gr = l.Printgr(), cell = l.Volgnum();
    const bool on = l.active();
    const int a1 = on ? l.Adres() : 0;
    const int b1 = on ? functionCode(l.functie) + l.Groep() : 0;
    const int a2 = on ? 0x80 + flankCode(l.flank, l.functie) : 0;
    const int b2 = on ? pulseCount(l, pulsen) : 0;
    return word(ad, gr, a1, b1, cell) + word(ad, gr, a2, b2, cell + 1);
}

std::array<int, 4> expectedBytes(const Line& l, int pulsen)
{
    // These are the same four data bytes that lineTelegrams writes, as numbers, so an inactive
    // line is expected to read back as four zeros.
    if (!l.active())
        return {0, 0, 0, 0};
    return {l.Adres(), l.Groep() + functionCode(l.functie), 128 + flankCode(l.flank, l.functie),
            pulseCount(l, pulsen)};
}

QByteArray timerTelegrams(int printad, int printgr, int t1, int t2)
{
    // The timer word always goes to the fixed cell kTimerCell.
    return word(printad, printgr, t1, t2, kTimerCell);
}

QByteArray blockTelegrams(int printad, int printgr, int blokadr, int blokgrp)
{
    // The block address and group go to the fixed cell kBlockCell.
    return word(printad, printgr, blokadr, blokgrp, kBlockCell);
}

QByteArray factoryHead()
{
    // The timer word is addressed to module 2 in group 0, the same address the first part hands
    // out.
    return bus::FactoryAddress(2) + timerTelegrams(2, 0, 3, 3);
}

// Register 1 chooses the switch's role: switches 7 and 8 are offered only the output item, and
// switches 1 to 6 all seven. The other registers follow the role that register 1 gave in led: 0
// gives the five contact actions, 1 gives set and reset, 2 gives pulse counter complete, and any
// other value gives no items.
QStringList flankItems(int reg, int schak, int led)
{
    if (reg == 1)
        return schak == 7 || schak == 8 ? QStringList{contactItems()[5]} : contactItems();
    switch (led) {
    case 0: return contactItems().mid(0, 5);
    case 1:
        return {QStringLiteral("Actie uitvoeren bij uitgang waar (Set)"),
                QStringLiteral("Actie uitvoeren bij uitgang niet waar (Reset)")};
    case 2: return {QStringLiteral("Actie uitvoeren bij pulsteller compleet")};
    default: return {};
    }
}

QString flankChoice(int reg, int schak, int led, int index)
{
    // The index is checked against the same list the chooser showed, so a stale or negative index
    // yields an empty text rather than a wrong one.
    const int count = int(flankItems(reg, schak, led).size());
    if (index < 0 || index >= count)
        return {};
    // Switches 7 and 8 have only one item, so the index check above already limits them to index
    // 0.
    if (reg == 1 && (schak == 7 || schak == 8))
        return QStringLiteral("Uitgang");
    // Register 1 of switches 1 to 6, and contact registers, map straight through contactTexts; for
    // example register 1 with index 6 gives "Pulsteller".
    if (reg == 1 || led == 0)
        return contactTexts()[index];
    if (led == 1)
        return index == 0 ? QStringLiteral("Reactie bij set") : QStringLiteral("Reactie bij reset");
    // With led 2 the list has one item, so only index 0 reaches this line.
    return QStringLiteral("Reactie pulsteller");
}

QStringList functionItems(const QString& flank)
{
    // An output switch is offered only the two follow functions; all other flanks get the full
    // list of 15.
    if (flank == QLatin1String("Uitgang"))
        return {QStringLiteral("Uitgang volgen"), QStringLiteral("Uitgang invers volgen")};
    return allFunctions();
}

QString functionChoice(const QString& flank, int index)
{
    const QStringList items = functionItems(flank);
    if (index < 0 || index >= items.size())
        return {};
    // The stored texts differ from the shown items; "Invers volgen" is the text flankCode looks
    // for to give 0x44.
    if (flank == QLatin1String("Uitgang"))
        return index == 0 ? QStringLiteral("Volgen") : QStringLiteral("Invers volgen");
    return items[index];
}

// The results match the led cases of flankItems: "Uitgang" gives 1 (set/reset), "Pulsteller" gives
// 2, and any other text gives 0.
int ledOfFlank(const QString& flank)
{
    if (flank == QLatin1String("Uitgang"))
        return 1;
    if (flank == QLatin1String("Pulsteller"))
        return 2;
    return 0;
}

std::array<bool, 6> inputsOf(int v)
{
    std::array<bool, 6> in{};
    static const int weights[6] = {32, 16, 8, 4, 2, 1};
    for (int i = 0; i < 5; ++i) {
        const int w = weights[i];
        if (v > w - 1 && (w > 1)) {
            in[size_t(5 - i)] = true;
            v -= w;
        }
    }
    if (v == 1)
        in[0] = true;
    return in;
}

std::array<QString, 6> contactCaptions(int v, const std::array<bool, 6>& output)
{
    // The two high marker bits are removed first, so only the six connection bits remain; for
    // example 197 becomes 5, and bits 0 and 2 are then set.
    if (v >= 128)
        v -= 128;
    if (v >= 64)
        v -= 64;
    std::array<QString, 6> out;
    for (int k = 0; k < 6; ++k) {
        const bool set = (v >> k) & 1;
        // An output shows its LED state, with a set bit reading "Led uit"; an input shows its
        // contact, with a set bit reading "Gesloten".
        if (output[size_t(k)])
            out[size_t(k)] = set ? QStringLiteral("Led uit") : QStringLiteral("Led aan");
        else
            out[size_t(k)] = set ? QStringLiteral("Gesloten") : QStringLiteral("Open");
    }
    return out;
}

int findModule(TTable& t, const QString& key)
{
    if (!t.Active() || t.IsEmpty() || key.isEmpty())
        return 0;
    // The field indexes are looked up once, so the scan can read values by record number without
    // moving the cursor.
    const int fAd = t.FieldByName(QStringLiteral("Printad")).index();
    const int fNaam = t.FieldByName(QStringLiteral("Naammodule")).index();
    const int n = t.PhysicalCount();
    // Records are scanned in physical order, deleted ones are skipped, and the first match wins.
    for (int r = 1; r <= n; ++r) {
        if (t.isDeletedRecNo(r))
            continue;
        const QString k = t.valueAtRecNo(r, fAd).trimmed() + QLatin1Char(',') + t.valueAtRecNo(r, fNaam).trimmed();
        if (k == key)
            return r;
    }
    return 0;
}

std::vector<int> switchLines(TTable& t, const Module& m, int recno)
{
    // Without a loaded module or a current record there is nothing to walk.
    if (!m.valid() || recno <= 0)
        return {};
    Line l = lineAt(t, recno);
    if (!m.owns(l))
        return {};
    const int schak = l.Schak();
    int first = recno;
    // Steps back at most three records until register 1 is reached; for example a line of register
    // 3 takes two steps back. The loop below confirms that the record reached really is register
    // 1.
    for (int i = 0; i < kRegisters - 1 && l.Reg() != 1; ++i) {
        const int p = logic::prevRecNo(t, first);
        if (!p)
            return {};
        first = p;
        l = lineAt(t, first);
    }
    std::vector<int> out;
    int r = first;
    // Requires four consecutive records for registers 1 to 4, all of the module and of the same
    // switch; any gap or mismatch returns empty, so a caller never gets a partial switch.
    for (int reg = 1; reg <= kRegisters; ++reg) {
        if (!r)
            return {};
        const Line x = lineAt(t, r);
        if (!m.owns(x) || x.Schak() != schak || x.Reg() != reg)
            return {};
        out.push_back(r);
        // No step is taken after register 4, so the last line of the table can end a switch.
        r = reg < kRegisters ? logic::nextRecNo(t, r) : r;
    }
    return out;
}

int switchStart(TTable& t, const Module& m, int first, int schak)
{
    int r = first;
    // Assumes four records per switch in order: switch 3 is reached after (3 - 1) * 4 = 8 steps
    // from the module's first line.
    for (int i = 0; i < (schak - 1) * kRegisters && r; ++i)
        r = logic::nextRecNo(t, r);
    if (!r)
        return 0;
    const Line l = lineAt(t, r);
    // The record reached must be register 1 of that very switch of the module, otherwise the block
    // is not laid out as expected.
    if (!m.owns(l) || l.Schak() != schak || l.Reg() != 1)
        return 0;
    return r;
}

QString outsideModuleMessage()
{
    return QStringLiteral("De lijnen van deze schakelaar staan niet bij de geladen module in de database.\r"
                          "Selecteer de module opnieuw; er werd niets gewijzigd of verzonden.");
}

} // namespace vtl::qor
