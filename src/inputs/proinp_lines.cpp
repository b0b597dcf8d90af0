/*
 * Turns records of inputs.dbf into InputLine values, encodes them as the byte pairs of programming
 * method 1 or 2, and checks each field's range before anything is sent. The walks move the table
 * back to the first line of a switch or board, and collectLines then reads 5 or 40 lines forward,
 * checking their order and that they belong to the board of the starting line. clearLine, copyLine
 * and pasteLine edit the current record in place. lineColour and wholeNumber serve the grid and
 * the typed fields.
 */
#include "inputs/proinp_lines.h"

#include "bus/telegram.h"
#include "dbf/table.h"

namespace vtl::proinp {

const QList<EdgeCode>& edgeTable()
{
    // edgeBits indexes this list by flktext, so each entry must sit at the position equal to its
    // own flktext.
    static const QList<EdgeCode> table = {
        {0, nullptr, LineKind::None, 0, 0},
        {1, "Sluiten contact", LineKind::Input, 2, 2},
        {2, "Openen contact", LineKind::Input, 1, 1},
        {3, "Indrukken & loslaten", LineKind::Input, 0, 0},
        {4, "S/R inactief", LineKind::Output, 0, 0},
        {5, "Set actief", LineKind::Output, 1, 1},
        {6, "Reset actief", LineKind::Output, 2, 2},
        {7, "Set/Reset actief", LineKind::Output, 3, 3},
        {8, "S/R inactief invers", LineKind::Output, 4, 4},
        {9, "Set actief invers", LineKind::Output, 5, 5},
        {10, "Reset actief invers", LineKind::Output, 6, 6},
        {11, "S/R actief invers", LineKind::Output, 7, 7},
        {12, "Kort drukken", LineKind::InputMethod2, 0, 4},
        {13, "Lang drukken", LineKind::InputMethod2, 0, 12},
        {14, nullptr, LineKind::None, 0, 16},
        {15, nullptr, LineKind::None, 0, 16},
        {16, nullptr, LineKind::None, 0, 8},
        {17, nullptr, LineKind::None, 0, 32},
    };
    return table;
}

int edgeBits(int flktext, int method)
{
    const auto& t = edgeTable();
    if (flktext < 0 || flktext >= t.size())
        return 0;
    // Any method other than 2 uses the method 1 bits. For example, flktext 13 gives 12 under
    // method 2 and 0 under method 1.
    return method == 2 ? t[flktext].bits2 : t[flktext].bits1;
}

const QStringList& functionNames()
{
    // The list is built once, on the first call, from the bus function names for codes 0..15.
    static const QStringList names = [] {
        QStringList l;
        for (int c = 0; c < 16; ++c)
            l << bus::functionName(c);
        return l;
    }();
    return names;
}

int functionByteOfFcttext(int fcttext)
{
    // The function fills the high nibble of its byte. For example, fcttext 3 gives 32, while 0 or
    // 17 gives 0.
    return fcttext >= 1 && fcttext <= 16 ? (fcttext - 1) * 16 : 0;
}

namespace {
int intField(TTable& t, const char* name) { return t.FieldByName(QLatin1String(name)).AsInteger(); }
QString textField(TTable& t, const char* name) { return t.FieldByName(QLatin1String(name)).AsString(); }
} // namespace

// Reads the fields only; the table stays on the same record.
InputLine readLine(TTable& t)
{
    InputLine l;
    l.recno = t.RecNo();
    l.naammodule = textField(t, "Naammodule");
    l.printnumme = intField(t, "Printnumme");
    l.printgroep = intField(t, "Printgroep");
    l.schakelaar = intField(t, "Schakelaar");
    l.reg = intField(t, "Register");
    l.functie = textField(t, "Functie");
    l.fcttext = intField(t, "fcttext");
    l.adres = intField(t, "adres");
    l.groep = intField(t, "Groep");
    l.aanaf = intField(t, "Aan_Af");
    l.flktext = intField(t, "flktext");
    l.iotext = intField(t, "i_otext");
    l.ndata = intField(t, "Ndata");
    l.ntijd = intField(t, "Ntijd");
    return l;
}

QString boardKeyOf(TTable& t)
{
    return textField(t, "Printnumme") + QLatin1Char(',') + textField(t, "Naammodule");
}

int functionByte(const InputLine& l, FunctionSource src)
{
    // With Text the name is looked up through the bus code; with Fcttext the stored code is used,
    // so the two sources can disagree for the same record.
    return src == FunctionSource::Text ? bus::functionValue(l.functie) : functionByteOfFcttext(l.fcttext);
}

namespace {
void put(QByteArray& out, int b1, int b2)
{
    // Only the low byte of each value is kept, so an out-of-range value would wrap silently; the
    // checks below exist to catch that first.
    out.append(char(b1 & 0xFF));
    out.append(char(b2 & 0xFF));
}
int ioBit(const InputLine& l) { return l.iotext == 2 ? 0x40 : 0; }
} // namespace

QByteArray InputRegisterWrite1(const InputLine& l, FunctionSource src)
{
    QByteArray out;
    // Worked example: board 12, switch 3, register 2, printgroep 1, adres 5, fcttext 2 (Fcttext
    // source), groep 4, i_otext 2, flktext 1. This gives 12,F2; 5,20; C2,17.
    put(out, l.printnumme, 0xF0 + l.schakelaar - 1);
    // A line that is switched off still writes its control pair, but its address pair is zeros.
    if (l.aanaf == 0)
        put(out, 0, 0);
    else
        put(out, l.adres, functionByte(l, src) + l.groep);
    put(out, 0x80 + ioBit(l) + edgeBits(l.flktext, 1), l.reg - 1 + l.printgroep * 16);
    return out;
}

QByteArray InputRegisterWrite2(const InputLine& l)
{
    // Each switch owns ten cells, and each register owns two. For example, switch 3 register 2
    // uses cells 24 and 25.
    const int cell = (l.schakelaar - 1) * 10 + 2 * l.reg;
    QByteArray out;
    // The header carries the printgroep, not the switch; the switch and register live only in the
    // cell number.
    put(out, l.printnumme, 0xF0 + l.printgroep);
    if (l.aanaf == 0)
        put(out, 0, 0);
    else
        put(out, l.adres, functionByte(l, FunctionSource::Text) + l.groep);
    put(out, cell, 0);
    put(out, l.printnumme, 0xF0 + l.printgroep);
    if (l.aanaf == 0)
        put(out, 0, 0);
    else
        put(out, l.ndata + 0x80 + ioBit(l) + edgeBits(l.flktext, 2), l.ntijd);
    put(out, cell + 1, 0);
    return out;
}

QByteArray InputRegisterClear(const InputLine& l)
{
    QByteArray out;
    put(out, l.printnumme, 0xF0 + l.schakelaar - 1);
    put(out, 0, 0);
    // The register byte is kept, so the board still knows which line is being cleared.
    put(out, 0, l.reg - 1 + l.printgroep * 16);
    return out;
}

namespace {
QString where(const InputLine& l)
{
    return QStringLiteral("Schakelaar %1, register %2: ").arg(l.schakelaar).arg(l.reg);
}
std::optional<QString> outside(const InputLine& l, const QString& field, int value, int lo, int hi)
{
    if (value >= lo && value <= hi)
        return std::nullopt;
    return where(l) + QStringLiteral("%1 %2 ligt buiten %3..%4. Er is niets verzonden.")
                          .arg(field).arg(value).arg(lo).arg(hi);
}
} // namespace

std::optional<QString> checkBoardFields(const InputLine& l)
{
    // The fields are tested in a fixed order, and only the first one out of range is reported.
    if (auto m = outside(l, QStringLiteral("het printnummer"), l.printnumme, 0, 255))
        return m;
    if (auto m = outside(l, QStringLiteral("de printgroep"), l.printgroep, 0, 15))
        return m;
    if (auto m = outside(l, QStringLiteral("de schakelaar"), l.schakelaar, 1, 8))
        return m;
    if (auto m = outside(l, QStringLiteral("het register"), l.reg, 1, 5))
        return m;
    return std::nullopt;
}

std::optional<QString> checkLine(const InputLine& l, FunctionSource src, int method)
{
    if (auto m = checkBoardFields(l))
        return m;
    // A switched-off line sends zeros for its address, so only the board fields matter.
    if (l.aanaf == 0)
        return std::nullopt;
    if (auto m = outside(l, QStringLiteral("het adres"), l.adres, 0, 255))
        return m;
    const bool withFunction = src == FunctionSource::Text ? bus::functionCode(l.functie).has_value()
                                                          : (l.fcttext >= 1 && l.fcttext <= 16);
    // When a function takes the high nibble, the group must fit the low nibble (0..15); otherwise
    // it may use the whole byte.
    if (auto m = outside(l, QStringLiteral("de groep"), l.groep, 0, withFunction ? 15 : 255))
        return m;
    if (method == 2) {
        if (auto m = outside(l, QStringLiteral("de tijd (Ntijd)"), l.ntijd, 0, 255))
            return m;
        // For example, Ndata 60 with i_otext 2 and flktext 13 gives 60+128+64+12 = 264, which is
        // refused.
        const int control = l.ndata + 0x80 + ioBit(l) + edgeBits(l.flktext, 2);
        if (l.ndata < 0 || control > 255)
            return where(l) + QStringLiteral("de stuurbyte %1 (Ndata %2) ligt buiten 128..255. "
                                             "Er is niets verzonden.")
                                  .arg(control).arg(l.ndata);
    }
    return std::nullopt;
}

void switchStartWalk(TTable& t)
{
    // The register is tested five times, and the table moves back only while the register is not
    // 1, so the walk stops once register 1 is reached.
    for (int i = 0; i < 5; ++i)
        if (t.FieldByName(QStringLiteral("Register")).AsInteger() != 1)
            t.Prior();
}

void boardStartWalk(TTable& t)
{
    // Stopping on switch 1 usually lands on its last register. For example, starting from switch 2
    // register 3, the walk ends on switch 1 register 5, which is why the switch walk follows.
    for (int i = 0; i < 40; ++i)
        if (t.FieldByName(QStringLiteral("Schakelaar")).AsInteger() != 1)
            t.Prior();
    switchStartWalk(t);
}

bool collectLines(TTable& t, int count, QList<InputLine>* lines, QString* why)
{
    lines->clear();
    // The start is kept so that a failed collection can put the cursor back.
    const int start = t.RecNo();
    const InputLine origin = readLine(t);
    if (count == 40)
        boardStartWalk(t);
    else
        switchStartWalk(t);
    const int first = t.RecNo();
    bool ok = true;
    bool atEnd = false;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            t.Next();
            if (t.Eof()) {
                atEnd = true;
                ok = false;
                break;
            }
        }
        InputLine l = readLine(t);
        // On a board walk, line i must belong to switch i/5+1 and register i%5+1. For example, i =
        // 12 expects switch 3 register 3.
        const int wantSwitch = count == 40 ? i / 5 + 1 : origin.schakelaar;
        if (l.reg != i % 5 + 1 || l.schakelaar != wantSwitch || l.naammodule != origin.naammodule ||
            l.printnumme != origin.printnumme || l.printgroep != origin.printgroep) {
            ok = false;
            break;
        }
        lines->append(l);
    }
    // Even when the lines read are a complete run, they are rejected unless they include the line
    // the user started on.
    bool containsStart = false;
    for (const InputLine& l : *lines)
        containsStart = containsStart || l.recno == start;
    if (ok && !containsStart)
        ok = false;
    if (!ok) {
        lines->clear();
        if (why) {
            const QString what = count == 40 ? QStringLiteral("De 40 lijnen van de print %1").arg(origin.boardKey())
                                             : QStringLiteral("De 5 lijnen van schakelaar %1 van de print %2")
                                                   .arg(origin.schakelaar).arg(origin.boardKey());
            *why = what + (atEnd ? QStringLiteral(" zijn niet volledig: de database eindigt te vroeg.")
                                 : QStringLiteral(" staan niet volledig en in volgorde in de database."))
                   + QStringLiteral(" Er is niets verzonden of gewijzigd.");
        }
        // On failure the list is empty and the table is back on the starting record.
        t.setRecNo(start);
        return false;
    }
    t.setRecNo(first);
    return true;
}

