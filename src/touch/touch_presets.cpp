/*
 * Builds, as plain data, what the button window writes into the lines of a touch-screen button,
 * and does the table side of it. The helpers input, outputState and edgeOnly make the LineWrite
 * values that lineKindWrite and the static preset list are made of. planPreset turns a preset and
 * a start register into ordered writes and clears, and applyLineWrite puts one LineWrite into the
 * table's current line. buttonRecords finds and checks the records of a button's lines, and
 * readLineValues and writeLineValues carry the fifteen buffer values of a line. The table writers
 * only put the line in editing; storing it is left to the caller.
 */
#include "touch/touch_presets.h"

#include "dbf/table.h"

namespace vtl::touch {

namespace {

// Ten dashes, written into the text fields of screen and code lines where an input line has its
// direction, function and edge.
const QString kTen = QStringLiteral("----------");

// The input line pattern: touching the button acts. progf4 is set to 0 unless it is kept.
LineWrite input(const char* functie, int fcttext, int flktext, bool keepProgf4 = false)
{
    // Indexed by flktext: 1 closing, 2 opening, 3 both; index 0 gives an empty edge text.
    static const char* const flanks[] = {"", "Sluiten contact", "Openen contact", "Indrukken & loslaten"};
    LineWrite w;
    w.inOut = QStringLiteral("Ingang");
    w.i_otext = 1;
    w.aanAf = 1;
    w.functie = QString::fromLatin1(functie);
    w.fcttext = fcttext;
    w.flank = QString::fromLatin1(flanks[flktext]);
    w.flktext = flktext;
    // progf0 is 1 and progf1..progf4 are 0; with keepProgf4 the fifth is reset to nullopt, so
    // applyLineWrite leaves the stored progf4 as it is.
    w.progf = {1, 0, 0, 0, 0};
    if (keepProgf4)
        w.progf[4].reset();
    return w;
}

// The output-state line of `vpuitgang` and `SpeedButton1`: the button shows the target's state.
// "S/R inactief" goes with flktext 1 here (the edge list of the window gives it 4).
LineWrite outputState(int fcttext)
{
    LineWrite w;
    w.inOut = QStringLiteral("Uitgang");
    // i_otext 2 marks an output line, against 1 for the input lines made by input().
    w.i_otext = 2;
    w.aanAf = 1;
    w.functie = QStringLiteral("------");
    w.fcttext = fcttext;
    w.flank = QStringLiteral("S/R inactief");
    w.flktext = 1;
    w.progf = {1, 0, 0, 0, 0};
    return w;
}

// Only the edge of the line, changed in place.
LineWrite edgeOnly(int flktext)
{
    LineWrite w = input("", 0, flktext);
    // Of what input() set, i_otext 1, flank, flktext and progf0..progf4 = 1,0,0,0,0 remain, so
    // these fields are written along with the edge.
    w.inOut.reset();
    w.aanAf.reset();
    w.functie.reset();
    w.fcttext.reset();
    return w;
}

} // namespace

void applyLineWrite(TTable& t, const LineWrite& w)
{
    // Edit comes first so that every setter goes into the edited current line; nothing is posted
    // here.
    t.Edit();
    auto text = [&](const char* f, const std::optional<QString>& v) {
        // A field whose optional is empty is skipped, so a partial LineWrite changes only the
        // fields it names.
        if (v)
            t.FieldByName(f).setAsString(*v);
    };
    auto number = [&](const char* f, const std::optional<int>& v) {
        if (v)
            t.FieldByName(f).setAsInteger(*v);
    };
    text("In_Out", w.inOut);
    text("Functie", w.functie);
    text("Flank", w.flank);
    text("uitgang", w.uitgang);
    number("i_otext", w.i_otext);
    number("fcttext", w.fcttext);
    number("flktext", w.flktext);
    number("Aan_Af", w.aanAf);
    number("adres", w.adres);
    number("Groep", w.groep);
    // Maps array index 0..4 to the field names progf0..progf4.
    static const char* const progf[] = {"progf0", "progf1", "progf2", "progf3", "progf4"};
    for (int i = 0; i < 5; ++i)
        number(progf[i], w.progf[size_t(i)]);
}

// ---- line kinds ------------------------------------------------------------------------------------

const std::array<LineKindRow, 4>& lineKinds()
{
    // Only Moduleknop has clearFirst set, so only its line is emptied before lineKindWrite's
    // values go in.
    static const std::array<LineKindRow, 4> rows{{
        {LineKind::Drukknop, "drukknop", "Drukknop", false},
        {LineKind::Schermknop, "schermknop", "Schermknop", false},
        {LineKind::Codegetal, "tekstknop", "Code getal", false},
        {LineKind::Moduleknop, "moduleknop", "Moduleknop", true},
    }};
    return rows;
}

LineWrite lineKindWrite(LineKind kind, int index)
{
    LineWrite w;
    // Set before the switch for the three kinds that fill w; Drukknop returns its own input()
    // line, which sets aanAf 1 as well.
    w.aanAf = 1;
    switch (kind) {
    case LineKind::Drukknop:
        // A toggle on closing contact: functie Toggle, fcttext 3, flktext 1, progf0 1.
        return input("Toggle", 3, 1);
    case LineKind::Schermknop:
        w.inOut = kTen;
        w.i_otext = 0;
        w.functie = kTen;
        w.fcttext = 0;
        w.flank = kTen;
        w.flktext = 0;
        // Exactly one of progf1, progf2 and progf3 is 1 for screen, code and module lines, and
        // progf0 and progf4 are 0.
        w.progf = {0, 1, 0, 0, 0};
        // index is written as it comes: -1 (nothing picked) gives adres -1 and uitgang
        // "schermnummer  -1"; index 3 gives "schermnummer  3", which in screenItems is Gr 4.
        w.adres = index;
        w.uitgang = QStringLiteral("schermnummer  %1").arg(index);
        break;
    case LineKind::Codegetal:
        w.inOut = kTen;
        w.i_otext = 0;
        w.functie = kTen;   // fcttext stays
        w.flank = kTen;
        w.flktext = 0;
        w.progf = {0, 0, 1, 0, 0};
        w.adres = index;
        w.uitgang = QStringLiteral("codegetal  %1").arg(index);
        break;
    case LineKind::Moduleknop:
        // Empty texts instead of the dashes of the other two kinds, and only this kind also writes
        // groep, as 0.
        w.inOut = QString();
        w.i_otext = 0;
        w.functie = QString();
        w.fcttext = 0;
        w.flank = QString();
        w.flktext = 0;
        w.progf = {0, 0, 0, 1, 0};
        w.adres = index;
        w.groep = 0;
        w.uitgang = QStringLiteral("Modulknop");
        break;
    }
    return w;
}

const QStringList& asciItems()
{
    static const QStringList items = [] {
        // All 64 captions start empty; only 0..9, 10, 17 and 44..63 get a text, so each item keeps
        // its index even where nothing is shown.
        QStringList l;
        for (int i = 0; i < 64; ++i)
            l << QString();
        for (int i = 0; i <= 9; ++i)
            l[i] = QString::number(i);
        l[10] = QStringLiteral(":");
        l[17] = QStringLiteral("save");
        const char* const keys[] = {"Pijl op",    "Pijl neer",  "Pijl links", "Pijl rechts", "Ok ",     "Klok",
                                    "Set act",    "Reset act",  "Toggle act", "Space",       "Scroll op",
                                    "Naar act 1", "Act uit",    "Act",        "ESC",         "Act aan",
                                    "Disp laag",  "Disp hoog",  "Disp - ",    "Disp +"};
        // The 20 key names fill items 44..63: keys[0] "Pijl op" is item 44 and keys[19] "Disp +"
        // is item 63.
        for (int i = 0; i < 20; ++i)
            l[44 + i] = QString::fromLatin1(keys[i]);
        return l;
    }();
    return items;
}

const QStringList& codeItems()
{
    // Keypad order: index 0 is "1" and index 9 is "0", then "*" and "#" at 10 and 11.
    static const QStringList items{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                   QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                   QStringLiteral("0"), QStringLiteral("*"), QStringLiteral("#")};
    return items;
}

const QStringList& screenItems()
{
    static const QStringList items = [] {
        QStringList l;
        // Graphic screens take indices 0..15 (Gr 1..Gr 16) and text screens 16..23 (Tx 1..Tx 8),
        // so Tx 1 is index 16.
        for (int s = 1; s <= 16; ++s)
            l << QStringLiteral("Gr %1").arg(s);
        for (int s = 1; s <= 8; ++s)
            l << QStringLiteral("Tx %1").arg(s);
        return l;
    }();
    return items;
}

// ---- presets ---------------------------------------------------------------------------------------------

const std::vector<Preset>& presets()
{
    using F = PresetFollowUp;
    // Edge numbers as input() looks them up in its flank table: Sluiten contact, Openen contact,
    // Indrukken & loslaten.
    constexpr int Sluiten = 1, Openen = 2, Beide = 3;
    // Built once, on the first call; presetByControl returns pointers into this vector, which is
    // never changed afterwards.
    static const std::vector<Preset> rows = [] {
        // Two presets on two buttons are one row each, so that every button has its own row.
        const Preset rolluik{"vprolluik", "Rolluik", "Rolluik: reset bij indrukken, toggle bij loslaten",
                             true, false, true, false,
                             {{0, input("Reset", 2, Sluiten)}, {1, input("Toggle", 3, Openen)}},
                             2, 1, F::Picker, 155, "REL"};
        // rolAf differs from rolluik only in control, caption and hint: the same two lines,
        // clearFrom 2, current 1 and picker 155.
        Preset rolAf = rolluik;
        rolAf.control = "rolgelijkaf";
        rolAf.caption = "Rol af";
        rolAf.hint = "Rolluiken gelijk af";
        const Preset dispMuziek{"vpdispmuziek", "Muz. disp", "Commando naar een muziekdisplay",
                                true, false, true, false,
                                {{0, input("Data", 15, Sluiten, true)}, {1, input("Select", 14, Sluiten, true)}},
                                2, 0, F::Picker, 153, "MDISP"};
        // dispTemp keeps dispMuziek's lines, which keep progf4, but asks picker 154 of kind TDISP.
        Preset dispTemp = dispMuziek;
        dispTemp.control = "vpdisptemp";
        dispTemp.caption = "Temp. disp";
        dispTemp.hint = "Commando naar een temperatuurdisplay";
        dispTemp.code = 154;
        dispTemp.soort = "TDISP";
        Preset uitgang0{"SpeedButton1", "Uitgang 0", "Toon de toestand van een uitgang, zonder functie",
                        true, true, true, false, {{0, outputState(0)}}, 1, 0, F::Picker, 146, "REL"};
        // Field order of each row: control, caption, hint, undoCopy, fromLineOne, store, keepOpen,
        // lines, clearFrom, current, followUp, code, soort.
        return std::vector<Preset>{
            {"vptoggle", "Toggle", "Toggle een uitgang", true, false, true, false,
             {{0, input("Toggle", 3, Sluiten)}}, 1, 0, F::Picker, 146, "REL"},
            {"vpset", "Set", "Set een uitgang", true, false, true, false,
             {{0, input("Set", 4, Sluiten)}}, 1, 0, F::Picker, 146, "REL"},
            {"vpreset", "Reset", "Reset een uitgang", true, false, true, false,
             {{0, input("Reset", 2, Sluiten)}}, 1, 0, F::Picker, 146, "REL"},
            {"SpeedButton21", "Analoog", "Stuur een analoge waarde", true, false, true, false,
             {{0, input("Analoog", 9, Sluiten)}}, 1, 0, F::Picker, 146, "ANALOOG"},
            {"vpschakelaar", "Schakelaar", "Schakelaar: set bij indrukken, reset bij loslaten",
             true, false, true, false,
             {{0, input("Set", 4, Sluiten)}, {1, input("Reset", 2, Openen)}}, 2, 0, F::Picker, 147, "REL"},
            {"vpdimmer", "Dimmer", "Dimmer: dimmen zolang de knop ingedrukt is", true, false, true, false,
             {{0, input("Analoog", 9, Sluiten)}, {1, input("Analoog", 9, Openen)}}, 2, 0, F::Picker, 149, "DIM"},
            {"vptimer", "Timer", "Timer: een uitgang voor een tijd aansturen", true, false, true, false,
             {{0, input("Data", 15, Sluiten)}, {1, input("Sturing", 7, Sluiten)}}, 2, 1, F::Picker, 148, "REL"},
            rolluik,
            rolAf,
            {"rolgelijkop", "Rol op", "Rolluiken gelijk op", true, false, true, false,
             {{0, input("Set", 4, Sluiten)}, {1, input("Toggle", 3, Openen)}}, 2, 1, F::Picker, 155, "REL"},
            {"vpdimpercent", "Dim %", "Dimmer op een vast niveau", true, false, true, false,
             {{0, input("Data", 15, Sluiten)}, {1, input("Analoog", 9, Sluiten)}}, 2, 0, F::Picker, 151, "DIM"},
            dispMuziek,
            dispTemp,
            {"vpsfeer", "Sfeer", "Sfeer van een dimmergroep", true, false, true, false,
             {{0, input("Data", 15, Sluiten)}, {1, input("Select", 14, Sluiten)}, {2, input("Analoog", 9, Openen)}},
             3, 2, F::Picker, 150, "SFEER"},
            {"vpmuziek", "Muziek", "Muziekversterker", true, true, true, false,
             {{0, input("Misc", 5, Sluiten)},
              {1, input("Select", 14, Sluiten)},
              {2, input("Misc", 5, Openen)},
              {3, input("Control", 14, Openen)}},
             0, 0, F::Picker, 152, "VERST"},
            {"vpuitgang", "Uitgang", "Toon de toestand van een uitgang", true, true, true, false,
             {{0, outputState(3)}}, 1, 0, F::Picker, 146, "REL"},
            uitgang0,
            {"vplogic", "Logic", "Logic: een select naar een logische functie", true, false, true, true,
             {{0, input("Select", 14, Sluiten, true)}}, 0, 0, F::None, 0, ""},
            {"c", "Data", "Data: een commando naar een muziek- of temperatuurdisplay", true, false, true, false,
             {{0, input("Data", 15, Sluiten, true)}}, 0, 1, F::Music, 10, ""},
            {"vpopen", "Open", "Actie bij het loslaten van de knop", false, false, false, false,
             {{0, edgeOnly(Openen)}}, 0, 0, F::None, 0, ""},
            {"vpdicht", "Dicht", "Actie bij het indrukken van de knop", false, false, false, false,
             {{0, edgeOnly(Sluiten)}}, 0, 0, F::None, 0, ""},
            {"vpopendicht", "Open/dicht", "Actie bij indrukken en loslaten", false, false, false, false,
             {{0, edgeOnly(Beide)}}, 0, 0, F::None, 0, ""},
            {"SpeedButton2", "Int TD", "Moduleknop: een toets van het touchscreen zelf", false, false, false, false,
             {}, 0, 0, F::ModuleButton, 0, ""},
        };
    }();
    return rows;
}

const Preset* presetByControl(const QString& control)
{
    // Linear, case-sensitive search on control; the first match wins, and gatewayButton's miscrs
    // is not in the list, so it gives nullptr.
    for (const Preset& p : presets())
        if (control == QLatin1String(p.control))
            return &p;
    return nullptr;
}

// Kept outside presets(): two Misc and Select lines on closing contact, cleared from offset 2,
// with offset 0 left current.
const Preset& gatewayButton()
{
    // progf4 is not part of the gateway lines: it keeps its value.
    static const Preset p{"miscrs", "Misc RS232", "Stel een drukknop in om een temperatuurdisplay te bedienen",
                          true, false, true, false,
                          {{0, input("Misc", 5, 1, true)}, {1, input("Select", 14, 1, true)}},
                          2, 0, PresetFollowUp::Picker, 210, "MISC"};
    return p;
}

std::optional<PresetPlan> planPreset(const Preset& p, int reg, QString* why)
{
    // reg is the register of the current line; a value outside 1..kButtonLines is refused even for
    // fromLineOne presets, which do not start on it.
    if (reg < 1 || reg > kButtonLines) {
        if (why)
            *why = QStringLiteral("De huidige lijn heeft geen registernummer 1 tot 5.");
        return std::nullopt;
    }
    const int start = p.fromLineOne ? 1 : reg;
    // The highest offset counts both the written lines and the line left current; clearFrom is
    // left out because clears stop at the button's end anyway.
    int last = p.current;
    for (const PresetLine& l : p.lines)
        last = std::max(last, l.offset);
    if (start + last > kButtonLines) {
        if (why)
            *why = QStringLiteral("Deze voorinstelling vult %1 lijnen vanaf de huidige lijn %2, maar de knop heeft "
                                  "maar %3 lijnen.\nStart ze op lijn 1 tot %4 van de knop.")
                       .arg(last + 1)
                       .arg(reg)
                       .arg(kButtonLines)
                       .arg(kButtonLines - last);
        return std::nullopt;
    }
    PresetPlan plan;
    for (const PresetLine& l : p.lines)
        plan.writes.push_back({start + l.offset, l.write});
    if (p.clearFrom > 0)
        for (int r = start + p.clearFrom; r <= kButtonLines; ++r)
            plan.clears.push_back(r);
    plan.current = start + p.current;
    return plan;
}

// ---- the lines of a button, and the buffers ------------------------------------------------------

std::optional<std::array<int, kButtonLines>> buttonRecords(const TTable& t, const TouchOwner& owner,
                                                           const ButtonLine& l, QString* why)
{
    std::array<int, kButtonLines> recs{};
    const int first = l.recno - (l.reg - 1);
    for (int r = 1; r <= kButtonLines; ++r) {
        const int rec = first + r - 1;
        // With a reg outside 1..kButtonLines no line is read, so the check fails at r = 1 and the
        // whole button is refused.
        const auto line = l.reg >= 1 && l.reg <= kButtonLines ? readButtonLine(t, rec) : std::nullopt;
        // Each record must belong to the same touch screen (name, group, address) and to the same
        // screen and button, and carry register r; the first that does not ends the search.
        if (!line || line->naammodule != owner.naam || line->printgroep != owner.groep ||
            line->printnumme != owner.adres || line->schermnr != l.schermnr || line->schakelaar != l.schakelaar ||
            line->reg != r) {
            if (why)
                *why = QStringLiteral("Lijn %3 van knop %2 op scherm %1 van touchscreen \"%4\" staat niet op haar "
                                      "plaats in knop_touch.dbf.")
                           .arg(l.schermnr)
                           .arg(l.schakelaar)
                           .arg(r)
                           .arg(owner.naam);
            return std::nullopt;
        }
        recs[size_t(r - 1)] = rec;
    }
    return recs;
}

namespace {

int fieldOf(const TTable& t, const char* name)
{
    // Case-insensitive match on the field name; -1 when the table has no such field, which
    // readLineValues turns into an empty text or 0.
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

LineValues readLineValues(const TTable& t, int recno)
{
    // Texts keep their leading blanks; the field's padding goes.
    auto text = [&](const char* f) {
        const int i = fieldOf(t, f);
        QString s = i < 0 ? QString() : t.valueAtRecNo(recno, i);
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    // Numbers are trimmed and parsed with toInt, so an empty or non-numeric field reads as 0.
    auto number = [&](const char* f) { return text(f).trimmed().toInt(); };
    LineValues v;
    v.groep = number("Groep");
    v.adres = number("adres");
    v.uitgang = text("uitgang");
    v.functie = text("Functie");
    v.flank = text("Flank");
    v.inOut = text("In_Out");
    v.aanAf = number("Aan_Af");
    v.fcttext = number("fcttext");
    v.flktext = number("flktext");
    v.i_otext = number("i_otext");
    v.naamkontak = text("Naamkontak");
    // progf4 is not among the values, so a copy and paste leaves the target's progf4 as it was.
    v.progf0 = number("progf0");
    v.progf1 = number("progf1");
    v.progf2 = number("progf2");
    v.progf3 = number("progf3");
    return v;
}

void writeLineValues(TTable& t, const LineValues& v)
{
    // Unlike applyLineWrite, all 15 fields are set every time, so a pasted line replaces
    // Naamkontak along with the line's function.
    t.Edit();
    t.FieldByName("Groep").setAsInteger(v.groep);
    t.FieldByName("adres").setAsInteger(v.adres);
    t.FieldByName("uitgang").setAsString(v.uitgang);
    t.FieldByName("Functie").setAsString(v.functie);
    t.FieldByName("Flank").setAsString(v.flank);
    t.FieldByName("In_Out").setAsString(v.inOut);
    t.FieldByName("Aan_Af").setAsInteger(v.aanAf);
    t.FieldByName("fcttext").setAsInteger(v.fcttext);
    t.FieldByName("flktext").setAsInteger(v.flktext);
    t.FieldByName("i_otext").setAsInteger(v.i_otext);
    t.FieldByName("Naamkontak").setAsString(v.naamkontak);
    t.FieldByName("progf0").setAsInteger(v.progf0);
    t.FieldByName("progf1").setAsInteger(v.progf1);
    t.FieldByName("progf2").setAsInteger(v.progf2);
    t.FieldByName("progf3").setAsInteger(v.progf3);
}

} // namespace vtl::touch
