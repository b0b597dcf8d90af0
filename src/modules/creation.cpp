/*
 * Builds the field/value records for a new module from a request and a version string, as plain
 * functions with no shared mutable state; the only statics are constant tables. familyOf sorts the
 * version into a Family by listed rows, by name prefix, by a row-range table and by a few last
 * checks, and the first match wins. naamkontakOf and flagsOf then fill the family's module row
 * through moduleRow, and the other builders give each family's extra default lines. The preset
 * functions build fixed help-address rows, and lowestFree and wholeNumber help with choosing an
 * address.
 */
#include "modules/creation.h"

namespace vtl::creation {

using defaultlines::beginsWith;
using defaultlines::inEntries;

namespace {

// Decimal text of n, for fields that hold the number as a string: Printnumme in infraredLines and
// GR/AD in amplifierRecord.
QString num(int n)
{
    return QString::number(n);
}

// True when s lies in the Versions entry of any one listed row; each row is tested as the one-row
// range r..r, and an empty list gives false.
bool isRow(const Versions& v, const QString& s, std::initializer_list<int> rows)
{
    for (int r : rows)
        if (inEntries(v, s, r, r))
            return true;
    return false;
}

} // namespace

Family familyOf(const QString& s, const Versions& v)
{
    // An empty version stops here, so it can never match a prefix or a row range below.
    if (s.isEmpty())
        return Family::None;
    // The listed rows are tested before the prefixes, so a version in one of those rows counts as
    // Single even if it also starts with one of the prefixes below.
    if (isRow(v, s, {0, 1, 3, 66, 67}))
        return Family::Single;
    if (beginsWith(s, QStringLiteral("HOL5T")))
        return Family::Hol5T;
    if (beginsWith(s, QStringLiteral("FEV")))
        return Family::FEV;
    if (beginsWith(s, QStringLiteral("JOQ")))
        return Family::JOQ;
    if (beginsWith(s, QStringLiteral("GUX")))
        return Family::GUX;
    if (beginsWith(s, QStringLiteral("HAZ")))
        return Family::HAZ;
    if (beginsWith(s, QStringLiteral("QYD")))
        return Family::QYD;
    if (beginsWith(s, QStringLiteral("QOR")))
        return Family::QOR;
    if (beginsWith(s, QStringLiteral("OXL")))
        return Family::Nuvo;
    if (beginsWith(s, QStringLiteral("UFR")))
        return Family::ArtSound;
    struct RangeFamily {
        int from, to;
        Family f;
    };
    // Scanned in the listed order and the first matching range wins. The ranges do not overlap, so
    // the order only matters for a version listed in the entries of two different rows.
    static const RangeFamily ranges[] = {
        {9, 48, Family::Relay},           {49, 62, Family::Dimmer5},
        {63, 64, Family::Dimmer8},        {142, 148, Family::MusicDisplay},
        {82, 88, Family::TempDisplay},    {149, 158, Family::ClockDisplay},
        {131, 133, Family::Amplifier},    {134, 141, Family::AmplifierRelays},
        {74, 77, Family::Keypad},         {68, 70, Family::TempDisplayButtons},
        {78, 81, Family::TempDisplayButtons2}, {159, 159, Family::MusicDisplayButtons},
        {101, 130, Family::Board},
    };
    for (const RangeFamily& r : ranges)
        if (inEntries(v, s, r.from, r.to))
            return r.f;
    // An exact, case-sensitive match, tested after the range table, so a version that also falls
    // in one of the ranges takes that range's family.
    if (s == QStringLiteral("ZIV_41"))
        return Family::CodeKeypad;
    if (inEntries(v, s, 160, 169))
        return Family::MotionOld;
    if (inEntries(v, s, 89, 94))
        return Family::Infrared;
    // Touch screens come from two separate row ranges, 95..100 and 180..189.
    if (inEntries(v, s, 95, 100) || inEntries(v, s, 180, 189))
        return Family::TouchScreen;
    if (inEntries(v, s, 71, 73))
        return Family::TempSensorOld;
    if (inEntries(v, s, 170, 179))
        return Family::LightSensorOld;
    return Family::None;
}

// Only the seven prefix families and the two dimmer families get their own text. Every other
// family, Single included, falls to "kontakt", and moduleRow uses the request's own kontakt for
// Single.
QString naamkontakOf(Family f)
{
    switch (f) {
    case Family::Hol5T: return QStringLiteral("Vantrel Dimmodule");
    case Family::FEV: return QStringLiteral("Vantrel Lichtsensor");
    case Family::JOQ: return QStringLiteral("Vantrel Windsensor");
    case Family::GUX: return QStringLiteral("Vantrel Bewegingsmelder");
    case Family::HAZ: return QStringLiteral("Vantrel Ext Spanningslezer");
    case Family::QYD: return QStringLiteral("Vantrel Temp Sensor");
    case Family::QOR: return QStringLiteral("Vantrel Ingangsmodule");
    case Family::Dimmer5:
    case Family::Dimmer8: return QStringLiteral("          <---initial--->");
    default: return QStringLiteral("kontakt");
    }
}

// Each name returned here is one of parameterFields, so outputsRow turns it into a 1. Families
// without a case get an empty list, which leaves all sixteen fields at 0.
QStringList flagsOf(Family f)
{
    switch (f) {
    case Family::Hol5T:
    case Family::ClockDisplay:
    case Family::Infrared: return {QStringLiteral("opstart")};
    case Family::Relay: return {QStringLiteral("opstart"), QStringLiteral("invers"), QStringLiteral("res2")};
    case Family::AmplifierRelays:
        return {QStringLiteral("opstart"), QStringLiteral("master"), QStringLiteral("refresh")};
    case Family::Dimmer5: return {QStringLiteral("reser2"), QStringLiteral("reser3"), QStringLiteral("and")};
    case Family::Dimmer8: return {QStringLiteral("and"), QStringLiteral("res1"), QStringLiteral("res2")};
    case Family::TouchScreen: return {QStringLiteral("res2")};
    default: return {};
    }
}

const QStringList& parameterFields()
{
    // Built once, on the first call. The order is the column order of every module and preset row,
    // and presetRows counts on the first eight entries being opstart through reser4.
    static const QStringList f{"opstart", "master", "refresh", "invers", "reser1", "reser2", "reser3", "reser4",
                               "and",     "or",     "inp",     "cyclus", "klok",   "res1",   "res2",   "res3"};
    return f;
}

namespace {

// Five fixed fields come first, then all sixteen parameter fields in parameterFields order: 1 for
// names in ones and 0 for the rest. For example, ones = {"res2"} gives fifteen zeros and res2 = 1.
// rubriek8 is added only when withPicture is true; the old-dimmer help rows pass false and so have
// no rubriek8 field at all.
FieldValues outputsRow(const QString& naam, const QString& kontakt, int groep, int adres, const QString& versie,
                       const QStringList& ones, const QString& picture, bool withPicture = true)
{
    FieldValues r{{QStringLiteral("Naammodule"), naam},
                  {QStringLiteral("Naamkontak"), kontakt},
                  {QStringLiteral("Groep"), groep},
                  {QStringLiteral("Adres"), adres},
                  {QStringLiteral("Versie"), versie}};
    for (const QString& f : parameterFields())
        r.append({f, ones.contains(f) ? 1 : 0});
    if (withPicture)
        r.append({QStringLiteral("rubriek8"), picture});
    return r;
}

} // namespace

// Single keeps the kontakt typed in the request; every other family takes its text from
// naamkontakOf.
FieldValues moduleRow(const Request& r, Family f)
{
    return outputsRow(r.naam, f == Family::Single ? r.kontakt : naamkontakOf(f), r.groep, r.adres, r.versie,
                      flagsOf(f), r.picture);
}

// 14 switches times 4 registers gives 56 lines. volgnum starts at 3 and rises by 2 after every
// line: switch 1 gets 3, 5, 7, 9, switch 2 starts at 11, and the last line gets 3 + 2*55 = 113.
QList<FieldValues> qorLines(const Request& r, int pins)
{
    QList<FieldValues> out;
    int volgnum = 3;
    for (int s = 1; s <= 14; ++s)
        for (int reg = 1; reg <= 4; ++reg, volgnum += 2)
            out.append({{QStringLiteral("Naammodule"), r.naam},
                        {QStringLiteral("Printad"), r.adres},
                        {QStringLiteral("Printgr"), r.groep},
                        {QStringLiteral("Schak"), s},
                        {QStringLiteral("Reg"), reg},
                        {QStringLiteral("Groep"), 0},
                        {QStringLiteral("adres"), 0},
                        {QStringLiteral("On_Off"), 0},
                        {QStringLiteral("volgnum"), volgnum},
                        {QStringLiteral("Pins"), pins},
                        {QStringLiteral("LED"), 0},
                        {QStringLiteral("T1"), 3},
                        {QStringLiteral("T2"), 0}});
    return out;
}

// 8 switches times 5 registers gives 40 lines, each with nine zero fields. If progf1 is absent,
// the lines get no progf fields at all rather than zeros, and an empty naamkontak likewise leaves
// out the Naamkontak field.
QList<FieldValues> inputLines(const Request& r, std::optional<int> progf1, const QString& naamkontak)
{
    QList<FieldValues> out;
    for (int s = 1; s <= 8; ++s)
        for (int reg = 1; reg <= 5; ++reg) {
            FieldValues l{{QStringLiteral("Naammodule"), r.naam},
                          {QStringLiteral("Printnumme"), r.adres},
                          {QStringLiteral("Printgroep"), r.groep},
                          {QStringLiteral("Schakelaar"), s},
                          {QStringLiteral("Register"), reg}};
            for (const char* f : {"Groep", "adres", "Aan_Af", "i_otext", "flktext", "fcttext", "Ndata", "Ntijd",
                                  "volgnum"})
                l.append({QString::fromLatin1(f), 0});
            if (progf1) {
                l.append({QStringLiteral("progf1"), *progf1});
                for (const char* f : {"progf2", "progf3", "progf4", "progf5"})
                    l.append({QString::fromLatin1(f), 0});
            }
            if (!naamkontak.isEmpty())
                l.append({QStringLiteral("Naamkontak"), naamkontak});
            out.append(l);
        }
    return out;
}

// The line set depends on layoutRow. Rows 74 and 76 give 12 switches times 3 registers (36 lines).
// Row 75 gives 14 switches with an opening line on register 1 and a closing line on register 3 (28
// lines). Row 77 gives 14 lines on register 1. Any other value gives an empty list.
QList<FieldValues> keypadLines(const Request& r, int layoutRow)
{
    QList<FieldValues> out;
    // Captures r by reference and builds the seven fields common to every keypad line; each case
    // appends its own extras.
    auto line = [&](int s, int reg) {
        return FieldValues{{QStringLiteral("Naammodule"), r.naam}, {QStringLiteral("Printnumme"), r.adres},
                           {QStringLiteral("Schakelaar"), s},      {QStringLiteral("Register"), reg},
                           {QStringLiteral("Groep"), 0},           {QStringLiteral("adres"), 0},
                           {QStringLiteral("Aan_Af"), 0}};
    };
    switch (layoutRow) {
    case 74:
    case 76:
        for (int s = 1; s <= 12; ++s)
            for (int reg = 1; reg <= 3; ++reg) {
                FieldValues l = line(s, reg);
                // Only layout 76 marks register 1 as an output; its registers 2 and 3, and all of
                // layout 74, carry no In_Out field.
                if (layoutRow == 76 && reg == 1)
                    l.append({QStringLiteral("In_Out"), QStringLiteral("Uitgang")});
                out.append(l);
            }
        break;
    case 75:
        for (int s = 1; s <= 14; ++s) {
            FieldValues open = line(s, 1);
            open.append({QStringLiteral("Flank"), QStringLiteral("Openen contact")});
            open.append({QStringLiteral("In_Out"), QStringLiteral("------")});
            FieldValues close = line(s, 3);
            close.append({QStringLiteral("Flank"), QStringLiteral("Sluiten contact")});
            close.append({QStringLiteral("In_Out"), QStringLiteral("------")});
            out << open << close;
        }
        break;
    case 77:
        for (int s = 1; s <= 14; ++s) {
            FieldValues l = line(s, 1);
            l.append({QStringLiteral("In_Out"), QStringLiteral("Uitgang")});
            out.append(l);
        }
        break;
    default: break;
    }
    return out;
}

// Two halves of 63 give 126 lines. The first half, "Indrukken n", gets KanNr 3..65; the second,
// "Loslaten n", gets 67..129. For example, n = 5 gives 7 and 71.
QList<FieldValues> infraredLines(const Request& r)
{
    QList<FieldValues> out;
    for (int half = 0; half < 2; ++half)
        for (int n = 1; n <= 63; ++n)
            out.append({{QStringLiteral("Naammodule"), r.naam},
                        {QStringLiteral("Printnumme"), num(r.adres)},
                        {QStringLiteral("Printgroep"), r.groep},
                        {QStringLiteral("Naamkontak"), (half ? QStringLiteral("Loslaten ") : QStringLiteral("Indrukken ")) + num(n)},
                        {QStringLiteral("KanNr"), half ? 66 + n : 2 + n},
                        {QStringLiteral("Groep"), 0},
                        {QStringLiteral("Adres"), 0},
                        {QStringLiteral("Functie"), QStringLiteral("Basis")}});
    return out;
}

QList<FieldValues> oldDimmerRows(const Request& r, bool eight, const QString& moduleName,
                                 const QStringList& channels, const Versions& v)
{
    QList<FieldValues> out;
    const Family f = eight ? Family::Dimmer8 : Family::Dimmer5;
    out.append(outputsRow(moduleName, naamkontakOf(f), r.groep, 1, r.versie, flagsOf(f), r.picture));
    // One name per help address 0..31 (32 entries). Index 1 and indexes 14..18 are always
    // replaced, by moduleName and by the channel names.
    static const char* const fiveNames[] = {
        "Play",          "",              "Record",          "Alles uit",       "Sfeer 1",      "Sfeer 2",
        "Sfeer 3",       "Sfeer 4",       "Sfeer 5",         "Sfeer 6",         "Sfeer 7",      "Sfeer 8",
        "Sfeer 9",       "Sfeer 10",      "",                "",                "",             "",
        "",              "Oplopend dimmen", "Aflopend dimmen", "Alle kanalen dimmen", "Stop dimmer", "Prog led aan",
        "Prog led uit",  "Prog led flash", "Alles aan",      "Dimmer memo",     "Data niveau",  "Sferen on_off",
        "Volume op",     "Volume af"};
    const int nChannels = eight ? 8 : 5;
    for (int p = 0; p <= 31; ++p) {
        QString name;
        // Addresses 14 up to 14+nChannels-1 take the channel names: 14..18 for five channels,
        // 14..21 for eight. QStringList::value gives an empty name when channels is shorter than
        // that.
        if (p >= 14 && p < 14 + nChannels)
            name = channels.value(p - 14);
        else if (eight)
            name = QStringLiteral("Play") + num(p);
        else if (p == 1)
            name = moduleName;
        else
            name = QString::fromLatin1(fiveNames[p]);
        out.append(outputsRow(name, QStringLiteral("kontakt"), r.groep, p, v[2],
                              eight ? QStringList{} : QStringList{QStringLiteral("opstart")}, {}, false));
    }
    return out;
}

// 34 actions numbered 1..34, each tied to the module's name, address and group, with every time
// field and the on/off field at 0.
QList<FieldValues> clockDisplayLines(const Request& r)
{
    QList<FieldValues> out;
    for (int n = 1; n <= 34; ++n) {
        FieldValues l{{QStringLiteral("actienr"), n},
                      {QStringLiteral("domonaam"), r.naam},
                      {QStringLiteral("domoadres"), r.adres},
                      {QStringLiteral("domogroep"), r.groep}};
        for (const char* f : {"sec", "min", "uur", "weekdag", "dag", "maand", "actieaan_af"})
            l.append({QString::fromLatin1(f), 0});
        out.append(l);
    }
    return out;
}

// A single record, with GR and AD as text. It holds 28 fields: the seven settings for each of
// channels 1..4, named setting plus channel, such as VH1 = 45 or TS4 = 119. Then come the display
// fields, TK1..TK4 "Kanaal k", and, with relays, GV/AV/TV for each channel as "0" (12 more
// fields).
FieldValues amplifierRecord(const Request& r, bool withRelays)
{
    FieldValues rec{{QStringLiteral("Printnaam"), r.naam},
                    {QStringLiteral("GR"), num(r.groep)},
                    {QStringLiteral("AD"), num(r.adres)}};
    // settings and values are parallel arrays read by the same index i, so both must keep seven
    // entries in the same order.
    static const char* const settings[] = {"VH", "VM", "IV", "UL", "UR", "BS", "TS"};
    static const int values[] = {45, 10, 24, 128, 160, 103, 119};
    for (int k = 1; k <= 4; ++k)
        for (int i = 0; i < 7; ++i)
            rec.append({QString::fromLatin1(settings[i]) + num(k), values[i]});
    rec.append({QStringLiteral("Dgroep"), QStringLiteral("0")});
    rec.append({QStringLiteral("Dadres"), QStringLiteral("0")});
    rec.append({QStringLiteral("Dnaam"), QStringLiteral(" ")});
    for (int k = 1; k <= 4; ++k)
        rec.append({QStringLiteral("TK") + num(k), QStringLiteral("Kanaal ") + num(k)});
    if (withRelays)
        for (int k = 1; k <= 4; ++k)
            for (const char* f : {"GV", "AV", "TV"})
                rec.append({QString::fromLatin1(f) + num(k), QStringLiteral("0")});
    return rec;
}

// Ten rows over consecutive addresses: the main row with res2 and r.versie at adres, "-D2" at
// adres+1, and "- Disp 1".."- Disp 8" at adres+2..adres+9. For example, adres 20 takes 20..29.
// There is no range check here; touchRangeText words the refusal when that block would run past
// 255 or is already taken.
QList<FieldValues> touchRows(const Request& r)
{
    const QString pic = QStringLiteral("Scherm1.bmp");
    const QString kontakt = QStringLiteral("kontakt");
    QList<FieldValues> out;
    out.append(outputsRow(r.naam, kontakt, r.groep, r.adres, r.versie, {QStringLiteral("res2")}, pic));
    out.append(outputsRow(r.naam + QStringLiteral("-D2"), kontakt, r.groep, r.adres + 1, QStringLiteral("Tscreen"), {}, pic));
    for (int p = 1; p <= 8; ++p)
        out.append(outputsRow(r.naam + QStringLiteral("- Disp ") + num(p), kontakt, r.groep, r.adres + 1 + p,
                              QStringLiteral("ye_TDisp"), {}, pic));
    return out;
}

QList<FieldValues> touchScreens(const Request& r)
{
    QList<FieldValues> out;
    // One line per screen 1..16, with both reserve fields as the text "0".
    for (int s = 1; s <= 16; ++s)
        out.append({{QStringLiteral("Naammodule"), r.naam},
                    {QStringLiteral("adres"), r.adres},
                    {QStringLiteral("groep"), r.groep},
                    {QStringLiteral("schermnr"), s},
                    {QStringLiteral("res1"), QStringLiteral("0")},
                    {QStringLiteral("res2"), QStringLiteral("0")},
                    {QStringLiteral("versie"), r.versie},
                    {QStringLiteral("tekening"), QStringLiteral("scherm1.bmp")}});
    return out;
}

// Block values depend only on the button number. Inside each band, the second and fourth values
// rise by 3 per button. For example, b = 12 gives {2, 151, 2, 242}. Button 31 has its own fourth
// value of 219, and from 32 on that value is 223 + 3*(b-32). Numbers outside 1..60 are not
// rejected: anything above 50 uses the last formula.
std::array<int, 4> touchBlockNumbers(int b)
{
    if (b <= 10)
        return {0, 3 * (b - 1), 2, 121 + 3 * (b - 1)};
    if (b <= 16)
        return {2, 148 + 3 * (b - 11), 2, 239 + 3 * (b - 11)};
    if (b <= 20)
        return {2, 166 + 3 * (b - 17), 3, 1 + 3 * (b - 17)};
    if (b <= 30)
        return {5, 10 + 3 * (b - 21), 2, 101 + 3 * (b - 21)};
    if (b <= 40)
        return {7, 128 + 3 * (b - 31), 2, b == 31 ? 219 : 223 + 3 * (b - 32)};
    if (b <= 44) {
        static const int x[] = {246, 249, 252, 255};
        static const int z[] = {76, 77, 82, 85};
        // Buttons 41..44 read from these tables; b-41 runs 0..3.
        return {9, x[b - 41], 3, z[b - 41]};
    }
    if (b <= 50)
        return {10, 2 + 3 * (b - 45), 2, 88 + 3 * (b - 45)};
    return {12, 108 + 3 * (b - 51), 2, 224 + 3 * (b - 51)};
}

// 16 screens times 60 buttons times 5 registers gives the 4800 lines that reserve expects. volgnum
// is pre-incremented, so it runs 1..4800 without restarting per screen.
QList<FieldValues> touchButtons(const Request& r)
{
    QList<FieldValues> out;
    out.reserve(4800);
    int volgnum = 0;
    for (int screen = 1; screen <= 16; ++screen)
        for (int b = 1; b <= 60; ++b) {
            // Computed once per button and copied onto all five of its registers, with the same
            // values on every screen.
            const std::array<int, 4> blok = touchBlockNumbers(b);
            for (int reg = 1; reg <= 5; ++reg) {
                FieldValues l{{QStringLiteral("Naammodule"), r.naam},
                              {QStringLiteral("Printnumme"), r.adres},
                              {QStringLiteral("Printgroep"), r.groep},
                              {QStringLiteral("schermnr"), screen},
                              {QStringLiteral("Schakelaar"), b},
                              {QStringLiteral("Register"), reg},
                              {QStringLiteral("volgnum"), ++volgnum},
                              {QStringLiteral("blokw"), blok[0]},
                              {QStringLiteral("blokx"), blok[1]},
                              {QStringLiteral("bloky"), blok[2]},
                              {QStringLiteral("blokz"), blok[3]}};
                for (const char* f : {"Groep", "adres", "Aan_Af", "fcttext", "flktext", "i_otext", "progf1", "progf2",
                                      "progf3", "progf4", "progf5", "progf6", "progf7", "progf8", "progf9", "progf0"})
                    l.append({QString::fromLatin1(f), 0});
                out.append(l);
            }
        }
    return out;
}

// 84 actions numbered 1..84. Each carries the module's address, group and name; every time,
// counter and action field starts at 0 and the weekday starts as the text "0".
QList<FieldValues> touchClock(const Request& r)
{
    QList<FieldValues> out;
    for (int n = 1; n <= 84; ++n) {
        FieldValues l{{QStringLiteral("actienr"), n},
                      {QStringLiteral("jaar"), 2009},
                      {QStringLiteral("weekdag"), QStringLiteral("0")},
                      {QStringLiteral("actienaam"), QStringLiteral(" ")},
                      {QStringLiteral("actfctnaam"), QStringLiteral(" ")},
                      {QStringLiteral("domoadres"), r.adres},
                      {QStringLiteral("domogroep"), r.groep},
                      {QStringLiteral("domonaam"), r.naam}};
        for (const char* f : {"sec", "min", "uur", "dag", "maand", "secteller", "minteller", "dagteller", "weeknr",
                              "actieadres", "actiegroep", "actiefct", "actieaan_af", "reserve1", "reserve2",
                              "reserve3"})
            l.append({QString::fromLatin1(f), 0});
        out.append(l);
    }
    return out;
}

// pastEnd chooses which middle sentence is used. The chained arg calls fill %1 with adres and %2
// with groep, so adres 250 in groep 3 reads "Na basisadres 250.3".
QString touchRangeText(int adres, int groep, bool pastEnd)
{
    const QString head = QStringLiteral("Voor het touchscreen hebben we 10 adressen nodig.\n");
    const QString tail = QStringLiteral("\nWijzig eerst het basisadres van het touchscreen.\n"
                                        "Deze bewerking wordt afgebroken. Voer deze later opnieuw uit");
    return head +
           (pastEnd ? QStringLiteral("Na basisadres %1.%2 is er geen plaats voor 9 hulpadressen (hoogste adres 255).")
                    : QStringLiteral("Een of meer adressen binnen de reeks, volgend op %1.%2 zijn reeds in gebruik."))
               .arg(adres)
               .arg(groep) +
           tail;
}

// An exact, case-sensitive match against the five preset texts; for any other text presetRows
// returns an empty list.
bool isPreset(const QString& t)
{
    return t == QStringLiteral("tscreenhulpadres") || t == QStringLiteral("audiohulpadres") ||
           t == QStringLiteral("temperatuurdisplay") || t == QStringLiteral("muziekdisplay") ||
           t == QStringLiteral("temperaturen");
}

// Collects the preset's items first, then writes one outputs-shaped row per item with every
// written parameter at 0 and no rubriek8. The version stays "Hulpadres" except for the audio
// preset (v[4]) and the temperatures preset (v[5]).
QList<FieldValues> presetRows(const QString& t, const Versions& v)
{
    struct Item {
        QString name;
        int groep, adres;
    };
    QList<Item> items;
    QString kontakt, versie = QStringLiteral("Hulpadres");
    bool partial = false;   // the amplifier preset leaves "and" .. "res3" empty
    if (t == QStringLiteral("tscreenhulpadres")) {
        kontakt = QStringLiteral("Tscreen");
        // Sixteen items in group 0: Text 1..8 at addresses 3..10, Graf 1..4 at 11..14 and Graf
        // 5..8 at 18..21, which leaves 15..17 unused.
        for (int k = 1; k <= 8; ++k)
            items.append({QStringLiteral("Text ") + num(k), 0, 2 + k});
        for (int k = 1; k <= 4; ++k)
            items.append({QStringLiteral("Graf ") + num(k), 0, 10 + k});
        for (int k = 5; k <= 8; ++k)
            items.append({QStringLiteral("Graf ") + num(k), 0, 13 + k});
    } else if (t == QStringLiteral("audiohulpadres")) {
        kontakt = QStringLiteral("Versterker");
        versie = v[4];
        partial = true;
        items = {{QStringLiteral("Volume op"), 4, 16},   {QStringLiteral("Volume af"), 4, 17},
                 {QStringLiteral("Uitschakelen"), 4, 12}, {QStringLiteral("Kanaal1"), 0, 63},
                 {QStringLiteral("Kanaal 2"), 4, 255},   {QStringLiteral("Kanaal 3"), 5, 63},
                 {QStringLiteral("Kanaal 4"), 4, 191}};
    } else if (t == QStringLiteral("temperatuurdisplay")) {
        kontakt = QStringLiteral("Temp display");
        items = {{QStringLiteral("Half hoger"), 0, 1},       {QStringLiteral("Half lager"), 0, 2},
                 {QStringLiteral("Instelling?"), 0, 3},      {QStringLiteral("Een hoger"), 0, 5},
                 {QStringLiteral("Een lager"), 0, 6},        {QStringLiteral("Regime 1"), 0, 8},
                 {QStringLiteral("Regime 2"), 0, 9},         {QStringLiteral("Set startwaarde"), 0, 12},
                 {QStringLiteral("Regime 3"), 0, 17},        {QStringLiteral("Regime 4"), 0, 18},
                 {QStringLiteral("Regime 5"), 0, 19}};
    } else if (t == QStringLiteral("muziekdisplay")) {
        kontakt = QStringLiteral("Muziek display");
        items = {{QStringLiteral("Kanaal 1"), 0, 5},     {QStringLiteral("Kanaal 2"), 0, 6},
                 {QStringLiteral("Kanaal 3"), 0, 7},     {QStringLiteral("Kanaal 4"), 0, 8},
                 {QStringLiteral("Uitschakelen"), 0, 9}, {QStringLiteral("Volume op"), 0, 10},
                 {QStringLiteral("Volume af"), 0, 11}};
    } else if (t == QStringLiteral("temperaturen")) {
        kontakt = QStringLiteral("Temperatuur");
        versie = v[5];
        // 21 items at addresses 30..50. whole uses integer halving, and an odd half adds ",5":
        // half = 3 gives whole 16 and "Temp 16,5°C" at address 33, while half = 20 gives "Temp
        // 25°C" at 50.
        for (int half = 0; half <= 20; ++half) {
            const int whole = 15 + half / 2;
            const QString tt = half % 2 ? num(whole) + QStringLiteral(",5") : num(whole);
            items.append({QStringLiteral("Temp ") + tt + QChar(0x00B0) + QStringLiteral("C"), 0, 30 + half});
        }
    } else {
        return {};
    }
    QList<FieldValues> out;
    for (const Item& i : items) {
        FieldValues r{{QStringLiteral("Naammodule"), i.name},
                      {QStringLiteral("Naamkontak"), kontakt},
                      {QStringLiteral("Groep"), i.groep},
                      {QStringLiteral("Adres"), i.adres},
                      {QStringLiteral("Versie"), versie}};
        const QStringList& params = parameterFields();
        // When partial is true, only indexes 0..7 are written, so the later fields are missing
        // from the record rather than 0. This depends on the order in parameterFields.
        for (int k = 0; k < params.size(); ++k)
            if (!partial || k < 8)
                r.append({params[k], 0});
        out.append(r);
    }
    return out;
}

// Marks every address in 0..255 that a row of this group holds, ignoring other groups and
// out-of-range addresses, then scans upward from 1. A free address 0 is therefore never returned.
// For example, rows (2,1), (2,2), (3,3) and group 2 give 3.
std::optional<int> lowestFree(const QList<std::pair<int, int>>& rows, int group)
{
    // Value-initialised, so every slot starts out false.
    std::array<bool, 256> taken{};
    for (const auto& [g, a] : rows)
        if (g == group && a >= 0 && a <= 255)
            taken[size_t(a)] = true;
    for (int a = 1; a <= 255; ++a)
        if (!taken[size_t(a)])
            return a;
    return std::nullopt;
}

// Trims surrounding whitespace and parses in base 10. " 42 " gives 42 and a leading sign is
// accepted, while empty text, letters, decimals and values outside int give nullopt.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const int v = t.toInt(&ok, 10);
    if (!ok || t.isEmpty())
        return std::nullopt;
    return v;
}

} // namespace vtl::creation
