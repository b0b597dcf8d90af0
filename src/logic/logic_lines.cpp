/*
 * Classifies outlogic.dbf lines by their actienaam, reads a record into a Line through field
 * indices, and turns a Line into a three-byte memory word and then its six-byte telegram sequence.
 * encode runs the host checks of hostError first, then the cell range, then picks an output form
 * from the Rule and the Aan_Af flag, and it refuses any value that would not fit a byte instead of
 * wrapping it. A caller that reads many records can resolve LineFields once and pass it to
 * readLine. The two-argument readLine resolves the indices again on every call.
 */
#include "logic/logic_lines.h"

#include "dbf/table.h"

namespace vtl::logic {

namespace {

// Searches the field names in order, ignoring case, and returns the first match; -1 marks a
// missing field, which text and number below turn into an empty string or 0.
int fieldIndex(const TTable& t, const char* name)
{
    const QString n = QString::fromLatin1(name);
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A missing field (-1) gives an empty string without touching the table.
QString text(const TTable& t, int recno, int field)
{
    return field < 0 ? QString() : t.valueAtRecNo(recno, field);
}

// A missing field and a value that does not parse after trimming both give 0, so a blank or
// garbled cell reads like a stored zero.
int number(const TTable& t, int recno, int field)
{
    if (field < 0)
        return 0;
    bool ok = false;
    const int v = t.valueAtRecNo(recno, field).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Accepts only the prefix followed by the plain decimal form of a number in [from, to]. With
// prefix "Cyclus" and 1..32, "Cyclus7" passes, while "Cyclus07", "Cyclus+7", "Cyclus" and
// "Cyclus33" fail.
bool numberedName(const QString& name, const QString& prefix, int from, int to)
{
    if (!name.startsWith(prefix))
        return false;
    const QString rest = name.mid(prefix.size());
    // Leading zeros and a plus sign are turned away by hand; the round trip through
    // QString::number at the end rejects any other spelling that toInt still parses.
    if (rest.isEmpty() || rest.startsWith(QLatin1Char('0')) || rest.startsWith(QLatin1Char('+')))
        return false;
    bool ok = false;
    const int n = rest.toInt(&ok);
    return ok && n >= from && n <= to && QString::number(n) == rest;
}

} // namespace

bool isCycleStart(const QString& n)
{
    return n == QLatin1String("Start cyclus") || n == QLatin1String("Start Cyclus");
}

bool isCycleName(const QString& n)
{
    return isCycleStart(n) || n == QLatin1String("Cyclus") || n == QLatin1String("cyclus")
           || numberedName(n, QStringLiteral("Cyclus"), 1, 32)
           || numberedName(n, QStringLiteral("Cyclus "), 1, 32);
}

bool isOutputName(const QString& n)
{
    return n == QLatin1String("AND Waar") || n == QLatin1String("AND Onwaar")
           || n == QLatin1String("OR Waar") || n == QLatin1String("OR Onwaar");
}

bool isAnalogueName(const QString& n)
{
    return n == QLatin1String("Kortdruktijd") || n == QLatin1String("kortdruk tijd")
           || numberedName(n, QStringLiteral("domo kanaal"), 1, 8);
}

// The first matching test decides. The inp and ong prefixes win over every exact name, and "AND
// Waar"/"AND Onwaar" must be tested before the "AND" prefix, or they would count as AND inputs.
LineKind lineKind(const QString& n)
{
    if (n.startsWith(QLatin1String("inp")))
        return LineKind::Input;
    if (n.startsWith(QLatin1String("ong")))
        return LineKind::Unused;
    if (n == QLatin1String("AND Waar") || n == QLatin1String("AND Onwaar"))
        return LineKind::AndOutput;
    if (n.startsWith(QLatin1String("AND")))
        return LineKind::AndInput;
    // Only the exact name "OR" is an OR input, unlike the prefix test used for AND.
    if (n == QLatin1String("OR"))
        return LineKind::OrInput;
    if (n == QLatin1String("OR Waar") || n == QLatin1String("OR Onwaar"))
        return LineKind::OrOutput;
    if (isCycleName(n))
        return LineKind::Cycle;
    if (isAnalogueName(n))
        return LineKind::Analogue;
    if (n == QLatin1String("HOL5T") || n == QLatin1String("FEV") || n == QLatin1String("ArtSnd")
        || n == QLatin1String("Nuvo"))
        return LineKind::ModuleRegister;
    if (n == QLatin1String("Niet gebruikt"))
        return LineKind::NotUsed;
    return LineKind::Other;
}

// fcttext 1 gives 0, 2 gives 16 and 16 gives 240. A value of 0 or anything above 16 adds no bits,
// the same as fcttext 1.
int functionBits(int fcttext)
{
    return (fcttext >= 1 && fcttext <= 16) ? (fcttext - 1) * 16 : 0;
}

// Each column is looked up once by name in any case; a missing column stays -1 and later reads as
// empty or 0.
LineFields::LineFields(const TTable& t)
    : naammodule(fieldIndex(t, "Naammodule")), groep(fieldIndex(t, "groep")), adres(fieldIndex(t, "adres")),
      actienr(fieldIndex(t, "actienr")), actienaam(fieldIndex(t, "actienaam")),
      actadres(fieldIndex(t, "actadres")), actgroep(fieldIndex(t, "actGroep")),
      aanaf(fieldIndex(t, "Aan_Af")), fcttext(fieldIndex(t, "fcttext")), functie(fieldIndex(t, "Functie")),
      versie(fieldIndex(t, "versie"))
{
}

// Gives nullopt for an inactive table or a deleted record; no other range check on recno is made
// here.
std::optional<Line> readLine(const TTable& t, const LineFields& f, int recno)
{
    if (!t.Active() || t.isDeletedRecNo(recno))
        return std::nullopt;
    Line l;
    l.recno = recno;
    l.naammodule = text(t, recno, f.naammodule);
    l.groep = number(t, recno, f.groep);
    l.adres = number(t, recno, f.adres);
    l.actienr = number(t, recno, f.actienr);
    l.actienaam = text(t, recno, f.actienaam);
    l.actadres = number(t, recno, f.actadres);
    l.actgroep = number(t, recno, f.actgroep);
    l.aanaf = number(t, recno, f.aanaf);
    l.fcttext = number(t, recno, f.fcttext);
    l.functie = text(t, recno, f.functie);
    l.versie = text(t, recno, f.versie);
    return l;
}

std::optional<Line> readLine(const TTable& t, int recno)
{
    return readLine(t, LineFields(t), recno);
}

// Example: actienr 5, actienaam "OR", record 12, module "X" at group 2 address 7 gives: lijn 5
// "OR" (record 12) van X (2.7).
QString describe(const Line& l)
{
    return QStringLiteral("lijn %1 \"%2\" (record %3) van %4 (%5.%6)")
        .arg(l.actienr)
        .arg(l.actienaam)
        .arg(l.recno)
        .arg(l.naammodule)
        .arg(l.groep)
        .arg(l.adres);
}

// The group is checked before the address, so a line that fails both reports only the group.
QString hostError(const Line& l)
{
    if (l.groep < 0 || l.groep > 15)
        return QStringLiteral("De groep van de module (%1) moet tussen 0 en 15 liggen: %2.").arg(l.groep).arg(describe(l));
    if (l.adres < 0 || l.adres > 254)
        return QStringLiteral("Het adres van de module (%1) moet tussen 0 en 254 liggen: %2.").arg(l.adres).arg(describe(l));
    return {};
}

// The first refusal returns with word left empty. The checks run in this order: host group and
// address, then cell 2..255, then the target address and group, and these last two only when
// something other than zeros goes out.
Encoded encode(const Line& l, Rule rule, int cell)
{
    Encoded r;
    r.error = hostError(l);
    if (!r.error.isEmpty())
        return r;
    if (cell < 2 || cell > 255) {
        r.error = QStringLiteral("Geheugenplaats %1 mag niet geprogrammeerd worden: %2.").arg(cell).arg(describe(l));
        return r;
    }
    // What goes out: zeros, or the target with function bits, the active flag or nothing added.
    enum { Zero, PlusF, PlusFlag, Alone } form = Alone;
    switch (rule) {
    case Rule::Register:
    case Rule::GateOutput: form = PlusF; break;
    case Rule::Sensor:
    case Rule::Cycle: form = l.active() ? PlusF : Zero; break;
    case Rule::Display: form = Alone; break;
    case Rule::Analogue: form = l.active() ? PlusFlag : Zero; break;
    case Rule::GateInput: form = l.active() ? PlusFlag : Alone; break;
    }
    Word w;
    w.cell = uint8_t(cell);
    // The Zero form leaves d1 and d2 at 0 without checking the target fields; an inactive Cycle
    // line for cell 40 becomes d1 0, d2 0, cell 40.
    if (form != Zero) {
        if (l.actadres < 0 || l.actadres > 255) {
            r.error = QStringLiteral("Het doeladres (%1) moet tussen 0 en 255 liggen: %2.").arg(l.actadres).arg(describe(l));
            return r;
        }
        // A sensor's inactive target is the marker 255/255 without a function: it goes out alone.
        const bool sensorMarker = rule == Rule::Sensor && functionBits(l.fcttext) == 0 && l.actadres == 255 &&
                                  l.actgroep == 255;
        // The target group may go up to 255 only where nothing is added to it. Examples: Register
        // with actgroep 3 and fcttext 4 gives d2 = 3 + 48 = 51; active Analogue with actgroep 3
        // gives 3 + 0x80 = 131; the sensor marker adds 0 bits and keeps 255.
        const int maxGroep = form == Alone || sensorMarker ? 255 : 15;
        if (l.actgroep < 0 || l.actgroep > maxGroep) {
            r.error = QStringLiteral("De doelgroep (%1) moet tussen 0 en %2 liggen: %3.")
                          .arg(l.actgroep)
                          .arg(maxGroep)
                          .arg(describe(l));
            return r;
        }
        w.d1 = uint8_t(l.actadres);
        int d2 = l.actgroep;
        if (form == PlusF)
            d2 += functionBits(l.fcttext);
        else if (form == PlusFlag)
            d2 += 0x80;
        w.d2 = uint8_t(d2);
    }
    r.word = w;
    return r;
}

// Six bytes that the sender splits into three two-byte telegrams. Example: group 2, address 7 and
// word d1 10, d2 51, cell 40 give 07 F2 0A 33 28 00.
QByteArray wordTelegrams(int groep, int adres, const Word& w)
{
    QByteArray b;
    b.reserve(6);
    b.append(char(uint8_t(adres)));
    b.append(char(uint8_t(0xF0 + groep)));
    b.append(char(w.d1));
    b.append(char(w.d2));
    b.append(char(w.cell));
    b.append(char(0));
    return b;
}

} // namespace vtl::logic
