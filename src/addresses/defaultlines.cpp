/*
 * Builds the default records written when a module is created: the numbered logic lines of each
 * block kind, the rows of clock and clock display, help rows for Hol5T and touch screens, and the
 * input lines of a temperature sensor, each row as field-name and value pairs. blockLines checks
 * the module's version with accepts, then maps each line number through a per-kind function to a
 * DefaultLine; logicLine combines that with the module's name, contact, group, address and
 * version. appendAll writes a list of rows to a table, opening it if needed and turning a DbfError
 * into a warning; findByName moves a table's cursor to a module by name.
 */
#include "addresses/defaultlines.h"

#include "dbf/recordindex.h"
#include "platform/ui.h"

namespace vtl::defaultlines {

namespace {

// These runs of 5, 6 and 10 hyphens fill the Flank and Functie texts of lines that have no real
// choice.
const QString kDash5 = QStringLiteral("-----");
const QString kDash6 = QStringLiteral("------");
const QString kDash10 = QStringLiteral("----------");

// A number the table leaves blank is written as an invalid value (the field stays blank).
const QVariant kBlank;

// Brace lists of three to seven values build these. Omitted values default to address 0, group 0,
// an empty actuitgang and Aan_Af 0.
struct DefaultLine {
    DefaultLine(QString naam, QString flk, QString fct, QVariant adres = 0, QVariant groep = 0, QString uitgang = {},
             int aanaf = 0)
        : actienaam(std::move(naam)), flank(std::move(flk)), functie(std::move(fct)), actadres(std::move(adres)),
          actgroep(std::move(groep)), actuitgang(std::move(uitgang)), aanAf(aanaf)
    {
    }
    QString actienaam;
    QString flank;
    QString functie;
    QVariant actadres;
    QVariant actgroep;
    QString actuitgang;
    int aanAf;
};

// Every logic line gets the same n as both actienr and volgnum, zeros in Register and the three
// text-index fields, and an empty In_Out.
FieldValues logicLine(const ModuleRow& m, int n, const DefaultLine& s)
{
    return {
        {QStringLiteral("Naammodule"), m.naammodule},
        {QStringLiteral("Naamkontak"), m.naamkontak},
        {QStringLiteral("groep"), m.groep},
        {QStringLiteral("adres"), m.adres},
        {QStringLiteral("versie"), m.versie},
        {QStringLiteral("actienr"), n},
        {QStringLiteral("volgnum"), n},
        {QStringLiteral("Register"), 0},
        {QStringLiteral("fcttext"), 0},
        {QStringLiteral("flktext"), 0},
        {QStringLiteral("i_otext"), 0},
        {QStringLiteral("actienaam"), s.actienaam},
        {QStringLiteral("Flank"), s.flank},
        {QStringLiteral("Functie"), s.functie},
        {QStringLiteral("actadres"), s.actadres},
        {QStringLiteral("actGroep"), s.actgroep},
        {QStringLiteral("actuitgang"), s.actuitgang},
        {QStringLiteral("In_Out"), QString()},
        {QStringLiteral("Aan_Af"), s.aanAf},
    };
}

QString num(int n)
{
    return QString::number(n);
}

// Relay lines run from 1 to 52. For example, n=7 gives "AND" with a Flank of 10 hyphens and a
// Functie of 6 hyphens, while 11 and 12 have an empty Functie.
DefaultLine relayLine(int n)
{
    if (n == 1)
        return {QStringLiteral("inp sluiten"), QStringLiteral("Sluiten"), {}};
    if (n == 2)
        return {QStringLiteral("inp open"), QStringLiteral("Openen"), {}};
    if (n <= 5)
        return {QStringLiteral("Ongebruikt"), kDash10, kDash10};
    if (n <= 10)
        return {QStringLiteral("AND"), kDash10, kDash6};
    if (n == 11)
        return {QStringLiteral("AND Waar"), kDash10, {}};
    if (n == 12)
        return {QStringLiteral("AND Onwaar"), kDash10, {}};
    if (n <= 17)
        return {QStringLiteral("OR"), kDash10, kDash6};
    if (n == 18)
        return {QStringLiteral("OR Waar"), kDash10, {}};
    if (n == 19)
        return {QStringLiteral("OR Onwaar"), kDash10, {}};
    if (n == 20)
        return {QStringLiteral("Start Cyclus"), kDash10, {}};
    return {QStringLiteral("Cyclus") + num(n - 20), kDash10, {}};
}

DefaultLine analogLine(int n)
{
    if (n == 1)
        return {QStringLiteral("kortdruk tijd"), kDash10, kDash10, 20, 0, QStringLiteral("<--- ADR = 15~30"), 1};
    if (n <= 9)
        return {QStringLiteral("Kanaal ") + num(n - 1), kDash10, {}};
    return {QStringLiteral("Niet gebruikt"), kDash10, kDash10};
}

// Each special entry overrides actadres and actGroep on one line number. All other lines keep 0
// and 0.
struct SensorKind {
    QString name;
    QList<std::array<int, 3>> special;   // line, actadres, actGroep
};

SensorKind sensorKind(Block kind)
{
    switch (kind) {
    case Block::HAZ: return {QStringLiteral("HAZ"), {{2, 60, 0}}};
    case Block::FEV: return {QStringLiteral("FEV"), {{2, 50, 0}}};
    case Block::GUX: return {QStringLiteral("GUX"), {{2, 60, 0}}};
    case Block::QYD: return {QStringLiteral("QYD"), {{2, 40, 10}, {5, 0, 250}}};
    case Block::JOQ: return {QStringLiteral("JOQ"), {{2, 48, 3}, {3, 10, 2}}};
    // HOL5T has no special lines, so every line keeps address 0 and group 0.
    case Block::Hol5T: return {QStringLiteral("HOL5T"), {}};
    case Block::Nuvo: return {QStringLiteral("NUVO"), {{2, 1, 2}, {3, 3, 4}}};
    // The empty kind is returned for blocks that are not sensors, and blockLines never asks for
    // those here.
    default: return {};
    }
}

DefaultLine sensorLine(const SensorKind& k, int n)
{
    DefaultLine s(k.name, num(n), kDash5);
    for (const auto& sp : k.special)
        if (sp[0] == n) {
            s.actadres = sp[1];
            s.actgroep = sp[2];
        }
    return s;
}

DefaultLine tempSensorLine(int n)
{
    if (n == 2)
        return {QStringLiteral("Herh"), kDash5, kDash5};
    if (n == 3)
        return {QStringLiteral("neutr"), kDash5, kDash5};
    if (n <= 9)
        return {QStringLiteral("Verw aan"), kDash10, kDash10};
    if (n <= 15)
        return {QStringLiteral("Verw uit"), kDash5, kDash5};
    if (n == 16)
        return {QStringLiteral("Herh"), kDash10, kDash10};
    if (n == 17)
        return {QStringLiteral("Neutr"), kDash5, kDash5};
    if (n <= 23)
        return {QStringLiteral("Koelen"), kDash10, kDash10};
    if (n <= 29)
        return {QStringLiteral("Koelen uit"), kDash5, kDash5};
    return {QStringLiteral("Niet gebruikt") + num(n - 29), kDash10, {}};
}

DefaultLine lightSensorLine(int n)
{
    if (n == 2)
        return {QStringLiteral("Herhalingsfrequentie"), kDash5, kDash5, 2, 2};
    if (n == 3)
        return {QStringLiteral("Sprong"), kDash5, kDash5, 15, 0};
    if (n >= 124)
        return {QStringLiteral("Reserve") + num(n - 123), kDash10, {}};
    const int k = n / 4;
    switch (n % 4) {
    case 0: return {QStringLiteral("Vertr+Afwijk ") + num(k), kDash10, kDash10, 1, 0};
    case 1: return {QStringLiteral("Meetp ") + num(k), kDash5, kDash5, 40, 0};
    case 2: return {QStringLiteral("Neerflank ") + num(k), kDash10, kDash10, 0, 0};
    default: return {QStringLiteral("Opflank ") + num(k), kDash5, kDash5, 0, 0};
    }
}

DefaultLine tempDisplay1Line(int n)
{
    if (n == 2)
        return {QStringLiteral("Thermostaat"), kDash5, kDash5};
    if (n == 3)
        return {QStringLiteral("Afwijking"), kDash5, kDash5};
    if (n == 4)
        return {QStringLiteral("Niet gebruikt"), kDash5, kDash5};
    if (n <= 29) {
        // Five regimes of four lines, each followed by its set point (5-9, 10-14, ..., 25-29).
        const int r = (n - 5) / 5 + 1;
        // For example, n=9 gives r=1 with remainder 4, "Streefwaarde", and n=10 gives r=2 with
        // remainder 0, "Regime2".
        if ((n - 5) % 5 == 4)
            return {QStringLiteral("Streefwaarde"), kDash5, kDash5};
        return {QStringLiteral("Regime") + num(r), kDash10, kDash10};
    }
    return {QStringLiteral("Niet gebruikt ") + num(n - 29), kDash10, {}};
}

DefaultLine tempDisplay2Line(int n)
{
    if (n == 2)
        return {kDash5, kDash5, kDash5, 3, 176};
    if (n == 3)
        return {QStringLiteral("Afwijking"), kDash5, kDash5, 0, 0};
    if (n == 4 || n >= 65)
        return {QStringLiteral("Reserve"), kDash5, kDash5, 0, 0};
    const int r = (n + 7) / 12;              // regime r on lines 12r-7 .. 12r+4
    const int g = n - (12 * r - 7) + 1;      // line of the group, 1..12
    static const int setpoint[] = {32, 44, 34, 34, 34};
    const QString ascii = QStringLiteral("Ascii R1");
    switch (g) {
    case 1: return {ascii, kDash10, kDash10, 82, 69};
    case 2: return {ascii, kDash10, kDash10, 71, 73};
    case 3: return {ascii, kDash10, kDash10, 77, 69};
    // The group value is 48 plus the regime number, so regime 3 writes 51.
    case 4: return {ascii, kDash10, kDash10, 254, 48 + r};
    case 5: return {QStringLiteral("Streefwaarde R") + num(r), kDash5, kDash5, setpoint[r - 1], 0};
    case 6: return {QStringLiteral("Sensor R") + num(r), kDash5, kDash5, 3, 176};
    case 7: return {QStringLiteral("Digit 5&6"), kDash5, kDash5, 46, 254};
    case 8: return {QStringLiteral("Digit 7&8"), kDash5, kDash5, 39, 67};
    case 9: return {QStringLiteral("Digit On-Off"), kDash5, kDash5, 65, 85};
    case 10: return {QStringLiteral("Dgt Setp.1"), kDash5, kDash5, 73, 58};
    default: return {QStringLiteral("Reserve"), kDash5, kDash5, 0, 0};
    }
}

struct Pair {
    const char* text;
    int first, second;
};

DefaultLine musicDisplayLine(int n)
{
    // Every line of this block writes a single space to actuitgang unless a pair text replaces it.
    const QString blank = QStringLiteral(" ");
    if (n == 2)
        return {QStringLiteral("Muziekmodule"), kDash5, kDash5, 6, 176, blank};
    if (n >= 40)
        return {QStringLiteral("Niet gebruikt ") + num(n - 39), kDash10, {}, 0, 0, blank};
    if ((n - 4) % 5 == 0)  // 4, 9, 14, ..., 39 and line 3
        return {QStringLiteral("Niet gebruikt"), kDash5, kDash5, 0, 0, blank};
    if (n == 3)
        return {QStringLiteral("Niet gebruikt"), kDash5, kDash5, 0, 0, blank};
    // Functions of four pair lines on 5-8, 10-13, ..., 35-38.
    const int f = (n - 5) / 5;   // 0 Uit, 1..4 Kan1..4, 5 Volop, 6 Volaf
    const int i = (n - 5) % 5;   // 0..3
    static const Pair uit[] = {{"Mu", 77, 117}, {"z ", 122, 254}, {" u", 254, 117}, {"it", 105, 116}};
    static const Pair kan[] = {{"Ka", 75, 97}, {"na", 110, 97}, {"al", 97, 108}};
    static const Pair vol[] = {{"Vo", 86, 111}, {"l ", 108, 254}, {"  ", 254, 254}};
    Pair p{};
    QString name;
    if (f == 0) {
        name = QStringLiteral("Uit");
        p = uit[i];
    } else if (f <= 4) {
        name = QStringLiteral("Kan") + num(f);
        static const char* last[] = {" 1", " 2", " 3", " 4"};
        // For the fourth line of a group, f minus 1 picks " 1" to " 4", and the group value 48
        // plus f follows the channel number.
        p = i < 3 ? kan[i] : Pair{last[f - 1], 254, 48 + f};
    } else {
        name = f == 5 ? QStringLiteral("Volop") : QStringLiteral("Volaf");
        if (i < 3)
            p = vol[i];
        else
            p = f == 5 ? Pair{"op", 111, 112} : Pair{"af", 97, 102};
    }
    // The pair's text goes into actuitgang and its two numbers into actadres and actGroep.
    return {name, kDash10, kDash10, p.first, p.second, QString::fromLatin1(p.text)};
}

DefaultLine touchScreenLine(int n)
{
    if (n == 2)
        return {QStringLiteral("Start"), kDash5, kDash5, 1, 1, QStringLiteral("Voorkeurschermen")};
    if (n == 3)
        return {QStringLiteral("Refresh"), kDash5, kDash5, 3, 2, QStringLiteral("Wachttijden")};
    if (n >= 99)
        return {QString(), kDash10, {}, kBlank, kBlank, QStringLiteral("Niet gebruikt") + num(n)};
    const int k = (n + 2) / 6;          // sensor k on lines 6k-2 .. 6k+3
    const int o = n - (6 * k - 2);      // 0..5
    const QString kk = num(k);
    switch (o) {
    case 0: return {QStringLiteral("Sensor ") + kk, kDash5, kDash5, 0, 0, QStringLiteral("Sensor  ") + kk};
    case 1: return {QStringLiteral("Pos Temp ") + kk, kDash5, kDash5, 0, 0, QStringLiteral("Meetwaarde ") + kk};
    case 2:
        return {QStringLiteral("Pos Setpoint ") + kk, kDash5, kDash5, 0, 0, QStringLiteral("Instelling ") + kk};
    case 3: return {QStringLiteral("Char ") + kk, kDash5, kDash5, 5, 14, QStringLiteral("Char ") + kk};
    case 4: return {QStringLiteral("Disp ") + kk, kDash5, kDash5, 0, 0, QStringLiteral("Display ") + kk};
    default: return {QString(), kDash5, kDash5, kBlank, kBlank, QStringLiteral("Niet gebruikt")};
    }
}

QVariant zero()
{
    return 0;
}

// These sixteen parameter fields are each written as 0 in every help row.
const char* const kParameterFields[] = {"opstart", "master", "refresh", "invers", "reser1", "reser2",
                                        "reser3",  "reser4", "and",     "or",     "inp",    "cyclus",
                                        "klok",    "res1",   "res2",    "res3"};

// A help row is a module row with the picture in rubriek8 and all sixteen parameter fields at
// zero.
FieldValues helpRow(const QString& name, const QString& kontakt, int groep, int adres, const QString& versie,
                    const QString& picture)
{
    FieldValues r{{QStringLiteral("Naammodule"), name},
                  {QStringLiteral("Naamkontak"), kontakt},
                  {QStringLiteral("Groep"), groep},
                  {QStringLiteral("Adres"), adres},
                  {QStringLiteral("Versie"), versie},
                  {QStringLiteral("rubriek8"), picture}};
    for (const char* f : kParameterFields)
        r.append({QString::fromLatin1(f), zero()});
    return r;
}

FieldValues clockRow(const ModuleRow& m, int n, bool display)
{
    // The year is always 2005 here. The domo fields take the module's address, group and name, and
    // both action texts are a single space.
    FieldValues r{{QStringLiteral("sec"), 0},         {QStringLiteral("min"), 0},
                  {QStringLiteral("uur"), 0},         {QStringLiteral("dag"), 0},
                  {QStringLiteral("maand"), 0},       {QStringLiteral("secteller"), 0},
                  {QStringLiteral("minteller"), 0},   {QStringLiteral("weeknr"), 0},
                  {QStringLiteral("jaar"), 2005},     {QStringLiteral("domoadres"), m.adres},
                  {QStringLiteral("domogroep"), m.groep}, {QStringLiteral("domonaam"), m.naammodule},
                  {QStringLiteral("actienr"), n},     {QStringLiteral("actienaam"), QStringLiteral(" ")},
                  {QStringLiteral("actfctnaam"), QStringLiteral(" ")},
                  {QStringLiteral("actieadres"), 0},  {QStringLiteral("actiegroep"), 0},
                  {QStringLiteral("actiefct"), 0},    {QStringLiteral("actieaan_af"), 0}};
    // The display flag chooses between the two table layouts, the weekday as a number or as text
    // with four extra fields.
    if (display) {
        // klokdisp.dbf keeps the day as a number and has no reserve fields.
        r.append({QStringLiteral("weekdag"), 0});
    } else {
        // klok.dbf keeps the day choice as text ("0" every day).
        r.append({QStringLiteral("weekdag"), QStringLiteral("0")});
        r.append({QStringLiteral("dagteller"), 0});
        r.append({QStringLiteral("reserve1"), 0});
        r.append({QStringLiteral("reserve2"), 0});
        r.append({QStringLiteral("reserve3"), 0});
    }
    return r;
}

} // namespace

// A null, closed or empty table gives an untouched ModuleRow. Otherwise the fields are read from
// the table's current record.
ModuleRow readModuleRow(TTable* t)
{
    ModuleRow m;
    if (!t || !t->Active() || t->IsEmpty())
        return m;
    m.naammodule = t->FieldByName(QStringLiteral("Naammodule")).AsString();
    m.naamkontak = t->FieldByName(QStringLiteral("Naamkontak")).AsString();
    m.versie = t->FieldByName(QStringLiteral("Versie")).AsString();
    m.groep = t->FieldByName(QStringLiteral("Groep")).AsInteger();
    m.adres = t->FieldByName(QStringLiteral("Adres")).AsInteger();
    return m;
}

// from and to are inclusive indices into v. An empty version never matches, even against an empty
// entry.
bool inEntries(const Versions& v, const QString& versie, int from, int to)
{
    if (versie.isEmpty())
        return false;
    for (int i = from; i <= to; ++i)
        if (v[size_t(i)] == versie)
            return true;
    return false;
}

bool beginsWith(const QString& versie, const QString& prefix)
{
    // For example, "HAZ_3" begins with "HAZ". A version shorter than the prefix can only match if
    // it is the prefix itself.
    return versie.left(prefix.size()) == prefix;
}

bool accepts(Block kind, const ModuleRow& row, const Versions& v)
{
    const QString& s = row.versie;
    switch (kind) {
    case Block::Relay: return inEntries(v, s, 22, 48);
    case Block::Analog: return inEntries(v, s, 58, 64);
    case Block::HAZ: return beginsWith(s, QStringLiteral("HAZ"));
    case Block::FEV: return beginsWith(s, QStringLiteral("FEV"));
    case Block::GUX: return beginsWith(s, QStringLiteral("GUX"));
    case Block::QYD: return beginsWith(s, QStringLiteral("QYD"));
    case Block::JOQ: return beginsWith(s, QStringLiteral("JOQ"));
    // Nuvo modules are recognised by versions starting with "OXL".
    case Block::Nuvo: return beginsWith(s, QStringLiteral("OXL"));
    case Block::Hol5T:
        // Only the exact names HOL5T_11 to HOL5T_20 are accepted, with case counting.
        for (int i = 11; i <= 20; ++i)
            if (s == QStringLiteral("HOL5T_") + num(i))
                return true;
        return false;
    case Block::TempSensor: return inEntries(v, s, 71, 73);
    case Block::LightSensor: return inEntries(v, s, 170, 179);
    case Block::TempDisplay1: return inEntries(v, s, 82, 87);
    // Entries 83 to 86 lie inside TempDisplay1's range of 82 to 87, so those versions are accepted
    // by both kinds.
    case Block::TempDisplay2: return inEntries(v, s, 83, 86);
    case Block::MusicDisplay: return inEntries(v, s, 142, 148);
    // Touch screens are accepted from two separate ranges of version entries.
    case Block::TouchScreen: return inEntries(v, s, 95, 100) || inEntries(v, s, 180, 189);
    }
    return false;
}

QList<FieldValues> blockLines(Block kind, const ModuleRow& row, const Versions& versions)
{
    QList<FieldValues> out;
    if (!accepts(kind, row, versions))
        return out;
    // Each call covers line numbers from and to inclusive. The reserve is made per call, and a
    // switch case calls add only once.
    auto add = [&](int from, int to, auto lineOf) {
        out.reserve(to - from + 1);
        for (int n = from; n <= to; ++n)
            out.append(logicLine(row, n, lineOf(n)));
    };
    switch (kind) {
    // Relay and analogue blocks have 52 lines starting at 1, while every other kind has 126 lines
    // from 2 to 127.
    case Block::Relay: add(1, 52, relayLine); break;
    case Block::Analog: add(1, 52, analogLine); break;
    case Block::HAZ:
    case Block::FEV:
    case Block::GUX:
    case Block::QYD:
    case Block::JOQ:
    case Block::Hol5T:
    case Block::Nuvo: {
        const SensorKind k = sensorKind(kind);
        add(2, 127, [&](int n) { return sensorLine(k, n); });
        break;
    }
    case Block::TempSensor: add(2, 127, tempSensorLine); break;
    case Block::LightSensor: add(2, 127, lightSensorLine); break;
    case Block::TempDisplay1: add(2, 127, tempDisplay1Line); break;
    case Block::TempDisplay2: add(2, 127, tempDisplay2Line); break;
    case Block::MusicDisplay: add(2, 127, musicDisplayLine); break;
    case Block::TouchScreen: add(2, 127, touchScreenLine); break;
    }
    return out;
}

QList<FieldValues> dispTouchLines(const QString& name, const QString& groep, const QString& adres,
                                  const QString& versie)
{
    QList<FieldValues> out;
    out.reserve(128);
    for (int n = 128; n <= 255; ++n)
        out.append({{QStringLiteral("Naammodule"), name},
                    {QStringLiteral("actienaam"), num(n)},
                    {QStringLiteral("Naamkontak"), QStringLiteral("0")},
                    {QStringLiteral("groep"), groep},
                    {QStringLiteral("adres"), adres},
                    {QStringLiteral("actienr"), n},
                    {QStringLiteral("versie"), versie},
                    {QStringLiteral("actGroep"), 0},
                    {QStringLiteral("actadres"), 0},
                    {QStringLiteral("actuitgang"), QStringLiteral("0")},
                    {QStringLiteral("Register"), 0},
                    {QStringLiteral("Functie"), QStringLiteral("--")},
                    {QStringLiteral("Flank"), QStringLiteral("--")},
                    {QStringLiteral("In_Out"), QStringLiteral("0")},
                    {QStringLiteral("Aan_Af"), 0},
                    {QStringLiteral("volgnum"), n},
                    {QStringLiteral("fcttext"), 0},
                    {QStringLiteral("flktext"), 0},
                    {QStringLiteral("i_otext"), 0}});
    return out;
}

// Produces ten help rows at addresses kHol5tFirstHelp+0 to +9, named Stop Dim, then Sfeer1 to
// Sfeer8 Dim, then Sfeer Rec Dim.
QList<FieldValues> hol5tHelpRows(int groep, const QString& picture)
{
    QList<FieldValues> out;
    for (int n = 0; n <= 9; ++n) {
        QString name;
        if (n == 0)
            name = QStringLiteral("Stop Dim");
        else if (n == 9)
            name = QStringLiteral("Sfeer Rec Dim");
        else
            name = QStringLiteral("Sfeer%1 Dim").arg(n);
        out.append(helpRow(name, QStringLiteral("Hol5T_Stuuradres") + num(n), groep, kHol5tFirstHelp + n,
                           QStringLiteral("Hol"), picture));
    }
    return out;
}

// Produces nine rows: name-D2 at base+1 and the eight display rows at base+2 to base+9.
QList<FieldValues> touchHelpRows(const QString& name, int groep, int base, const QString& picture)
{
    QList<FieldValues> out;
    out.append(helpRow(name + QStringLiteral("-D2"), QString(), groep, base + 1, QStringLiteral("Tscreen"), picture));
    for (int k = 1; k <= 8; ++k)
        out.append(helpRow(name + QStringLiteral("- Disp ") + num(k), QString(), groep, base + 1 + k,
                           QStringLiteral("ye_TDisp"), picture));
    return out;
}

// Relay versions get 12 clock rows and touch-screen versions 96. Any other version gets an empty
// list.
QList<FieldValues> clockActions(const ModuleRow& row, const Versions& v)
{
    int count = 0;
    if (inEntries(v, row.versie, 22, 48))
        count = 12;
    else if (inEntries(v, row.versie, 95, 100) || inEntries(v, row.versie, 180, 189))
        count = 96;
    QList<FieldValues> out;
    for (int n = 1; n <= count; ++n)
        out.append(clockRow(row, n, false));
    return out;
}

QList<FieldValues> clockDisplayRows(const ModuleRow& row, const Versions& v)
{
    QList<FieldValues> out;
    // Only versions in entries 149 to 158 get the 34 display-clock rows.
    if (!inEntries(v, row.versie, 149, 158))
        return out;
    for (int n = 1; n <= 34; ++n)
        out.append(clockRow(row, n, true));
    return out;
}

QList<FieldValues> tempSensorInputLines(const ModuleRow& row)
{
    QList<FieldValues> out;
    // That makes 8 switches times 5 registers, 40 rows, in the order switch 1 registers 1 to 5,
    // then switch 2, and so on.
    for (int s = 1; s <= 8; ++s)
        for (int r = 1; r <= 5; ++r)
            out.append({{QStringLiteral("Naammodule"), row.naammodule},
                        {QStringLiteral("Printnumme"), row.adres},
                        {QStringLiteral("Printgroep"), row.groep},
                        {QStringLiteral("Schakelaar"), s},
                        {QStringLiteral("Register"), r},
                        {QStringLiteral("Groep"), 0},
                        {QStringLiteral("adres"), 0},
                        {QStringLiteral("Aan_Af"), 0},
                        {QStringLiteral("i_otext"), 0},
                        {QStringLiteral("flktext"), 0},
                        {QStringLiteral("fcttext"), 0},
                        {QStringLiteral("Ndata"), 0},
                        {QStringLiteral("Ntijd"), 0}});
    return out;
}

QString failureText(const QString& reason)
{
    return QStringLiteral("Er is een fout voorgekomen!\n") + reason;
}

// An empty list returns true without opening the table. A DbfError is shown as a warning and
// returns false.
bool appendAll(TTable* table, const QList<FieldValues>& rows)
{
    if (rows.isEmpty())
        return true;
    try {
        if (!table->Active())
            table->Open();
        table->AppendRecords(rows);
    } catch (const DbfError& e) {
        ui::warning(failureText(e.message()));
        return false;
    }
    return true;
}

bool findByName(TTable* table, const QString& name)
{
    // Through the table's index: the first record with that name, as a walk from the first
    // record finds it; without one, the cursor ends past the last record, as the walk leaves it.
    table->First();   // stores a pending edit, as the walk did
    // Once First has run, an empty table returns false and the record search is not tried.
    if (table->IsEmpty())
        return false;
    const int field = table->FieldByName(QStringLiteral("Naammodule")).index();
    // A positive record number means a record with that name was found, and the cursor is moved
    // onto it.
    if (const int recno = table->firstRecNoOf(RecordKey().text(field, name)); recno > 0) {
        table->setRecNo(recno);
        return true;
    }
    table->Last();
    return false;
}

} // namespace vtl::defaultlines