void clearLine(TTable& t)
{
    // The record is left in edit without Post, so the caller decides when to post.
    t.Edit();
    const QString blank = QStringLiteral(" ");
    // Text fields get a single blank and numeric text fields get "0", while the integer codes and
    // the progf option fields are set to 0.
    for (const char* f : {"uitgang", "flank", "functie", "Naamkontak", "In_Out"})
        t.FieldByName(QLatin1String(f)).setAsString(blank);
    for (const char* f : {"Adres", "groep", "Aan_af"})
        t.FieldByName(QLatin1String(f)).setAsString(QStringLiteral("0"));
    for (const char* f : {"fcttext", "flktext", "i_otext", "ndata", "ntijd", "progf2", "progf3", "progf4", "progf5"})
        t.FieldByName(QLatin1String(f)).setAsInteger(0);
}

RegisterBuffer copyLine(TTable& t)
{
    RegisterBuffer b;
    b.naammodule = textField(t, "Naammodule");
    b.naamkontak = textField(t, "Naamkontak");
    b.printnumme = textField(t, "Printnumme");
    b.schakelaar = textField(t, "Schakelaar");
    b.reg = textField(t, "Register");
    b.functie = textField(t, "Functie");
    b.adres = textField(t, "adres");
    b.groep = textField(t, "Groep");
    b.uitgang = textField(t, "uitgang");
    b.flank = textField(t, "Flank");
    b.inout = textField(t, "In_Out");
    b.aanaf = textField(t, "Aan_Af");
    b.volgnum = textField(t, "volgnum");
    b.fcttext = intField(t, "fcttext");
    b.flktext = intField(t, "flktext");
    b.iotext = intField(t, "i_otext");
    b.ndata = intField(t, "Ndata");
    b.ntijd = intField(t, "Ntijd");
    return b;
}

