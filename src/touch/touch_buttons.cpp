/*
 * Turns the rows of knop_touch.dbf into the telegrams that program a touch screen's buttons. Lines
 * are located by arithmetic from the touch screen's first record rather than by a search, and each
 * located row is reread and checked against its owner and the screen, button and register its
 * position implies. lineWords packs one line into two 16-bit words, and ButtonWrite wraps a
 * button's five lines and two header words into six-byte telegrams. ButtonsRun repeats that per
 * button and lets any RunError propagate, so a caller gets either every button's bytes or an
 * exception.
 */
#include "touch/touch_buttons.h"

#include "dbf/table.h"

namespace vtl::touch {

namespace {

// Looks up a column by name, ignoring case. It returns -1 when the table has no such column, which
// number and read then treat as an absent value.
int fieldIndex(const TTable& t, const char* name)
{
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Column positions are resolved once per table, so reading many records does not repeat the name
// search. Any entry can be -1.
struct Fields {
    int naam, printnumme, printgroep, schermnr, schakelaar, reg, groep, adres, aanaf, fcttext, flktext, i_otext,
        progf0, progf1, progf2, progf3, blokw, blokx, bloky, blokz;
    explicit Fields(const TTable& t)
        : naam(fieldIndex(t, "Naammodule")), printnumme(fieldIndex(t, "Printnumme")),
          printgroep(fieldIndex(t, "Printgroep")), schermnr(fieldIndex(t, "schermnr")),
          schakelaar(fieldIndex(t, "Schakelaar")), reg(fieldIndex(t, "Register")), groep(fieldIndex(t, "Groep")),
          adres(fieldIndex(t, "adres")), aanaf(fieldIndex(t, "Aan_Af")), fcttext(fieldIndex(t, "fcttext")),
          flktext(fieldIndex(t, "flktext")), i_otext(fieldIndex(t, "i_otext")), progf0(fieldIndex(t, "progf0")),
          progf1(fieldIndex(t, "progf1")), progf2(fieldIndex(t, "progf2")), progf3(fieldIndex(t, "progf3")),
          blokw(fieldIndex(t, "blokw")), blokx(fieldIndex(t, "blokx")), bloky(fieldIndex(t, "bloky")),
          blokz(fieldIndex(t, "blokz"))
    {
    }
};

// Reads a column as an integer after trimming. A missing column, a blank field or any text toInt
// rejects all give 0, so a damaged field cannot be told apart from a real 0.
int number(const TTable& t, int recno, int field)
{
    if (field < 0)
        return 0;
    bool ok = false;
    const int v = t.valueAtRecNo(recno, field).trimmed().toInt(&ok);
    return ok ? v : 0;
}

std::optional<ButtonLine> read(const TTable& t, const Fields& f, int recno)
{
    // Out-of-range and deleted records give nullopt, which lineRecNo turns into 0.
    if (!t.Active() || recno < 1 || recno > t.PhysicalCount() || t.isDeletedRecNo(recno))
        return std::nullopt;
    ButtonLine l;
    l.recno = recno;
    // The name is trimmed here, so owns compares it with the owner's name without padding.
    l.naammodule = f.naam >= 0 ? t.valueAtRecNo(recno, f.naam).trimmed() : QString();
    l.printnumme = number(t, recno, f.printnumme);
    l.printgroep = number(t, recno, f.printgroep);
    l.schermnr = number(t, recno, f.schermnr);
    l.schakelaar = number(t, recno, f.schakelaar);
    l.reg = number(t, recno, f.reg);
    l.groep = number(t, recno, f.groep);
    l.adres = number(t, recno, f.adres);
    l.aanaf = number(t, recno, f.aanaf);
    l.fcttext = number(t, recno, f.fcttext);
    l.flktext = number(t, recno, f.flktext);
    l.i_otext = number(t, recno, f.i_otext);
    l.progf0 = number(t, recno, f.progf0);
    l.progf1 = number(t, recno, f.progf1);
    l.progf2 = number(t, recno, f.progf2);
    l.progf3 = number(t, recno, f.progf3);
    l.blokw = number(t, recno, f.blokw);
    l.blokx = number(t, recno, f.blokx);
    l.bloky = number(t, recno, f.bloky);
    l.blokz = number(t, recno, f.blokz);
    return l;
}

bool owns(const ButtonLine& l, const TouchOwner& o)
{
    // Ownership needs all three of name, group and address; printnumme is matched against the
    // owner's adres and printgroep against its groep.
    return l.naammodule == o.naam && l.printgroep == o.groep && l.printnumme == o.adres;
}

QString where(const ButtonLine& l)
{
    return QStringLiteral("scherm %1, knop %2, lijn %3").arg(l.schermnr).arg(l.schakelaar).arg(l.reg);
}

bool inByte(int v) { return v >= 0 && v <= 255; }

} // namespace

int edgeOf(int flktext)
{
    // flktext 1..11 maps through this table, e.g. flktext 2 gives 1 and 8 gives 3; 0 and anything
    // outside 1..11 give 0.
    static constexpr int edges[] = {0, 2, 1, 3, 0, 1, 2, 3, 4, 5, 6, 7};
    return flktext >= 1 && flktext <= 11 ? edges[flktext] : 0;
}

std::optional<LineWords> lineWords(const ButtonLine& l, QString* error)
{
    // Writes the line's position and the reason into *error when a pointer is given, and yields
    // nullopt as the refusal.
    auto refuse = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(where(l), why);
        return std::nullopt;
    };
    if (l.aanaf != 0 && l.aanaf != 1)
        return refuse(QStringLiteral("Aan_Af %1 is geen 0 of 1.").arg(l.aanaf));
    // A switched-off line becomes two zero words, and none of its other values are checked.
    if (l.aanaf == 0)
        return LineWords{0, 0};
    if (!inByte(l.adres))
        return refuse(QStringLiteral("adres %1 ligt niet tussen 0 en 255.").arg(l.adres));
    // fcttext 1..16 selects packed mode, where the function number minus one fills the high nibble
    // and groep must fit the low nibble, e.g. fcttext 3 with groep 5 gives b2 = 2*16+5 = 37.
    const bool nibble = l.fcttext >= 1 && l.fcttext <= 16;
    if (nibble && (l.groep < 0 || l.groep > 15))
        return refuse(QStringLiteral("groep %1 ligt niet tussen 0 en 15.").arg(l.groep));
    if (!nibble && !inByte(l.groep))
        return refuse(QStringLiteral("groep %1 ligt niet tussen 0 en 255.").arg(l.groep));
    const int b2 = nibble ? (l.fcttext - 1) * 16 + l.groep : l.groep;
    // The flag bits go into word2's high byte: the edge code plus 0x40, 0x80, 0x20 and 0x10 for
    // progf0..progf3 when each is exactly 1. Example: adres 10, b2 37, flktext 1 (edge 2), progf0
    // 1 and i_otext 2 give word1 0x0A25 and word2 0x4240.
    const int flags = edgeOf(l.flktext) + (l.progf0 == 1 ? 0x40 : 0) + (l.progf1 == 1 ? 0x80 : 0) +
                      (l.progf2 == 1 ? 0x20 : 0) + (l.progf3 == 1 ? 0x10 : 0);
    return LineWords{uint16_t(l.adres << 8 | b2), uint16_t(flags << 8 | (l.i_otext == 2 ? 0x40 : 0x00))};
}

std::optional<int> buttonAt(int x, int y)
{
    // The picture is 240 x 126 pixels, and points outside it give nullopt.
    if (x < 0 || y < 0 || x > 239 || y > 125)
        return std::nullopt;
    // Every multiple of 24 after 0 is a column separator, so x = 24 and x = 48 hit no button.
    if (x % 24 == 0 && x > 0)
        return std::nullopt;
    const int column = x / 24 + 1;   // 0..23 -> 1, 25..47 -> 2, ...
    static constexpr int rowStart[] = {0, 22, 43, 64, 85, 106};
    int row = 0;
    // Scans from the last row upward for the first row whose start is not past y. Because y is at
    // least 0, the row always ends between 1 and 6.
    for (int r = 5; r >= 0; --r) {
        if (y >= rowStart[r]) {
            row = r + 1;
            break;
        }
    }
    // The pixel just above the next row's start is a separator, e.g. y = 42 lies in row 2 but
    // equals 43 - 1; the last row has no next row to check. Example: x 30, y 50 gives column 2,
    // row 3, so button 22.
    if (row < 6 && y == rowStart[row] - 1)
        return std::nullopt;   // the separator above the next row
    return column + 10 * (row - 1);
}

std::optional<ButtonLine> readButtonLine(const TTable& t, int recno)
{
    return read(t, Fields(t), recno);
}

int firstLineOf(const TTable& t, const TouchOwner& owner)
{
    if (!t.Active())
        return 0;
    const Fields f(t);
    return t.firstRecNoOf(RecordKey()
                              .integer(f.printnumme, owner.adres)
                              .integer(f.printgroep, owner.groep)
                              .trimmedText(f.naam, owner.naam));
}

int lineRecNo(const TTable& t, int first, const TouchOwner& owner, int screen, int button, int reg)
{
    if (!first || screen < 1 || screen > kGraphicScreens || button < 1 || button > kButtons || reg < 1 ||
        reg > kButtonLines)
        return 0;
    // Positions are fixed at 300 lines per screen and 5 per button, e.g. first 100, screen 2,
    // button 3, reg 4 gives 100 + 300 + 10 + 3 = 413.
    const int recno = first + kLinesPerScreen * (screen - 1) + kButtonLines * (button - 1) + (reg - 1);
    const auto l = readButtonLine(t, recno);
    // The row found by position must confirm it with its own owner and numbers, so a table with
    // shifted rows yields 0 instead of a wrong line.
    if (!l || !owns(*l, owner) || l->schermnr != screen || l->schakelaar != button || l->reg != reg)
        return 0;
    return recno;
}

QByteArray ButtonWrite(const std::array<ButtonLine, kButtonLines>& lines)
{
    const ButtonLine& l1 = lines[0];
    const MemLoc base = buttonWord(l1.schermnr, l1.schakelaar, 0);
    if (!inByte(l1.printnumme) || l1.printgroep < 0 || l1.printgroep > 15)
        throw RunError(QStringLiteral("Het touchscreen %1 (%2.%3) heeft geen geldig adres of groep.")
                           .arg(l1.naammodule)
                           .arg(l1.printgroep)
                           .arg(l1.printnumme));
    for (int v : {l1.blokw, l1.blokx, l1.bloky, l1.blokz})
        if (!inByte(v))
            throw RunError(QStringLiteral("%1: de kopwoorden (blokw .. blokz) liggen niet tussen 0 en 255.")
                               .arg(where(l1)));
    const int a = l1.printnumme, g = l1.printgroep;
    QByteArray out;
    out.reserve(36 * 2);
    // Each word is one six-byte telegram: address, 0xF0 plus group, two data bytes, memory
    // location plus offset, and block. Two header words plus two per line make 12 telegrams, which
    // are the 72 bytes reserved.
    auto word = [&](int d1, int d2, int offset) {
        const char t[6] = {char(a), char(0xF0 + g), char(d1), char(d2), char(base.location + offset), char(base.block)};
        out.append(t, 6);
    };
    word(l1.blokw, l1.blokx, 0);
    word(l1.bloky, l1.blokz, 1);
    for (int i = 0; i < kButtonLines; ++i) {
        const ButtonLine& l = lines[size_t(i)];
        if (l.reg != i + 1 || l.schermnr != l1.schermnr || l.schakelaar != l1.schakelaar ||
            l.naammodule != l1.naammodule || l.printnumme != a || l.printgroep != g)
            throw RunError(QStringLiteral("%1: de lijnen van deze knop liggen niet op hun plaats in knop_touch.dbf.")
                               .arg(where(l1)));
        QString why;
        const auto w = lineWords(l, &why);
        if (!w)
            throw RunError(why);
        // Line r writes its words at offsets 2r and 2r+1, so register 1 uses 2 and 3 and register
        // 5 uses 10 and 11, after the header's 0 and 1.
        word(w->word1 >> 8, w->word1 & 0xFF, 2 * l.reg);
        word(w->word2 >> 8, w->word2 & 0xFF, 2 * l.reg + 1);
    }
    return out;
}

int firstLineFrom(const TTable& t, const TouchOwner& owner, const ButtonLine& l)
{
    if (owns(l, owner) && l.schermnr >= 1 && l.schermnr <= kGraphicScreens && l.schakelaar >= 1 &&
        l.schakelaar <= kButtons && l.reg >= 1 && l.reg <= kButtonLines) {
        // Inverts lineRecNo's arithmetic, e.g. recno 413 on screen 2, button 3, reg 4 gives 100.
        const int first = l.recno - kLinesPerScreen * (l.schermnr - 1) - kButtonLines * (l.schakelaar - 1) - (l.reg - 1);
        // The candidate is accepted only when it is the owner's screen 1, button 1, register 1 and
        // the given line is found again from it; otherwise the whole table is searched.
        if (lineRecNo(t, first, owner, 1, 1, 1) == first && lineRecNo(t, first, owner, l.schermnr, l.schakelaar, l.reg))
            return first;
    }
    return firstLineOf(t, owner);
}

QByteArray ButtonsRun(const TTable& t, const TouchOwner& owner, int screen, const std::vector<int>& buttons,
                      int firstLine)
{
    // A first line supplied by the caller skips the table search.
    const int first = firstLine ? firstLine : firstLineOf(t, owner);
    if (!first)
        throw RunError(QStringLiteral("Touchscreen \"%1\" (%2.%3) heeft geen lijnen in knop_touch.dbf.")
                           .arg(owner.naam)
                           .arg(owner.groep)
                           .arg(owner.adres));
    const Fields f(t);
    QByteArray out;
    out.reserve(int(buttons.size()) * 72);
    for (int b : buttons) {
        std::array<ButtonLine, kButtonLines> lines;
        for (int r = 1; r <= kButtonLines; ++r) {
            const int rec = lineRecNo(t, first, owner, screen, b, r);
            if (!rec)
                throw RunError(QStringLiteral("Lijn %3 van knop %2 op scherm %1 van touchscreen \"%4\" staat niet op "
                                              "haar plaats in knop_touch.dbf.")
                                   .arg(screen)
                                   .arg(b)
                                   .arg(r)
                                   .arg(owner.naam));
            // Dereferencing is backed by lineRecNo having just read and accepted this record. An
            // exception anywhere discards out, so no partial run is returned.
            lines[size_t(r - 1)] = *read(t, f, rec);
        }
        out += ButtonWrite(lines);
    }
    return out;
}

std::vector<int> standardDisplayButtons(int first)
{
    // Returns the first button, then the four from first+7 to first+10; first 14 gives 14, 21, 22,
    // 23, 24.
    return {first, first + 7, first + 8, first + 9, first + 10};
}

} // namespace vtl::touch