void pasteLine(TTable& t, const RegisterBuffer& b)
{
    // Only the content fields are written. The board, switch, register and volgnum read by
    // copyLine are left out, so the target line keeps its place.
    t.Edit();
    auto text = [&](const char* f, const QString& v) { t.FieldByName(QLatin1String(f)).setAsString(v); };
    auto num = [&](const char* f, int v) { t.FieldByName(QLatin1String(f)).setAsInteger(v); };
    text("Naamkontak", b.naamkontak);
    text("functie", b.functie);
    text("adres", b.adres);
    text("groep", b.groep);
    text("uitgang", b.uitgang);
    text("flank", b.flank);
    text("In_out", b.inout);
    text("Aan_af", b.aanaf);
    num("fcttext", b.fcttext);
    num("flktext", b.flktext);
    num("i_otext", b.iotext);
    num("ndata", b.ndata);
    num("ntijd", b.ntijd);
    // Unlike clearLine, this posts the record itself.
    t.Post();
}

QColor lineColour(int schakelaar, int reg, int progf1)
{
    // This test comes first, so switch 8 register 5 stays yellow even when progf1 is below 8.
    if (schakelaar == 8 && reg == 5)
        return QColor(230, 237, 82);
    // For example, with progf1 4, switch 5 gets the lighter red and switch 6 the darker one.
    if (schakelaar > progf1)
        return schakelaar % 2 == 1 ? QColor(254, 115, 107) : QColor(254, 99, 90);
    if (schakelaar % 2 == 1)
        return QColor(166, 202, 240);
    return QColor();
}

std::optional<int> wholeNumber(const QString& s)
{
    bool ok = false;
    // Blanks are trimmed first; empty text, or text such as "12a", fails toInt and gives nothing.
    const int v = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace vtl::proinp
